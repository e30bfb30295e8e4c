// Evaluation, lengths, flattening, lookups and splitting of curves and paths.

#include "CurveTestSupport.h"

#include "geometry/CurveMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace curvetest;
using curvemath::distance;

namespace {

// The tolerance is absolute and applies to x and y separately, so tests at very large or small
// coordinates must pass their own.
void expectPoint(const Point2D& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Largest distance of the true curve from a flattened polyline, sampled densely.
double deviationFromPolyline(const Curve2& c, const PointList2& pts) {
    // Measured one way, from 2001 curve samples evenly spaced in t to their nearest segments.
    // Fewer than two points leave no segment, and the result is 1e300.
    double worst = 0;
    for (int i = 0; i <= 2000; ++i) {
        Point2D q = c.evaluate(i / 2000.0);
        double best = 1e300;
        for (int k = 0; k + 1 < pts.count(); ++k) {
            Point2D foot;
            best = std::min(best, q.distanceToSegment(pts[k], pts[k + 1], foot));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

// Simpson's rule on the derivative's length of a cubic.
double cubicLengthByIntegration(const Curve2& c) {
    Point2D p[4];
    for (int i = 0; i < 4; ++i) p[i] = c.points[i].position();
    auto speed = [&](double t) {
        double s = 1 - t;
        Point2D d = (p[1] - p[0]) * (3 * s * s) + (p[2] - p[1]) * (6 * s * t) + (p[3] - p[2]) * (3 * t * t);
        return std::sqrt(d.lengthSquared());
    };
    // Must be even, as Simpson's weights alternate 4 and 2 between the two ends.
    const int n = 20000;
    double sum = speed(0) + speed(1);
    for (int i = 1; i < n; ++i) sum += speed(static_cast<double>(i) / n) * (i % 2 ? 4 : 2);
    return sum / (3.0 * n);
}

} // namespace

// For polylines the parameter is a fraction of the stored length, so evaluate depends on
// computeLength having run.
TEST(CurveEvaluate, LinearUsesTheStoredLength) {
    Curve2 c = linear({{0, 0}, {2, 0}, {2, 2}});
    expectPoint(c.evaluate(0.5), 0, 0); // length not yet computed: the first point for every t
    c.computeLength();
    Point2D n;
    // The length is 4, so 0.75 means 3 units along: 2 on the first segment and 1 up the second,
    // which gives (2, 1). The normal is the segment direction (0, 1) turned left.
    expectPoint(c.evaluate(0.75, &n), 2, 1);
    expectPoint(n, -1, 0);
    // A parameter past the end gives the first point of a polyline, not the last.
    expectPoint(c.evaluate(1.5), 0, 0);
}

TEST(CurveEvaluate, BezierByRepeatedInterpolation) {
    Curve2 c = bezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    Point2D n;
    // Halving the sides gives (0, 0.5), (0.5, 1), (1, 0.5), then (0.25, 0.75), (0.75, 0.75), and
    // finally (0.5, 0.75). The last pair runs along +x, hence the normal (0, 1).
    expectPoint(c.evaluate(0.5, &n), 0.5, 0.75);
    expectPoint(n, 0, 1);
    // A quadratic and a straight line.
    expectPoint(bezier({{0, 0}, {1, 2}, {2, 0}}).evaluate(0.5), 1, 1);
    expectPoint(bezier({{0, 0}, {4, 0}}).evaluate(0.25), 1, 0);
    // A handle on its anchor falls back to the chord for the normal.
    bezier({{0, 0}, {0, 0}, {1, 1}, {2, 0}}).evaluate(0, &n);
    // At t = 0 the first two points coincide and give no direction; the chord from (0, 0) to (2,
    // 0) has the left normal (0, 1).
    expectPoint(n, 0, 1);
}

TEST(CurveLength, BezierLengthsMatchIntegration) {
    const Curve2 cases[] = {
        bezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}}),
        bezier({{0, 0}, {100, 300}, {-50, 200}, {400, 10}}),
        bezier({{0, 0}, {0.55, 0}, {1, 0.45}, {1, 1}}),
        bezier({{10, 10}, {12, 80}, {60, 90}, {-30, 40}}),
    };
    // Taken by value because the cases are const and computeLength writes the length and the table
    // into the curve.
    for (Curve2 c : cases) {
        c.computeLength();
        double reference = cubicLengthByIntegration(c);
        EXPECT_NEAR(c.length, reference, reference * 0.005);
    }
}

TEST(CurveLength, CuspEndsTheTableGrowth) {
    // The curve runs out and back over itself: the flatness ratio at the turn never falls.
    Curve2 c = bezier({{0, 0}, {10, 0}, {-5, 0}, {5, 0}});
    c.computeLength();
    EXPECT_GT(c.arcLengthTable.count(), 0);
    // The largest grid has 17 + 32 * 31 = 1009 samples, hence 1008 table entries; the bound leaves
    // room above that.
    EXPECT_LT(c.arcLengthTable.count(), 2000);
    EXPECT_TRUE(std::isfinite(c.length));
}

// The grid the table is sampled on: the first of 17, 49, 81, ... samples on which every run of three past the
// first bends by at most 0.1 (each grid scanned whole), or the last grid allowed.
int firstFlatGrid(const Curve2& c) {
    int total = 17;
    // The step is taken while the next grid still fits, so a curve that is never flat leaves the
    // loop with total at 1009.
    for (; total + 32 <= 17 + 32 * 31; total += 32) {
        bool flat = true;
        // Starting at 3 makes the first run samples 1, 2 and 3; the run 0, 1, 2 is left out on
        // purpose, to match the table's rule.
        for (int i = 3; flat && i < total; ++i) {
            const Point2D a = c.evaluate((i - 2.0) / (total - 1)), b = c.evaluate((i - 1.0) / (total - 1));
            const Point2D e = c.evaluate(static_cast<double>(i) / (total - 1));
            // The negated comparison matters when samples coincide. Three equal points give 0/0, a
            // NaN that is not greater than 0.1, so they count as flat; a run that returns to its
            // start divides by zero to infinity and does not.
            flat = !((distance(a, b) + distance(b, e) - distance(a, e)) / distance(a, e) > 0.1);
        }
        if (flat) break;
    }
    return total;
}

TEST(CurveLength, TableLiesOnTheFirstFlatGrid) {
    // Cusps anywhere along the curve (never flat), loops that end where they start, ordinary and flat curves.
    const Curve2 cases[] = {
        bezier({{0, 0}, {10, 0}, {-5, 0}, {5, 0}}),         bezier({{0, 0}, {30, 0}, {-29, 0}, {1, 0}}),
        bezier({{0, 0}, {1, 0}, {-20, 0}, {10, 0}}),        bezier({{0, 0}, {10, 10}, {-10, 10}, {0, 0}}),
        bezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}}),           bezier({{0, 0}, {100, 300}, {-50, 200}, {400, 10}}),
        bezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}}),           bezier({{5, 5}, {5, 5}, {5, 5}, {5, 5}}),
        bezier({{0, 0}, {3, 9}, {6, -9}, {9, 0}, {12, 1}}),
    };
    for (Curve2 c : cases) {
        c.computeLength();
        const int total = firstFlatGrid(c);
        // One entry per interval, not per sample: a curve flat on the first grid of 17 has 16
        // entries. The assertion also keeps the indexing below in range.
        ASSERT_EQ(c.arcLengthTable.count(), total - 1);
        double sum = 0;
        for (int k = 0; k + 1 < total; ++k) {
            sum += distance(c.evaluate(static_cast<double>(k) / (total - 1)),
                            c.evaluate(static_cast<double>(k + 1) / (total - 1)));
            // Entry k is the running length up to sample k + 1, so the table has no leading zero
            // and its last entry is the whole length. Adding in the same order keeps the rounding
            // comparable.
            EXPECT_DOUBLE_EQ(c.arcLengthTable[k], sum) << k;
        }
        EXPECT_DOUBLE_EQ(c.length, sum);
    }
}

