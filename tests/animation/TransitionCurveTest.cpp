// The space curve of auto-smoothing, the bow profiles of the motion path and the ease curve against the
// references made by tools/make_transition_reference.py (numpy's Bernstein form, scipy's quad for arc lengths).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "animation/AnimPath.h"
#include "animation/TransitionTiming.h"
#include "foundation/BezierCurve3.h"
#include "geometry/Curve2.h"

namespace {

// Splits the reference file at white space and keeps the lines whose first word is the kind asked
// for. That word stays in field 0, so a test's inputs and expected values start at field 1. A file
// that cannot be opened gives an empty list.
std::vector<std::vector<std::string>> referenceLines(const char* kind) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/animation/transition_curves.txt");
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        if (!fields.empty() && fields[0] == kind) out.push_back(fields);
    }
    return out;
}

// std::stod throws on text that does not start with a number, so a damaged field fails the test
// instead of passing as 0.
double number(const std::string& text) {
    return std::stod(text);
}

BezierCurve3 referenceCurve() {
    BezierCurve3 curve;
    curve.setControlPoint(0, {0, 0, 0});
    curve.setControlPoint(1, {1, 2, 0.5});
    curve.setControlPoint(2, {3, -1, 2});
    curve.setControlPoint(3, {4, 1, -1});
    return curve;
}

// The fields are set before the rebuild because the rebuild works the profile out from them; a
// field changed afterwards would not show in the profile until the next rebuild.
AnimPath pathWith(double amount, double centre = 0, double startTurn = 0, double endTurn = 0, double startPinch = 0,
                  double endPinch = 0) {
    AnimPath path;
    path.bowAmount = amount;
    path.bowCenter = centre;
    path.startOvershoot = startTurn;
    path.endOvershoot = endTurn;
    path.startPinch = startPinch;
    path.endPinch = endPinch;
    path.rebuildStoredProfile();
    return path;
}

// Any name other than the first two gives the mixed shape, which sets every parameter to a
// different nonzero value so that one mistaken for another shows up. A new name in the reference
// file needs its own branch here.
AnimPath namedPath(const std::string& name) {
    if (name == "straight") return pathWith(0);
    if (name == "full") return pathWith(100);
    return pathWith(40, -30, 12, -7, 25, 50);
}

} // namespace

TEST(BezierCurve3, EvaluateIsTheBernsteinForm) {
    const BezierCurve3 curve = referenceCurve();
    const auto lines = referenceLines("bernstein");
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& f : lines) {
        Vector3 p;
        curve.evaluate(number(f[1]), p);
        EXPECT_NEAR(p.x, number(f[2]), 1e-12);
        EXPECT_NEAR(p.y, number(f[3]), 1e-12);
        EXPECT_NEAR(p.z, number(f[4]), 1e-12);
    }
}

// Field 1 is the position along the arc and fields 3 to 5 the expected point. The worst error must
// shrink at every fourfold increase in samples and end below 1e-4, so both the trend and the final
// precision are held.
TEST(BezierCurve3, EvaluateArcApproachesTheArcLengthAsSamplesGrow) {
    const auto lines = referenceLines("arc");
    ASSERT_EQ(lines.size(), 4u);
    // Starts far above any real error, so that the first round, with 8 samples, has something to
    // improve on.
    double previousWorst = 1e9;
    for (int samples : {8, 32, 128, 512}) {
        BezierCurve3 curve = referenceCurve();
        // evaluateArc looks positions up in the table this builds, so the sampling has to come
        // first.
        curve.sample(samples);
        double worst = 0;
        for (const auto& f : lines) {
            Vector3 p;
            curve.evaluateArc(number(f[1]), p);
            const Vector3 expected(number(f[3]), number(f[4]), number(f[5]));
            worst = std::max(worst, (p - expected).length());
        }
        EXPECT_LT(worst, previousWorst) << samples;
        previousWorst = worst;
    }
    EXPECT_LT(previousWorst, 1e-4);
}

