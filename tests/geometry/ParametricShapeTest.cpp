// Parametric shapes: generated curves, their areas against the analytic ones, and hostile parameters.

#include "CurveTestSupport.h"

#include "foundation/AString.h"
#include "foundation/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace curvetest;

namespace {

// Parameters fill shapeParams from the front, and slots not given keep what the path was
// constructed with. The outline is built last because regenerateShape works from the fields set
// before it.
CompositeCurve2 shape(int type, double w, double h, std::initializer_list<double> params = {}, double rot = 0) {
    CompositeCurve2 path;
    path.shapeType = type;
    path.shapeWidth = w;
    path.shapeHeight = h;
    path.rotAngle = rot;
    int i = 0;
    for (double p : params) path.shapeParams[i++] = p;
    path.regenerateShape();
    return path;
}

// Signed area of the finely flattened outline (counter-clockwise positive).
double flattenedArea(const CompositeCurve2& path) {
    RecordingShape target;
    path.flattenBySteps(false, 400, 0, false, 0, &target);
    double area = 0;
    for (const auto& loop : target.loops) {
        const auto& p = loop.points;
        for (size_t i = 0; i + 1 < p.size(); ++i) area += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
        // The closing edge from the last point to the first. Where a loop already repeats its
        // first point this term is zero, so both kinds of loop give the right area. A loop must
        // have at least one point.
        area += p.back().x * p.front().y - p.front().x * p.back().y;
    }
    return area / 2;
}

// Handles count as well as anchors, so this measures the storage a shape takes rather than its
// corners.
int totalPoints(const CompositeCurve2& path) {
    int n = 0;
    for (const Curve2& c : path.curves) n += c.pointCount();
    return n;
}

} // namespace

TEST(ParametricShapes, AreasMatchTheAnalyticOnes) {
    const double pi = 3.14159265358979323846;
    struct Case {
        CompositeCurve2 path;
        double area;
        double tolerance;
    };
    // Outlines run clockwise (from the left edge up), so their signed area is negative.
    const double rr = 0.2 * 10; // roundness 0.2 of the larger side, below half the smaller
    // The curved outlines get a relative tolerance of 0.03 percent, as curves and chords only
    // approximate the true arc. For the rounded rectangle the four corners lose (4 - pi) * 2 * 2,
    // about 3.43, leaving about 56.57 of 60.
    Case cases[] = {
        {shape(CompositeCurve2::RECT, 10, 4), -40, 1e-9},
        {shape(CompositeCurve2::ELLIPSE, 10, 4), -pi * 5 * 2, pi * 10 * 0.0003},
        {shape(CompositeCurve2::CIRCLE, 6, 6), -pi * 9, pi * 9 * 0.0003},
        {shape(CompositeCurve2::ROUND_RECT, 10, 6, {0.2}), -(60 - (4 - pi) * rr * rr), 0.01},
    };
    for (Case& c : cases) {
        EXPECT_NEAR(flattenedArea(c.path), c.area, c.tolerance) << c.path.shapeType;
    }
    // The polygon runs counter-clockwise: n/2 r^2 sin(2 pi / n), stretched by w / h.
    for (int n : {3, 4, 6, 7, 18}) {
        CompositeCurve2 poly = shape(CompositeCurve2::POLY, 8, 4, {static_cast<double>(n)});
        // The factors 4 and 2 are half the width and half the height. For n = 4 this is 0.5 * 4 *
        // 4 * 1 * 2 = 16, half of the 8 by 4 box.
        EXPECT_NEAR(flattenedArea(poly), 0.5 * n * 4 * std::sin(2 * pi / n) * 2, 1e-6) << n;
    }
    // Plus: both bars less their overlap.
    CompositeCurve2 plus = shape(CompositeCurve2::PLUS, 9, 6, {0.5, 0.25, 0.5, 0.5});
    // A larger parameter makes a thinner bar: barW = 9 * 0.5 = 4.5 and barH = 6 * 0.74 = 4.44. The
    // area is 27 + 39.96 - 19.98 = 46.98, and its sign is left out of the comparison.
    double barW = 9 * (0.98 - 0.96 * 0.5), barH = 6 * (0.98 - 0.96 * 0.25);
    EXPECT_NEAR(std::fabs(flattenedArea(plus)), barW * 6 + barH * 9 - barW * barH, 1e-6);
}

TEST(ParametricShapes, RoundRectRadiusIsCapped) {
    CompositeCurve2 plain = shape(CompositeCurve2::ROUND_RECT, 100, 50, {0});
    EXPECT_EQ(plain.curves.count(), 1);
    CompositeCurve2 capped = shape(CompositeCurve2::ROUND_RECT, 100, 50, {0.5});
    // Half of the larger side would be a radius of 50, but half the smaller side caps it at 25.
    // The short sides then vanish, leaving four corner arcs and two long sides.
    EXPECT_EQ(capped.curves.count(), 6);
}