TEST(CurveFlatten, StraightCubicKeepsOnlyItsEnds) {
    Curve2 c = bezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    PointList2 pts, normals;
    // The same lists are reused for every tolerance, so a count of 2 each time also shows that a
    // call replaces earlier results instead of appending.
    for (double tol : {0.001, 0.1, 10.0}) {
        ASSERT_EQ(c.flattenAdaptive(tol, pts, normals), 0);
        ASSERT_EQ(pts.count(), 2);
        expectPoint(pts[0], 0, 0);
        expectPoint(pts[1], 3, 0);
        expectPoint(normals[0], 0, 1);
        expectPoint(normals[1], 0, 1);
    }
}

TEST(CurveFlatten, AdaptiveStaysWithinTolerance) {
    Curve2 c = bezier({{0, 0}, {100, 300}, {-50, 200}, {400, 10}});
    PointList2 pts, normals;
    for (double tol : {2.0, 0.5, 0.05}) {
        c.flattenAdaptive(tol, pts, normals);
        // The bound allows half as much again as the tolerance, for example 0.075 at 0.05.
        EXPECT_LE(deviationFromPolyline(c, pts), tol * 1.5) << tol;
    }
}

TEST(CurveFlatten, NonPositiveToleranceIsClampedNotEndless) {
    Curve2 c = bezier({{0, 0}, {100, 300}, {-50, 200}, {400, 10}});
    PointList2 pts, normals;
    // NaN is a case of its own: every ordered comparison with it is false, so a plain "less than
    // the minimum" test would let it through.
    for (double tol : {0.0, -1.0, std::nan("")}) {
        ASSERT_EQ(c.flattenAdaptive(tol, pts, normals), 0);
        EXPECT_GT(pts.count(), 100);
        // At most 131072 points, so the clamped tolerance still ends in a bounded list.
        EXPECT_LE(pts.count(), 1 << 17);
    }
}

