// Tests of CubicSegment2: init straight line; evaluate matches bernstein form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/CubicSegment2.h"

TEST(CubicSegment2, InitStraightLine) {
    CubicSegment2 s;
    s.init({0, 0}, {1, 0}, {2, 0}, {3, 0});
    // These are the coefficients of a t^3 + b t^2 + c t + d. Evenly spaced control points leave no
    // cubic or square term: c.x is 3 (1 - 0) = 3 and d is the start point, so x(0.5) is 1.5 and
    // the derivative stays 3.
    EXPECT_EQ(s.c.x, 3);
    EXPECT_EQ(s.b.x, 0);
    EXPECT_EQ(s.a.x, 0);
    EXPECT_EQ(s.d.x, 0);
    Point2D p, dp;
    s.evaluate(0.5, p, &dp);
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, 0);
    EXPECT_DOUBLE_EQ(dp.x, 3);
}

TEST(CubicSegment2, EvaluateMatchesBernsteinForm) {
    CubicSegment2 s;
    const Point2D q[4] = {{0, 0}, {1, 3}, {4, -2}, {5, 1}};
    s.init(q[0], q[1], q[2], q[3]);
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const double u = 1 - t;
        const Point2D bernstein =
            q[0] * (u * u * u) + q[1] * (3 * u * u * t) + q[2] * (3 * u * t * t) + q[3] * (t * t * t);
        const Point2D p = s.pointAt(t);
        EXPECT_NEAR(p.x, bernstein.x, 1e-12);
        EXPECT_NEAR(p.y, bernstein.y, 1e-12);
    }
}

TEST(CubicSegment2, NearestParameterBeyondAnEndIsThatEnd) {
    CubicSegment2 s;
    s.init({0, 0}, {1, 0}, {2, 0}, {3, 0});
    double distance = 0;
    // The line spans x = 0 to 3, so (-2, 0) answers parameter 0 at distance 2. The distance output
    // may be null, as in the second call.
    EXPECT_EQ(s.nearestParameter(-2, 0, &distance), 0.0);
    EXPECT_DOUBLE_EQ(distance, 2.0);
    EXPECT_EQ(s.nearestParameter(7, 1, nullptr), 1.0);
}

TEST(CubicSegment2, NearestParameterOnAnArch) {
    CubicSegment2 s;
    s.init({0, 0}, {0, 4}, {4, 4}, {4, 0});
    double distance = 0;
    const double t = s.nearestParameter(2, 5, &distance);
    EXPECT_NEAR(t, 0.5, 1e-3);
    EXPECT_NEAR(distance, 2.0, 1e-3); // the apex is at (2, 3)
    // A point on the curve is found again.
    const Point2D on = s.pointAt(0.3);
    s.nearestParameter(on.x, on.y, &distance);
    EXPECT_LT(distance, 2e-3);
}

TEST(CubicSegment2, BadInputEnds) {
    CubicSegment2 s;
    s.init({0, 0}, {0, 4}, {4, 4}, {4, 0});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s.nearestParameter(nan, 1, nullptr); // ends, whatever it answers
    // A NaN bound makes ordered comparisons with it false, so a loop waiting for the range to
    // shrink must still stop.
    s.refineParameter(1, 1, 0, nan, 0.001);
    CubicSegment2 point;
    point.init({1, 1}, {1, 1}, {1, 1}, {1, 1});
    // With all four control points equal no parameter is nearer than another; the expected answer
    // is the middle of 0 to 1.
    EXPECT_EQ(point.refineParameter(0, 0, 0, 1, 0.001), 0.5);
}
