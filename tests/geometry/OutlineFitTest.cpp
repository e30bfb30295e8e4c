// Tests of OutlineFit: turn angle; too short outlines give no section; square is cut at its corners.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Vector2.h"
#include "geometry/OutlineFit.h"

namespace {

// A closed square outline of side 'side' with points every 'step', starting at a corner. The sides bulge out
// slightly, so that the fits settle on an error above zero, as they do on real outlines.
DynArray<Point2D> squareOutline(double side, double step) {
    DynArray<Point2D> out;
    const Point2D corners[5] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    const int perSide = static_cast<int>(std::lround(side / step));
    for (int c = 0; c < 4; ++c) {
        const Point2D along = corners[c + 1] - corners[c];
        const Point2D outward(along.y / side, -along.x / side);
        for (int k = 0; k < perSide; ++k)
            out.append(corners[c] + along * (double(k) / perSide) + outward * (0.3 * std::sin(M_PI * k / perSide)));
    }
    out.append(corners[4]);
    return out;
}

TEST(OutlineFit, TurnAngle) {
    EXPECT_NEAR(turnAngle({0, 0}, {1, 0}, {2, 0}), 0.0, 1e-6);
    EXPECT_NEAR(turnAngle({0, 0}, {1, 0}, {1, 1}), 90.0, 1e-5);
    EXPECT_NEAR(turnAngle({0, 0}, {1, 0}, {0, 0}), 180.0, 1e-5);
    EXPECT_NEAR(turnAngle({1, 0}, {1, 0}, {2, 0}), 90.0, 1e-5); // a zero direction stays zero
}

TEST(OutlineFit, TooShortOutlinesGiveNoSection) {
    OutlineFitList list;
    DynArray<Point2D> five;
    for (int i = 0; i < 5; ++i) five.append(Point2D(i, 0));
    five.append(Point2D(4.005, 0)); // thinned away: five points remain
    fitOutline(list, five, 2.0, 0);
    EXPECT_EQ(list.count(), 0);
}

TEST(OutlineFit, SquareIsCutAtItsCorners) {
    OutlineFitList list;
    fitOutline(list, squareOutline(10, 1), 0.05, 0);
    ASSERT_EQ(list.count(), 4);
    for (int s = 0; s < 4; ++s) {
        const OutlineFit& fit = list.item(s);
        const ArcPolyline& p = fit.points;
        // Each section runs from one corner to the next: the corners are shared by neighbouring sections.
        const Point2D start = p.point(0), end = p.point(p.count() - 1);
        EXPECT_NEAR(std::fmod(start.x + 1e-9, 10.0), 0.0, 1e-6) << s;
        EXPECT_NEAR(std::fmod(start.y + 1e-9, 10.0), 0.0, 1e-6) << s;
        EXPECT_NEAR(Vector2::length(end - start), 10.0, 1e-6) << s;
        if (s > 0) {
            EXPECT_EQ(start.x, list.item(s - 1).points.point(list.item(s - 1).points.count() - 1).x);
        }
        EXPECT_EQ(p.count(), 4 * 11 - 3); // eleven points, twice subdivided
        EXPECT_LE(fit.fitter.maxDistance(), 0.05);
    }
}

TEST(OutlineFit, CircleHasNoCornerAndFitsClosely) {
    DynArray<Point2D> circle;
    for (int i = 0; i <= 60; ++i) circle.append(Point2D(10 * std::cos(i * M_PI / 30), 10 * std::sin(i * M_PI / 30)));
    OutlineFitList list;
    fitOutline(list, circle, 0.02, 0);
    ASSERT_EQ(list.count(), 1);
    const OutlineFit& fit = list.item(0);
    EXPECT_EQ(fit.points.count(), 4 * 61 - 3);
    EXPECT_LE(fit.fitter.maxDistance(), 0.02);
    EXPECT_GT(fit.runCounts.count(), 1); // one cubic cannot follow a whole circle
    int covered = 0;
    for (int r = 0; r < fit.runCounts.count(); ++r) covered += fit.runCounts[r];
    EXPECT_EQ(covered - (fit.runCounts.count() - 1), fit.points.count());
}

TEST(OutlineFit, InitialRunsShareTheirEnds) {
    OutlineFit fit;
    // A wave no cubic follows: the fit settles quickly instead of chasing an error of zero.
    for (int i = 0; i < 1000; ++i) fit.points.appendPoint(Point2D(i * 0.01, std::sin(i * 0.05)));
    fit.initialRuns(500);
    ASSERT_EQ(fit.runCounts.count(), 2);
    EXPECT_EQ(fit.runCounts[0], 500);
    EXPECT_EQ(fit.runCounts[1], 501);
    EXPECT_EQ(fit.fitter.segmentCount(), 2);
}

TEST(OutlineFit, RunsBelowTenPointsAreNotSplit) {
    for (int n : {9, 10}) {
        OutlineFit fit;
        // A sharp V: no single cubic passes within the tolerance.
        for (int i = 0; i < n; ++i) fit.points.appendPoint(Point2D(i, i < n / 2 ? i : n - i));
        fit.initialRuns(500);
        fit.splitRunsUntilWithin(1e-6);
        if (n == 9) {
            ASSERT_EQ(fit.runCounts.count(), 1);
            EXPECT_EQ(fit.runCounts[0], 9);
        } else {
            ASSERT_GE(fit.runCounts.count(), 2);
            EXPECT_EQ(fit.runCounts[0], 6);
            EXPECT_EQ(fit.runCounts[1], 5);
        }
    }
}

TEST(OutlineFit, WindowSmoothingOnlyWithAWidth) {
    ArcPolyline zigzag;
    for (int i = 0; i < 8; ++i) zigzag.appendPoint(Point2D(i, i % 2 ? 0.2 : 0.0));
    OutlineFit plain, smoothed;
    prepareAndFit(plain, zigzag, 100, 0);
    prepareAndFit(smoothed, zigzag, 100, 2);
    ASSERT_EQ(plain.points.count(), smoothed.points.count());
    // Without a width the subdivided points still pass through every input point.
    EXPECT_NEAR(plain.points.point(4).y, 0.2, 1e-12);
    EXPECT_LT(smoothed.points.point(4).y, 0.19);
}

} // namespace