TEST(CurveFlatten, PolylineDoublesInnerPointsWithSegmentNormals) {
    Curve2 c = linear({{0, 0}, {1, 0}, {1, 1}});
    PointList2 pts, normals;
    c.flattenPolyline(pts, normals);
    // Two segments contribute two points each, so the corner (1, 0) appears twice, once with the
    // normal of either segment. Merging the pair would lose the hard edge.
    ASSERT_EQ(pts.count(), 4);
    expectPoint(pts[1], 1, 0);
    expectPoint(pts[2], 1, 0);
    expectPoint(normals[0], 0, 1);
    expectPoint(normals[1], 0, 1);
    expectPoint(normals[2], -1, 0);
    expectPoint(normals[3], -1, 0);
}

TEST(CurveFlatten, ClosingRule) {
    PointList2 pts, normals;
    Curve2 nearly = linear({{0, 0}, {1, 0}, {1, 1}, {0, 0.005}});
    nearly.flags = Curve2::closedCurve;
    nearly.flattenPolyline(pts, normals);
    // The gap of 0.005 counts as closed: three segments give 6 points and no closing segment is
    // added.
    EXPECT_EQ(pts.count(), 6);
    Curve2 open = linear({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    open.flags = Curve2::closedCurve;
    open.flattenPolyline(pts, normals);
    // Here the gap is 1, so the first point is appended after the 6 points of the three segments,
    // carrying the closing segment's normal.
    ASSERT_EQ(pts.count(), 7);
    expectPoint(pts[6], 0, 0);
    expectPoint(normals[6], 1, 0); // left normal of (0, 0) - (0, 1)
}

TEST(CurveFlatten, UniformStepCounts) {
    Curve2 c = bezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    PointList2 pts, normals;
    c.flattenUniform(0, pts, normals);
    // Zero steps still give both ends of the curve.
    EXPECT_EQ(pts.count(), 2);
    c.flattenUniform(10, pts, normals);
    EXPECT_EQ(pts.count(), 11);
    expectPoint(pts[5], 0.5, 0.75);
    c.flattenUniform(4000000000u, pts, normals);
    // A count too large for a signed 32-bit int falls back to the two ends, as zero does, instead
    // of trying to allocate for it.
    EXPECT_EQ(pts.count(), 2);
    Curve2 l = linear({{0, 0}, {4, 0}, {4, 4}});
    l.flattenPolylineSubdivided(4, pts, normals, true);
    // Two segments of 4 pieces have 5 points each. Index 4 ends the first segment and index 5
    // starts the second, both at (4, 0).
    ASSERT_EQ(pts.count(), 10);
    expectPoint(pts[1], 1, 0);
    expectPoint(normals[1], 0, 1);
    expectPoint(pts[5], 4, 0);
    l.flattenPolylineSubdivided(0, pts, normals, true); // clamped to one piece
    EXPECT_EQ(pts.count(), 4);
}

TEST(CurveLookup, PointAtXStartsAtTheUnclampedParameter) {
    Curve2 c = bezier({{0, 0}, {0.3, 0.5}, {0.7, 0.5}, {1, 1}});
    Point2D n;
    Point2D p = c.pointAtX(0.25, &n);
    EXPECT_NEAR(p.x, 0.25, 0.0001);
    // No point of the curve has x = 1.2, so the search must settle at the end, x = 1.
    Point2D end = c.pointAtX(1.2, &n);
    EXPECT_NEAR(end.x, 1, 0.0001);
    // The control points are symmetric about (0.5, 0.5), so the curve passes through it at t =
    // 0.5.
    EXPECT_NEAR(c.xAtY(0.5), 0.5, 0.001);
    c.pointAtX(std::nan(""), &n); // ends
    EXPECT_TRUE(std::isnan(c.xAtY(std::nan(""))));
}

TEST(CurveLookup, PointAtDistanceFromEnd) {
    Curve2 c = linear({{0, 0}, {10, 0}});
    // The line is 10 long, so a distance of 20 cannot be reached and the far end is returned.
    expectPoint(c.pointAtDistanceFromEnd({0, 0}, 20, true), 10, 0);
    expectPoint(c.pointAtDistanceFromEnd({0, 0}, 3, true), 3, 0);
    // With false the distance is measured back from the last point: 10 - 3 = 7.
    expectPoint(c.pointAtDistanceFromEnd({10, 0}, 3, false), 7, 0);
    expectPoint(c.pointAtDistanceFromEnd({10, 0}, 0, false), 10, 0);
}

// The same outline scaled so far that the squares of its distances overflow, or underflow, still finds the same
// points, scaled alike.
TEST(CurveLookup, PointAtDistanceFromEndPastTheRangeOfSquares) {
    // Squaring 2^600 gives 2^1200, past the largest double, and squaring 2^-600 gives 2^-1200,
    // which rounds to zero. A distance computed from plain squares would be infinite or 0 here.
    for (const double scale : {std::ldexp(1.0, 600), std::ldexp(1.0, -600)}) {
        SCOPED_TRACE(scale);
        Curve2 c = linear({{0, 0}, {10 * scale, 0}});
        // The tolerance scales too; a fixed 1e-9 would be far larger than the whole small outline
        // and pass anything.
        const double tol = 1e-9 * scale;
        expectPoint(c.pointAtDistanceFromEnd({0, 0}, 20 * scale, true), 10 * scale, 0, tol);
        expectPoint(c.pointAtDistanceFromEnd({0, 0}, 3 * scale, true), 3 * scale, 0, tol);
        expectPoint(c.pointAtDistanceFromEnd({10 * scale, 0}, 3 * scale, false), 7 * scale, 0, tol);
        Curve2 b = bezier({{0, 0}, {0, scale}, {scale, scale}, {scale, 0}});
        const Point2D p = b.pointAtDistanceFromEnd({0, 0}, 0.5 * scale, true);
        EXPECT_NEAR(distance(p, {0, 0}), 0.5 * scale, 0.01 * scale);
    }
}

TEST(CurveSplit, CubicAtHalfWithExactHandles) {
    Curve2 c = bezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    c.flags = Curve2::attachedHead;
    Curve2 a, b;
    ASSERT_TRUE(c.splitAt(0.5, true, a, b, false));
    std::vector<Point2D> first = positionsOf(a), second = positionsOf(b);
    // These are the repeated midpoints of the control polygon, so the two halves together trace
    // the original curve exactly and share the point (0.5, 0.75).
    const Point2D expectFirst[] = {{0, 0}, {0, 0.5}, {0.25, 0.75}, {0.5, 0.75}};
    const Point2D expectSecond[] = {{0.5, 0.75}, {0.75, 0.75}, {1, 0.5}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        expectPoint(first[i], expectFirst[i].x, expectFirst[i].y);
        expectPoint(second[i], expectSecond[i].x, expectSecond[i].y);
    }
    // The first half keeps the original head flag and gains a tail flag for the new joint; the
    // second is attached at its head to that joint and has no tail flag, as the original had none.
    EXPECT_EQ(a.flags, Curve2::attachedHead | Curve2::attachedTail);
    EXPECT_EQ(b.flags, Curve2::attachedHead);
    EXPECT_EQ(a.points[2].pType, CurvePoint::HANDLE_FIXED);
    // A parameter outside the curve is refused with false.
    EXPECT_FALSE(c.splitAt(1.5, true, a, b, false));
}

TEST(CurveSplit, LinearByLengthAndByIndex) {
    Curve2 c = linear({{0, 0}, {2, 0}, {2, 2}});
    Curve2 a, b;
    // The split lies 3 of 4 units along, at (2, 1) inside the second segment. The first part keeps
    // two old points plus the new one; the second has the new one and the old end. No
    // computeLength call is needed beforehand.
    ASSERT_TRUE(c.splitAt(0.75, false, a, b, false));
    EXPECT_EQ(a.pointCount(), 3);
    expectPoint(a.points[2].position(), 2, 1);
    EXPECT_EQ(b.pointCount(), 2);
    // Splitting at either end point would leave a part with a single point, so both are refused;
    // an inner index puts its point in both parts.
    EXPECT_FALSE(c.splitAtIndex(0, a, b));
    EXPECT_FALSE(c.splitAtIndex(2, a, b));
    ASSERT_TRUE(c.splitAtIndex(1, a, b));
    EXPECT_EQ(a.pointCount(), 2);
    EXPECT_EQ(b.pointCount(), 2);
}

TEST(CurveSplit, NearPoint) {
    Curve2 c = linear({{0, 0}, {10, 0}});
    Curve2 a, b;
    // A point 3 off the line is refused, while one 0.5 off is accepted and splits at its foot on
    // the line, (4, 0).
    EXPECT_FALSE(c.splitNearPoint({5, 3}, 0, 2, 0, a, b, 0));
    ASSERT_TRUE(c.splitNearPoint({4, 0.5}, 0, 2, 0, a, b, 0));
    expectPoint(a.points[1].position(), 4, 0);
}

TEST(PathFlatten, SmoothJointKeepsOnePoint) {
    // Two cubics meeting at (1, 0) with a turn of about 11 degrees.
    CompositeCurve2 path =
        pathOf({bezier({{0, 0}, {0.3, 0}, {0.7, 0}, {1, 0}}), bezier({{1, 0}, {1.3, 0.06}, {1.7, 0.14}, {2, 0.2}})});
    RecordingShape smooth, sharp;
    // The third argument is the angle limit in degrees. The turn is below 20, so the joint becomes
    // one point; below, a limit of 5 keeps both points, one more in total.
    ASSERT_EQ(path.flattenByTolerance(false, 0.01, 20, 0, &smooth), 0);
    ASSERT_EQ(path.flattenByTolerance(false, 0.01, 5, 0, &sharp), 0);
    ASSERT_EQ(smooth.loops.size(), 1u);
    ASSERT_EQ(sharp.loops.size(), 1u);
    EXPECT_EQ(sharp.loops[0].points.size(), smooth.loops[0].points.size() + 1);
    EXPECT_EQ(smooth.loops[0].kind, 2);
    // The shape receives the material argument plus one: 0 becomes 1 here, and 3 becomes 4 in the
    // next test.
    EXPECT_EQ(smooth.loops[0].material, 1);
    // The texture coordinate runs backwards, from 1 at the start of the path to 0 at its end.
    EXPECT_EQ(smooth.loops[0].texCoords.front().x, 1);
    EXPECT_EQ(smooth.loops[0].texCoords.back().x, 0);
}

TEST(PathFlatten, DetachedCurvesGiveOneLoopEach) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}}), linear({{5, 5}, {6, 5}}), linear({{9, 9}, {9, 8}})});
    RecordingShape shape;
    ASSERT_EQ(path.flattenByTolerance(false, 0.1, 180, 3, &shape), 0);
    // None of the curves touch, so their loops stay separate and follow the order of the path.
    ASSERT_EQ(shape.loops.size(), 3u);
    EXPECT_EQ(shape.loops[1].points.front().x, 5);
    EXPECT_EQ(shape.loops[2].material, 4);
}

