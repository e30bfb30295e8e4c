// The Curve2, CompositeCurve2 and InputProfile2 blocks: exact lines, recovery rules and byte-exact round trips.

#include "CurveTestSupport.h"

#include "geometry/InputProfile2.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace curvetest;

namespace {

// Writes the object, reads the text into a fresh object of the same class, and writes that again.
template <class T>
void expectByteExactRoundTrip(T& object) {
    // The text is compared, not the objects, because numbers are written with six digits: 123.4567
    // goes out as 123.457, so the copy holds another value, but that value must write as 123.457
    // again.
    std::string first = writeBlockText(object);
    T copy;
    // A failing ASSERT leaves only this helper; statements after the call in the test still run.
    ASSERT_EQ(readBlockText(first, copy), 0) << first;
    EXPECT_EQ(writeBlockText(copy), first);
}

} // namespace

// Six significant digits, not six decimals: 123.4567 keeps three decimals, while the default
// tightness 0.3333333333 keeps six. The three flag lines are written even when they are 0, and a
// corner type of NONE brings no pCornerRadius line.
TEST(CurveKeywords, NewPointWritesItsDefaultsWithSixDigits) {
    Curve2 c;
    c.points.append(CurvePoint(123.4567, -0.5));
    std::string text = writeBlockText(c);
    EXPECT_EQ(text, " begin Curve2\n"
                    "  type Linear\n"
                    "  p 123.457 -0.5\n"
                    "  pType ANCHOR\n"
                    "  pCornerType NONE\n"
                    "  pPointTightness 0.333333\n"
                    "  attachedHead 0\n"
                    "  attachedTail 0\n"
                    "  closed 0\n"
                    " end Curve2\n");
}

TEST(CurveKeywords, HandlesWriteNoCornerLinesAndTreatedAnchorsWriteTheirRadius) {
    Curve2 c;
    c.type = Curve2::Bezier;
    CurvePoint a(0, 0);
    a.pCornerType = CurvePoint::CORNER_ROUND2;
    a.pCornerRadius = 2.5;
    c.points.append(a);
    c.points.append(handle(1, 0, CurvePoint::HANDLE_BROKEN));
    c.flags = Curve2::attachedTail;
    std::string text = writeBlockText(c);
    EXPECT_NE(text.find("  pType ANCHOR\n  pCornerType ROUND2\n  pCornerRadius 2.5\n"), std::string::npos);
    // In the handle's block pPointTightness follows pType directly, which proves that the
    // pCornerType line is left out and not written as NONE, as it would be for an untreated
    // anchor.
    EXPECT_NE(text.find("  pType HANDLE_BROKEN\n  pPointTightness"), std::string::npos);
    EXPECT_NE(text.find("attachedTail 1"), std::string::npos);
    expectByteExactRoundTrip(c);
}

// An Empty curve writes neither points nor flag lines, so the reader has to end up with no points
// and zero flags without being told.
TEST(CurveKeywords, EmptyCurveWritesOnlyItsType) {
    Curve2 c;
    c.type = Curve2::Empty;
    EXPECT_EQ(writeBlockText(c), " begin Curve2\n  type Empty\n end Curve2\n");
    Curve2 back;
    ASSERT_EQ(readBlockText(writeBlockText(c), back), 0);
    EXPECT_EQ(back.type, Curve2::Empty);
    EXPECT_EQ(back.pointCount(), 0);
    EXPECT_EQ(back.flags, 0);
}