// With the four control points in one place the total length is 0, and the table cannot be scaled
// by it. Sampling by 4 gives five entries, 0 to 4: the first four stay at 0 and only the last is
// set to 1.
TEST(BezierCurve3, DegenerateCurveKeepsItsZeroLengths) {
    BezierCurve3 curve;
    for (int i = 0; i < 4; ++i) curve.setControlPoint(i, {2, 2, 2});
    curve.sample(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.sampleParameters[i], 0.0);
    EXPECT_EQ(curve.sampleParameters[4], 1.0);
    // The tangent starts at 9 so that the zero checked at the end can only have been written by
    // the first evaluateArc call, and the second call is seen not to touch it.
    Vector3 p, tangent(9, 9, 9);
    curve.evaluateArc(0.0, p, &tangent);
    EXPECT_EQ(p.x, 2.0);
    curve.evaluateArc(2.0, p, &tangent); // beyond the table: the end point, the vectors left alone
    EXPECT_EQ(p.x, 2.0);
    EXPECT_EQ(tangent.x, 0.0);
}

TEST(AnimPath, BowProfilesMatchTheReference) {
    for (const auto& f : referenceLines("profile")) {
        const AnimPath path = namedPath(f[1]);
        ASSERT_EQ(path.profile.pointCount(), 4);
        EXPECT_NEAR(path.profile.pointAt(1).x, number(f[2]), 1e-9) << f[1];
        EXPECT_NEAR(path.profile.pointAt(1).y, number(f[3]), 1e-9) << f[1];
        EXPECT_NEAR(path.profile.pointAt(2).x, number(f[4]), 1e-9) << f[1];
        EXPECT_NEAR(path.profile.pointAt(2).y, number(f[5]), 1e-9) << f[1];
    }
    for (const auto& f : referenceLines("profilepoint")) {
        const AnimPath path = namedPath(f[1]);
        Vector3 first, second;
        const Vector3 p = path.pathPoint(number(f[2]), 0, 0, first, second, true, 1.0, false);
        EXPECT_NEAR(p.x, number(f[3]), 1e-9) << f[1];
        EXPECT_NEAR(p.y, number(f[4]), 1e-9) << f[1];
        // The first vector is the unit normal (-dy, dx) of the last chord.
        const double dx = number(f[5]), dy = number(f[6]), length = std::hypot(dx, dy);
        EXPECT_NEAR(first.x, -dy / length, 1e-9) << f[1];
        EXPECT_NEAR(first.y, dx / length, 1e-9) << f[1];
        // Turning the normal (-dy, dx) back by a quarter gives (dx, dy) over the length, so the
        // second vector is the unit direction of the chord itself. The tolerance is tighter here
        // because both sides come from the same call.
        EXPECT_NEAR(second.x, first.y, 1e-15);
        EXPECT_NEAR(second.y, -first.x, 1e-15);
    }
}

TEST(AnimPath, StraightAndFullBowsHaveTheirKnownShapes) {
    const AnimPath straight = pathWith(0);
    EXPECT_NEAR(straight.profile.pointAt(1).x, 0.2182, 5e-5);
    EXPECT_NEAR(straight.profile.pointAt(1).y, 0.0, 5e-5);
    // The two handles mirror each other about the middle: 0.2182 + 0.7818 = 1.
    EXPECT_NEAR(straight.profile.pointAt(2).x, 0.7818, 5e-5);
    const AnimPath full = pathWith(100);
    // The handle turns by 100 x 0.9 - 14.4775 = 75.52 degrees; x is lifted to 0.75.
    EXPECT_NEAR(100 * 0.9 - 14.47751218403955, 75.52, 5e-3);
    EXPECT_NEAR(full.profile.pointAt(1).y, 1.7182, 5e-5);
    EXPECT_NEAR(full.profile.pointAt(2).y, 1.7182, 5e-5);
    // Compared without tolerance: a full bow puts the handles at exactly 0 and 1 in x.
    EXPECT_EQ(full.profile.pointAt(1).x, 0.0);
    EXPECT_EQ(full.profile.pointAt(2).x, 1.0);
}