TEST(ParametricShapes, PolygonVertices) {
    CompositeCurve2 six = shape(CompositeCurve2::POLY, 4, 4, {6.9});
    // The count 6.9 is cut down to 6 rather than rounded, and the closing point repeats the first,
    // which makes 7.
    EXPECT_EQ(six.curves[0].pointCount(), 7);
    CompositeCurve2 tri = shape(CompositeCurve2::POLY, 4, 4, {3});
    EXPECT_NEAR(tri.curves[0].points[0].x, 0, 1e-6);
    EXPECT_NEAR(tri.curves[0].points[0].y, 2, 1e-6);
    CompositeCurve2 square = shape(CompositeCurve2::POLY, 4, 4, {4});
    // A triangle starts at its top corner, while a square starts an eighth of a turn further on,
    // at about (-1.414, 1.414), so that its sides lie level and upright.
    EXPECT_NEAR(square.curves[0].points[0].x, -2 * std::sin(3.14159265358979 / 4), 1e-6);
    EXPECT_NEAR(square.curves[0].points[0].y, 2 * std::cos(3.14159265358979 / 4), 1e-6);
}

TEST(ParametricShapes, StarRoundnessSwitchesToBeziers) {
    CompositeCurve2 sharp = shape(CompositeCurve2::STAR, 10, 10, {5, 0.6666667, 0, 0});
    ASSERT_EQ(sharp.curves.count(), 1);
    // Five tips and five inner corners plus the closing point. Any roundness above zero, even
    // 0.0001, turns each of the ten edges into a curve of its own.
    EXPECT_EQ(sharp.curves[0].pointCount(), 11);
    CompositeCurve2 round = shape(CompositeCurve2::STAR, 10, 10, {5, 0.6666667, 0.0001, 0});
    EXPECT_EQ(round.curves.count(), 10);
    EXPECT_TRUE(round.curves[0].type == Curve2::Bezier);
}

TEST(ParametricShapes, GearArcsAndExactClosure) {
    CompositeCurve2 noTips = shape(CompositeCurve2::GEAR, 10, 10, {6, 0, 0.75, 0.3});
    // With no tip width, or with the third parameter at 1 as further down, a tooth is left with
    // three curves.
    EXPECT_EQ(noTips.curves.count(), 6 * 3);
    const Curve2& last = noTips.curves[noTips.curves.count() - 1];
    // Compared exactly and not within a tolerance: going round by adding or scaling angles would
    // leave a rounding gap between the end and the start.
    EXPECT_EQ(last.points[1].x, noTips.curves[0].points[0].x);
    EXPECT_EQ(last.points[1].y, noTips.curves[0].points[0].y);
    EXPECT_EQ(noTips.curves[0].flags & Curve2::attachedHead, Curve2::attachedHead);
    CompositeCurve2 noValleys = shape(CompositeCurve2::GEAR, 10, 10, {6, 0.4, 1, 0.3});
    EXPECT_EQ(noValleys.curves.count(), 6 * 3);
    CompositeCurve2 full = shape(CompositeCurve2::GEAR, 10, 10, {6, 0.4, 0.75, 0.3, 0.25});
    CompositeCurve2 hole = shape(CompositeCurve2::GEAR, 10, 10, {6, 0.4, 0.75, 0.3, 0.9});
    // The two gears differ in the hole size alone, so that parameter must not affect the generated
    // curves.
    EXPECT_TRUE(full.equals(hole));
}