TEST(CurveKeywords, UnknownTypeRefusesToWrite) {
    Curve2 c;
    // The writer knows no type 3. It returns -1, yet the begin and end lines still go out, so the
    // output looks like a well-formed block and only the result tells of the failure.
    c.type = 3;
    int result = 0;
    std::string text = writeBlockText(c, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(text, " begin Curve2\n end Curve2\n");
}

TEST(CurveKeywords, ReadingRules) {
    struct Case {
        const char* body;
        int result;
    };
    // Each body stands on a single line, so the first case also shows that tokens are split by
    // blanks and need no line ends. It is the one valid body; each other case breaks a single
    // rule, the last one by an end line that names another class.
    const Case cases[] = {
        {"type Bezier p 0 0 p 1 1 end Curve2", 0},
        {"type bezier end Curve2", -1},              // type names are case-sensitive
        {"type Linear p 0 end Curve2", -1},          // a point needs two numbers
        {"type Linear pType ANCHOR end Curve2", -1}, // no point to apply the attribute to
        {"type Linear p 0 0 pType SHARP end Curve2", -1},
        {"type Linear p 0 0 pCornerType ROUND3 end Curve2", -1},
        {"type Linear p 0 0 end Curve3", -1},
    };
    // A fresh curve for each case keeps points left by a failed read out of the next one.
    for (const Case& c : cases) {
        Curve2 curve;
        EXPECT_EQ(readBlockText(std::string("begin Curve2 ") + c.body + "\n", curve), c.result) << c.body;
    }
}

TEST(CurveKeywords, BezierCurvesOfMoreThanSixteenPointsAreRefused) {
    std::string many;
    // Seventeen points, x from 0 to 16, one more than a Bezier curve may hold.
    for (int i = 0; i < 17; ++i) many += "p " + std::to_string(i) + " 0\n";
    Curve2 after, before, linearCurve;
    // The type is known before the points, so the seventeenth is turned away and the sixteen
    // already read stay in the curve despite the -1.
    EXPECT_EQ(readBlockText("begin Curve2 type Bezier " + many + "end Curve2\n", after), -1);
    EXPECT_EQ(after.pointCount(), 16);
    // Here the points come before the type that limits them. A check made only while points are
    // added to a curve already marked Bezier would let this block through.
    EXPECT_EQ(readBlockText("begin Curve2 " + many + "type Bezier end Curve2\n", before), -1);
    // The limit belongs to Bezier curves; a Linear curve takes the same seventeen points.
    EXPECT_EQ(readBlockText("begin Curve2 type Linear " + many + "end Curve2\n", linearCurve), 0);
    EXPECT_EQ(linearCurve.pointCount(), 17);
}

TEST(CurveKeywords, FlagLinesOnlySetBitsAndLastAttributeWins) {
    Curve2 c;
    // Repeated lines follow two rules. For tightness the later value replaces the earlier, so 0.25
    // wins over 0.5. For flags a non-zero value sets the bit and a later 0 does not clear it:
    // attachedHead stays set after "on" then "0", and "closed 7" sets closedCurve.
    ASSERT_EQ(readBlockText("begin Curve2 type Linear p 1 2 pPointTightness 0.5 pPointTightness 0.25 "
                            "pType HANDLE_FIXED attachedHead on attachedHead 0 closed 7 end Curve2\n",
                            c),
              0);
    ASSERT_EQ(c.pointCount(), 1);
    EXPECT_EQ(c.points[0].pPointTightness, 0.25);
    EXPECT_EQ(c.points[0].pType, CurvePoint::HANDLE_FIXED);
    EXPECT_EQ(c.flags, Curve2::attachedHead | Curve2::closedCurve);
}

// The block carries no length, so it has to be worked out when the curve has been read. The linear
// one gives 5 for (0,0) to (3,4) plus 6 for (3,4) to (3,10), 11 in all. The Bezier one has evenly
// spaced points on a straight line, hence length 3, and also gets its arc length table filled.
TEST(CurveKeywords, EndRecomputesLength) {
    Curve2 c;
    ASSERT_EQ(readBlockText("begin Curve2 type Linear p 0 0 p 3 4 p 3 10 end Curve2\n", c), 0);
    EXPECT_DOUBLE_EQ(c.length, 11.0);
    Curve2 b;
    ASSERT_EQ(readBlockText("begin Curve2 type Bezier p 0 0 p 1 0 p 2 0 p 3 0 end Curve2\n", b), 0);
    EXPECT_NEAR(b.length, 3.0, 1e-9);
    EXPECT_GT(b.arcLengthTable.count(), 0);
}

TEST(PathKeywords, CustomPathWritesNoShapeLines) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}, {1, 1}, {0, 0}})});
    std::string text = writeBlockText(path);
    EXPECT_EQ(text.find("shapeX"), std::string::npos);
    // 77 is the exact length of the four header lines below (23 + 11 + 21 + 22 characters), so a
    // changed header line needs a new count here. The curves' own blocks follow and are covered by
    // the round trip.
    EXPECT_EQ(text.substr(0, 77),
              " begin CompositeCurve2\n  closed 1\n  shapeType \"CUSTOM\"\n  pointModification 0\n");
    expectByteExactRoundTrip(path);
}

