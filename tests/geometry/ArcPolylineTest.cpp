// Tests of ArcPolyline: lengths accumulate and restart; minimum spacing drops close points; subdivisions.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/ArcPolyline.h"

namespace {

ArcPolyline polyline(std::initializer_list<Point2D> points) {
    ArcPolyline out;
    for (const Point2D& p : points) out.appendPoint(p);
    return out;
}

TEST(ArcPolyline, LengthsAccumulateAndRestart) {
    ArcPolyline p = polyline({{0, 0}, {3, 4}, {3, 10}});
    EXPECT_EQ(p.lengthAt(0), 0.0);
    EXPECT_EQ(p.lengthAt(1), 5.0);
    EXPECT_EQ(p.lengthAt(2), 11.0);
    ArcPolyline five = polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    ArcPolyline cut;
    five.sliceWithLengths(cut, 2, 4);
    ASSERT_EQ(cut.count(), 3);
    EXPECT_EQ(cut.lengthAt(0), 0.0);
    EXPECT_EQ(cut.lengthAt(2), 2.0);
    EXPECT_EQ(cut.point(0).x, 2.0);
    five.slice(cut, 2, 4);
    EXPECT_EQ(cut.lengthAt(0), 2.0); // unchanged
    five.slice(cut, 3, 99);          // clamped to the polyline
    EXPECT_EQ(cut.count(), 2);
    five.slice(cut, 4, 2);
    EXPECT_EQ(cut.count(), 0);
}

TEST(ArcPolyline, MinimumSpacingDropsClosePoints) {
    DynArray<Point2D> points;
    for (Point2D p : {Point2D(0, 0), Point2D(0.005, 0), Point2D(0.02, 0), Point2D(0.025, 0)}) points.append(p);
    ArcPolyline thinned = ArcPolyline::fromPointsWithMinSpacing(points, 0.01);
    ASSERT_EQ(thinned.count(), 2);
    EXPECT_EQ(thinned.point(1).x, 0.02);
    EXPECT_DOUBLE_EQ(thinned.lengthAt(1), 0.02);
}

TEST(ArcPolyline, Subdivisions) {
    ArcPolyline out;
    polyline({{0, 0}, {2, 0}}).subdivideMidpoints(out);
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.point(1).x, 1.0);
    EXPECT_EQ(out.lengthAt(2), 2.0);

    polyline({{0, 0}, {1, 1}, {2, 2}}).smoothSubdivide(out);
    ASSERT_EQ(out.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(out.point(i).x, 0.5 * i, 1e-12);
        EXPECT_NEAR(out.point(i).y, 0.5 * i, 1e-12);
    }

    // Points on a parabola y = x^2 sampled at equal arc steps are interpolated on the curve through them.
    ArcPolyline circle;
    for (int i = 0; i <= 8; ++i) circle.appendPoint(Point2D(std::cos(i * 0.2), std::sin(i * 0.2)));
    circle.smoothSubdivide(out);
    ASSERT_EQ(out.count(), 17);
    for (int i = 0; i < out.count(); ++i) EXPECT_NEAR(std::hypot(out.point(i).x, out.point(i).y), 1.0, 2e-4) << i;

    ArcPolyline stuck = polyline({{0, 0}, {0, 0}, {1, 0}, {2, 0}}); // two points at one arc length
    stuck.smoothSubdivide(out);
    for (int i = 0; i < out.count(); ++i) EXPECT_TRUE(std::isfinite(out.point(i).x));
}

TEST(ArcPolyline, WindowSmoothing) {
    ArcPolyline zigzag = polyline({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
    ArcPolyline out;
    zigzag.smoothByWindow(out, 1.0);
    ASSERT_EQ(out.count(), 5);
    EXPECT_EQ(out.point(0).x, 0.0);
    EXPECT_EQ(out.point(4).x, 4.0);
    EXPECT_EQ(out.point(4).y, 0.0);
    EXPECT_LT(out.point(1).y, 1.0);          // peaks pulled in
    EXPECT_NEAR(out.point(2).x, 2.0, 1e-12); // symmetric window stays centred

    zigzag.smoothByWindow(out, -1.0); // every window empty: inner points become the first point
    EXPECT_EQ(out.point(2).x, 0.0);
    EXPECT_EQ(out.point(2).y, 0.0);

    ArcPolyline single = polyline({{5, 5}});
    single.smoothByWindow(out, 1.0);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.point(0).x, 5.0);

    // Over a straight line the average is the window's centre.
    Point2D mid = polyline({{0, 0}, {10, 0}}).windowAverage(0, 2, 6);
    EXPECT_DOUBLE_EQ(mid.x, 4.0);
}

TEST(ArcPolyline, ExtremeIndexClimbsToTheLocalMaximum) {
    ArcPolyline p = polyline({{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 0}, {5, 4}});
    EXPECT_EQ(p.extremeIndex(0, 0, 1), 2);
    EXPECT_EQ(p.extremeIndex(3, 0, 1), 2);
    EXPECT_EQ(p.extremeIndex(4, 0, 1), 2); // backwards first while the previous point is higher
    EXPECT_EQ(p.extremeIndex(4, 1, 0), 5);
}

} // namespace