TEST(AnimPath, StylesSpreadValuesOverTheSlots) {
    const DynArray<int> none;
    // Between 0 and 100, Even gives slot 2 of 5 the value 100 x 2 / 4 = 50, and Reverse gives slot
    // 1 the value 100 - 25 = 75. TwoPoint alternates 0 and 100; ThreePoint repeats 0, 50, 100, so
    // slot 4 gives 50 and slot 5 gives 100. The edge cases all give the first value: a single
    // slot, where count - 1 would be a zero divisor, a negative slot, and the random style with an
    // empty order.
    struct Case {
        int style;
        int slot, count;
        double expected;
    } cases[] = {
        {AnimPath::Even, 2, 5, 50},       {AnimPath::Reverse, 1, 5, 75},    {AnimPath::TwoPoint, 3, 6, 100},
        {AnimPath::TwoPoint, 4, 6, 0},    {AnimPath::ThreePoint, 4, 9, 50}, {AnimPath::ThreePoint, 5, 9, 100},
        {AnimPath::Same, 3, 9, 0},        {AnimPath::Even, 0, 1, 0},        {AnimPath::TwoPoint, -1, 4, 0},
        {AnimPath::RandomStyle, 2, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimPath::styleValue(c.style, c.slot, c.count, 0, 100, none), c.expected) << c.style << c.slot;
    // two_point with 0 and 100: even slots straight, odd slots bowed.
    AnimPath path;
    path.bowAmountStyle = AnimPath::TwoPoint;
    path.rebuildProfile(2, 5, false);
    EXPECT_NEAR(path.profile.pointAt(1).y, 0.0, 1e-8);
    path.rebuildProfile(3, 5, false);
    EXPECT_NEAR(path.profile.pointAt(1).y, 1.7182, 5e-5);
}

TEST(AnimPath, RandomStyleDrawsAPermutationOnceAndKeepsItsSeed) {
    AnimPath path;
    path.bowAmountStyle = AnimPath::RandomStyle;
    path.bowAmountStyleSeed = 5;
    path.rebuildPermutations(false, false, 6);
    ASSERT_EQ(path.amountOrder.count(), 6);
    // Six entries that hit six counters once each can only be a permutation of 0 to 5.
    std::vector<int> seen(6, 0);
    for (int v : path.amountOrder) ++seen[v];
    for (int s : seen) EXPECT_EQ(s, 1);
    const DynArray<int> first = path.amountOrder;
    path.rebuildPermutations(false, false, 6); // not forced and not empty: kept
    EXPECT_TRUE(path.amountOrder.equals(first));
    // Forcing the rebuild takes a fresh seed from the function passed in, so the 5 set above gives
    // way to 99.
    path.rebuildPermutations(true, false, 6, []() -> uint32_t { return 99; });
    EXPECT_EQ(path.bowAmountStyleSeed, 99);
    // A forced rebuild with a negative count and no seed function leaves the seed at 0, not at the
    // earlier 99.
    path.rebuildPermutations(true, false, -1);
    EXPECT_EQ(path.bowAmountStyleSeed, 0);
}

TEST(TransitionEase, CurveMatchesTheReferenceAndNoEaseIsLinear) {
    for (const auto& f : referenceLines("ease")) {
        Curve2 curve;
        buildTransitionEaseCurve(curve, number(f[1]), number(f[2]), number(f[3]));
        EXPECT_NEAR(curve.pointAtX(number(f[4]), nullptr).y, number(f[5]), 1e-9) << f[1] << " " << f[4];
    }
    Curve2 none;
    // With both eases at 0 the amount of 80 has nothing to act on, and the curve is left without
    // points.
    buildTransitionEaseCurve(none, 0, 0, 80);
    EXPECT_EQ(none.pointCount(), 0);
}

// The lookup must agree with the curve to the last bit, hence EXPECT_EQ and no tolerance. The
// settings include an ease on one side only and amounts of 0 and 100.
TEST(TransitionEase, TheLookupGivesTheCurvesOwnBisectionExactly) {
    const double settings[][3] = {{30, 45, 80}, {0, 50, 50}, {100, 0, 100}, {10, 0, 0}, {60, 60, 66}, {0, 5, 100}};
    for (const auto& s : settings) {
        Curve2 curve;
        buildTransitionEaseCurve(curve, s[0], s[1], s[2]);
        EaseLookup lookup;
        lookup.take(curve);
        // The positions run from -0.01 to 1.01 in steps of 0.005, so values just outside both ends
        // are compared as well.
        for (int k = -2; k <= 202; ++k) {
            const double v = k / 200.0;
            EXPECT_EQ(lookup.yAtX(v), curve.pointAtX(v, nullptr).y) << s[0] << " " << v;
            EXPECT_EQ(lookup.xAtY(v), curve.xAtY(v)) << s[0] << " " << v;
        }
    }
}