TEST(ParametricShapes, DegenerateSizesAndHostileCounts) {
    CompositeCurve2 flat = shape(CompositeCurve2::ELLIPSE, 0, 5);
    ASSERT_EQ(flat.curves.count(), 1);
    // A zero width still leaves one linear curve, without points, so code that looks at curves[0]
    // finds something there.
    EXPECT_EQ(flat.curves[0].pointCount(), 0);
    EXPECT_EQ(flat.curves[0].type, Curve2::Linear);
    // Counts read from a file: zero, negative, huge or not a number never divide by zero or run away.
    for (int type : {CompositeCurve2::POLY, CompositeCurve2::STAR, CompositeCurve2::GEAR}) {
        // Converting NaN, infinity or 3e12 to int is undefined in C++, so such counts have to be
        // bounded while they are still doubles.
        for (double count : {0.0, -5.0, 1e9, 3e12, std::nan(""), static_cast<double>(INFINITY)}) {
            CompositeCurve2 path = shape(type, 10, 10, {count, 0.5, 0.5, 0.5});
            // The bound of 16008 leaves room for a thousand repeats of four curves with four
            // points each, plus a few points.
            EXPECT_LE(totalPoints(path), 4 * 4 * 1000 + 8) << type << " " << count;
            for (const Curve2& c : path.curves)
                for (const CurvePoint& p : c.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

TEST(ParametricShapes, RotationAndPlacement) {
    CompositeCurve2 tri = shape(CompositeCurve2::POLY, 4, 4, {3}, 90);
    // The top corner (0, 2) moves to (-2, 0), so a positive rotAngle turns counter-clockwise.
    EXPECT_NEAR(tri.curves[0].points[0].x, -2, 1e-6);
    EXPECT_NEAR(tri.curves[0].points[0].y, 0, 1e-6);
    CompositeCurve2 moved = shape(CompositeCurve2::RECT, 2, 2);
    moved.shapeX = 10;
    moved.regenerateShape();
    // The position is the centre: with a width of 2 around x = 10, the left edge where the outline
    // starts lies at 9.
    EXPECT_NEAR(moved.curves[0].points[0].x, 9, 1e-6);
}

TEST(ParametricShapes, SlidersMapBothWays) {
    CompositeCurve2 gear = shape(CompositeCurve2::GEAR, 10, 10, {9, 0.4, 0.75, 0.3333333, 0.25});
    double s[5];
    AString l[5];
    gear.slidersFromParams(s[0], l[0], s[1], l[1], s[2], l[2], s[3], l[3], s[4], l[4]);
    EXPECT_DOUBLE_EQ(s[0], 7.0 / 35);
    EXPECT_STREQ(l[0].cString(), "Number of Teeth");
    EXPECT_STREQ(l[4].cString(), "Hole Size");
    gear.shapeParams[0] = 0;
    // Nine teeth sit at 7 / 35 = 0.2 on the slider, and the same value must bring back 9 after the
    // count was cleared. A slider of -1 leaves its parameter alone, so the 0.4 stays.
    gear.setParamsFromSliders(s[0], -1, s[2], s[3], s[4]);
    EXPECT_DOUBLE_EQ(gear.shapeParams[0], 9);
    EXPECT_EQ(gear.shapeParams[1], 0.4);
    CompositeCurve2 rect = shape(CompositeCurve2::RECT, 1, 1);
    rect.slidersFromParams(s[0], l[0], s[1], l[1], s[2], l[2], s[3], l[3], s[4], l[4]);
    // The same -1 marks a slider the shape does not use; a rectangle has none in use.
    for (double v : s) EXPECT_EQ(v, -1);
}

TEST(ParametricShapes, OtherOutlines) {
    CompositeCurve2 path;
    path.makeLine(0, 4, true);
    EXPECT_EQ(path.curves[0].points[1].pType, CurvePoint::HANDLE_FIXED);
    // Each make call replaces the previous outline, so curves[0] is the new line here. Which of
    // the two arguments is zero decides whether its second point is a fixed handle or an anchor.
    path.makeLine(4, 0, true);
    EXPECT_EQ(path.curves[0].points[1].pType, CurvePoint::ANCHOR);
    path.makeBulge(1, 3);
    EXPECT_EQ(path.curves[0].points[3].y, 3);
    path.makeTriangle(2, 2);
    EXPECT_EQ(path.curves[0].pointCount(), 4);
    EXPECT_TRUE(path.isClosed());
}

TEST(ParametricShapes, TransformRegeneratesAndNegatesRotation) {
    CompositeCurve2 rect = shape(CompositeCurve2::RECT, 2, 1);
    Matrix4 m;
    m.makeEulerRotation(0, 0, 30);
    Matrix4 s;
    s.makeScale(2, 3, 1);
    // The scale acts before the rotation, so the sides become 2 * 2 = 4 and 1 * 3 = 3. Rotating
    // first would mix both factors into each side.
    rect.transform(s * m, true, true);
    EXPECT_NEAR(rect.shapeWidth, 4, 1e-6);
    EXPECT_NEAR(rect.shapeHeight, 3, 1e-6);
    EXPECT_NEAR(rect.rotAngle, -30, 1e-6);
    CompositeCurve2 custom = pathOf({linear({{1, 0}, {2, 0}})});
    // A path of plain curves has its points moved instead: (1, 0) turned by 30 degrees has y = sin
    // 30 = 0.5, and rotAngle stays 0.
    custom.transform(m, false, true);
    EXPECT_EQ(custom.rotAngle, 0);
    EXPECT_NEAR(custom.curves[0].points[0].y, 0.5, 1e-6);
}

TEST(ParametricShapes, HostileSizesStillFlatten) {
    const double inf = std::numeric_limits<double>::infinity();
    // The loop relies on the shape types being consecutive numbers from SQUARE to GEAR; a type
    // numbered after GEAR would not be covered.
    for (int type = CompositeCurve2::SQUARE; type <= CompositeCurve2::GEAR; ++type) {
        for (double size : {inf, 1e308, std::nan(""), -3.0}) {
            CompositeCurve2 path = shape(type, size, 10, {5, 0.5, 0.5, 0.5});
            RecordingShape target;
            EXPECT_EQ(path.flattenByTolerance(false, 0.1, 30, 0, &target), 0) << type << " " << size;
            // Subdividing to a tolerance of 0.1 could go on almost without end at sizes such as
            // 1e308, so the number of positions has to stay bounded whatever the size.
            EXPECT_LE(target.positions.size(), 200000u);
        }
    }
}