TEST(PathKeywords, StarWritesItsFourLinesAfterTheSize) {
    CompositeCurve2 star;
    star.shapeType = CompositeCurve2::STAR;
    star.shapeWidth = 10;
    star.shapeHeight = 20;
    // The four parameters map by position to the lines checked below: 0 to starNumSides, 1 to
    // starValleyPercent, 2 to starTipRoundness and 3 to starValleyRoundness. Index 1 has seven
    // digits on purpose, so that it is written as 0.666667.
    star.shapeParams[0] = 5;
    star.shapeParams[1] = 0.6666667;
    star.shapeParams[2] = 0.1;
    star.shapeParams[3] = 0.2;
    // The curves are built from the type, size and parameters, so those must be set before this
    // call.
    star.regenerateShape();
    std::string text = writeBlockText(star);
    EXPECT_NE(text.find("  shapeHeight 20\n  starNumSides 5\n  starValleyPercent 0.666667\n"
                        "  starTipRoundness 0.1\n  starValleyRoundness 0.2\n  pointModification 0\n"),
              std::string::npos);
    expectByteExactRoundTrip(star);
}

TEST(PathKeywords, GearKeepsFourParametersButNotTheHole) {
    CompositeCurve2 gear;
    gear.shapeType = CompositeCurve2::GEAR;
    gear.shapeWidth = gear.shapeHeight = 4;
    // The fourth value has seven digits and comes back as 0.333333; the first three fit in six
    // digits and come back exactly. The fifth is non-zero so that its loss shows as 0.
    const double params[5] = {6, 0.4, 0.75, 0.3333333, 0.25};
    for (int i = 0; i < 5; ++i) gear.shapeParams[i] = params[i];
    gear.regenerateShape();
    CompositeCurve2 back;
    ASSERT_EQ(readBlockText(writeBlockText(gear), back), 0);
    EXPECT_EQ(back.shapeParams[0], 6);
    EXPECT_EQ(back.shapeParams[1], 0.4);
    EXPECT_EQ(back.shapeParams[2], 0.75);
    EXPECT_EQ(back.shapeParams[3], 0.333333);
    EXPECT_EQ(back.shapeParams[4], 0); // not carried by the file
    // The loss of the fifth parameter must not change how many curves the gear has after reading.
    EXPECT_EQ(back.curves.count(), gear.curves.count());
}

TEST(PathKeywords, ShapeTypeNamesAreExact) {
    CompositeCurve2 a, b;
    ASSERT_EQ(readBlockText("begin CompositeCurve2 shapeType \"ROUND_RECT\" end CompositeCurve2\n", a), 0);
    EXPECT_EQ(a.shapeType, CompositeCurve2::ROUND_RECT);
    // A name in the wrong case is no error here: the read succeeds and the path is CUSTOM. Type
    // names of Curve2 are stricter, where "bezier" makes the read fail.
    ASSERT_EQ(readBlockText("begin CompositeCurve2 shapeType \"round_rect\" end CompositeCurve2\n", b), 0);
    EXPECT_EQ(b.shapeType, CompositeCurve2::CUSTOM);
}

TEST(PathKeywords, BadCurveBeginKeepsTheAppendedCurveAndFails) {
    CompositeCurve2 path;
    EXPECT_EQ(readBlockText("begin CompositeCurve2 begin Curve3 end CompositeCurve2\n", path), -1);
    // The curve is appended before its class name is found to be wrong, so a path that failed to
    // read can hold a partly read curve. Callers must go by the result, not by the count.
    EXPECT_EQ(path.curves.count(), 1);
}