TEST(PathFlatten, ClosedSquareIsAFaceLoopAndUnknownTypesFail) {
    CompositeCurve2 square = pathOf({linear({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})});
    RecordingShape shape;
    ASSERT_EQ(square.flattenByTolerance(false, 0.1, 10, 0, &shape), 0);
    ASSERT_EQ(shape.loops.size(), 1u);
    // The last point repeats the first, which makes the loop closed, kind 0; the open path in the
    // joint test above is reported as kind 2.
    EXPECT_EQ(shape.loops[0].kind, 0);
    square.curves[0].type = 3;
    EXPECT_EQ(square.flattenByTolerance(false, 0.1, 10, 0, &shape), -1);
}

TEST(PathFlatten, StepsDropTheRepeatedPointOfASmoothClosingJoint) {
    CompositeCurve2 circle;
    circle.makeEllipse(2, 2);
    RecordingShape shared, dropped;
    ASSERT_EQ(circle.flattenBySteps(false, 8, 30, true, 0, &shared), 0);
    ASSERT_EQ(circle.flattenBySteps(false, 8, 30, false, 0, &dropped), 0);
    ASSERT_EQ(shared.loops.size(), 1u);
    // The ellipse has four curves, and 8 steps give 9 points on each. With true every joint keeps
    // both copies of its point, 36 in all; with false one copy goes at each joint, the closing one
    // included, leaving 32.
    EXPECT_EQ(shared.loops[0].points.size(), 4u * 9u);
    EXPECT_EQ(dropped.loops[0].points.size(), 4u * 8u);
}

TEST(PathEvaluate, PointAtParameterAndAnchorParameters) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {2, 0}}), linear({{2, 0}, {2, 2}})});
    // The path parameter is shared out by stored length, so the lengths have to be computed first.
    for (Curve2& c : path.curves) c.computeLength();
    // The total length is 4, so 0.75 lies 3 units along, halfway up the second line. A parameter
    // past 1 gives the end of the path, unlike evaluate on a single polyline.
    expectPoint(path.pointAtParameter(false, 0.75), 2, 1);
    expectPoint(path.pointAtParameter(false, 2), 2, 2);
    DynArray<double> params;
    path.anchorParameters(params);
    // Two curves have three anchors: the start, the joint at 2 / 4 = 0.5 and the end.
    ASSERT_EQ(params.count(), 3);
    EXPECT_EQ(params[0], 0);
    EXPECT_EQ(params[1], 0.5);
    EXPECT_EQ(params[2], 1);
}