TEST(ProfileKeywords, EmptyProfileWritesFiveLines) {
    InputProfile2 profile;
    EXPECT_EQ(writeBlockText(profile), " begin InputProfile2\n  autoHandle 0\n  pointModification 0\n  mirror 0\n"
                                       "  rotAngle 0\n  originalOffset 0 0\n end InputProfile2\n");
    InputProfile2 back;
    ASSERT_EQ(readBlockText(writeBlockText(profile), back), 0);
    EXPECT_TRUE(back.equals(profile));
}

TEST(ProfileKeywords, ProfileWithDefaultPointsEqualsItselfAfterARoundTrip) {
    // The default tightness (ten threes) and a corner radius of many digits are written with six; what reads
    // back is the same point.
    InputProfile2 profile;
    CompositeCurve2 path;
    Curve2 curve = linear({{0, 0}, {10, 0}, {10, 10}});
    curve.points[1].pCornerType = CurvePoint::CORNER_ROUND;
    // Nine digits, written as 1.23457, so the corner radius that reads back differs from this one
    // in memory.
    curve.points[1].pCornerRadius = 1.23456789;
    path.curves.append(curve);
    profile.shapes.append(path);
    InputProfile2 back;
    ASSERT_EQ(readBlockText(writeBlockText(profile), back), 0);
    ASSERT_EQ(back.shapes.count(), 1);
    // The value read is exactly 0.333333, no longer the ten threes it was written from. The
    // comparisons below therefore hold only if equality goes by what a file would carry, and they
    // are made from both sides to show that it is symmetric.
    EXPECT_EQ(back.shapes[0].curves[0].points[0].pPointTightness, 0.333333);
    EXPECT_TRUE(back.equals(profile));
    EXPECT_TRUE(profile.equals(back));
    // A tightness that writes differently is a different point.
    back.shapes[0].curves[0].points[2].pPointTightness = 0.333334;
    // 0.333334 differs from the default by less than a millionth, but the default writes as
    // 0.333333, so the two points are not equal.
    EXPECT_FALSE(back.equals(profile));
}

TEST(ProfileKeywords, SwitchZeroClearsAFlag) {
    InputProfile2 profile;
    // Set beforehand, so that a reader which skipped the zero would leave 1 behind. The switches
    // of a profile can be cleared by a line, unlike the flag lines of a curve, where 0 changes
    // nothing.
    profile.autoHandle = 1;
    ASSERT_EQ(readBlockText("begin InputProfile2 autoHandle 0 mirror on end InputProfile2\n", profile), 0);
    EXPECT_EQ(profile.autoHandle, 0);
    EXPECT_EQ(profile.mirror, 1);
}

TEST(ProfileKeywords, IllustratorInsideAProfileIsAnError) {
    InputProfile2 profile;
    // The keyword makes the whole read fail; it is not skipped as an unknown line might be.
    EXPECT_EQ(readBlockText("begin InputProfile2 infileIllustrator \"/tmp/art.ai\" end InputProfile2\n", profile), -1);
}

TEST(ProfileKeywords, NestedProfileRoundTripsByteForByte) {
    InputProfile2 profile = InputProfile2::makeDefault();
    CompositeCurve2 ellipse;
    ellipse.shapeType = CompositeCurve2::ELLIPSE;
    ellipse.shapeX = 3.25;
    ellipse.shapeWidth = 2;
    ellipse.shapeHeight = 1;
    ellipse.rotAngle = 30;
    ellipse.regenerateShape();
    ellipse.detectClosedCurves(); // regenerating leaves the path's closed flag to its owner
    profile.shapes.append(ellipse);
    profile.rotAngle = 12.5;
    // The second number is small enough to need an exponent, so the round trip covers that
    // notation and the negative sign as well.
    profile.originalOffset = Point2D{-1.5, 2e-7};
    expectByteExactRoundTrip(profile);
    InputProfile2 back;
    ASSERT_EQ(readBlockText(writeBlockText(profile), back), 0);
    // The default profile's own path comes first, which puts the ellipse at index 1.
    EXPECT_EQ(back.shapes.count(), 2);
    EXPECT_EQ(back.shapes[1].shapeType, CompositeCurve2::ELLIPSE);
}

TEST(ProfileKeywords, QuadraticReadsAsACubicThatWritesTheSameAgain) {
    InputProfile2 first, second;
    // Reading the profile raises the three points to four: the ends stay, and the handles become
    // (2/3, 1) and (4/3, 2/3), each two thirds of the way from its end to the control point (1,
    // 1).
    ASSERT_EQ(readBlockText("begin InputProfile2 begin CompositeCurve2 begin Curve2 type Bezier p 0 1 p 1 1 p 2 0 "
                            "end Curve2 end CompositeCurve2 end InputProfile2\n",
                            first),
              0);
    // The quadratic source text is not what must be reproduced; the first writing of the cubic is.
    // Its thirds are rounded to six digits there, and reading and writing once more must not move
    // them again.
    const std::string text = writeBlockText(first);
    ASSERT_EQ(readBlockText(text, second), 0);
    EXPECT_EQ(writeBlockText(second), text);
    EXPECT_TRUE(second.equals(first));
}

// A quadratic whose points lie so far apart (or so close together) that the squares of their distances, or even
// their differences, overflow (or underflow) is raised to a cubic with its handles two thirds of the way to the control point, and its
// handles keep their kinds from one writing to the next.
TEST(ProfileKeywords, ExtremeQuadraticKeepsItsHandlesThroughWriteReadWrite) {
    // The rows fail in different ways under plain arithmetic. 1e308 squared is beyond the largest
    // double, 1e-170 squared is 1e-340 and becomes zero, and in the last row the difference 2e308
    // is itself too large, so scaling after the subtraction would come too late.
    const struct {
        const char* points;
        Point2D far;     // the end the overflow or underflow is about
        Point2D control; // the quadratic's control point
    } cases[] = {
        {"p 2 0 p 1 1 p 0 1e308", {0, 1e308}, {1, 1}},
        {"p 2e-170 0 p 1e-170 1e-170 p 0 1e-170", {0, 1e-170}, {1e-170, 1e-170}},
        // The end and the control point lie further apart than the largest double.
        {"p 0 0 p -1e308 -1e308 p 1e308 1e308", {1e308, 1e308}, {-1e308, -1e308}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        InputProfile2 first, second;
        ASSERT_EQ(readBlockText(std::string("begin InputProfile2 begin CompositeCurve2 begin Curve2 type Bezier ") +
                                    c.points + " end Curve2 end CompositeCurve2 end InputProfile2\n",
                                first),
                  0);
        const Curve2& cubic = first.shapes[0].curves[0];
        ASSERT_EQ(cubic.pointCount(), 4);
        // Each term is scaled before the sum. Written as (far + 2 * control) / 3, the last row
        // would overflow at 2 * -1e308, while this form gives about 3.33e307 - 6.67e307 =
        // -3.33e307.
        const Point2D expected{c.far.x / 3 + c.control.x * (2.0 / 3.0), c.far.y / 3 + c.control.y * (2.0 / 3.0)};
        // The tolerance is relative, because the expected values run from about 1e-170 to 1e307
        // and no fixed tolerance would mean anything at both ends.
        EXPECT_NEAR(cubic.points[2].x, expected.x, 1e-12 * std::fabs(expected.x));
        EXPECT_NEAR(cubic.points[2].y, expected.y, 1e-12 * std::fabs(expected.y));
        EXPECT_EQ(cubic.points[1].pType, CurvePoint::HANDLE_BROKEN);
        EXPECT_EQ(cubic.points[2].pType, CurvePoint::HANDLE_BROKEN);
        const std::string text = writeBlockText(first);
        ASSERT_EQ(readBlockText(text, second), 0);
        EXPECT_EQ(writeBlockText(second), text);
    }
}
