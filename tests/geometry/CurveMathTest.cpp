// Lengths and unit vectors of the curve math, one at a time and two at a time: the plain square root wherever the
// sum of squares is in range, a scaled length where it overflows or underflows.

#include "geometry/CurveMath.h"
#include "geometry/CurveMathPacked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Vector {
    double x, y;
};

// Ordinary vectors, whose sums of squares are normal doubles, and vectors whose squares over- or underflow.
const std::vector<Vector> kOrdinary = {{3, 4}, {0.1, -0.7}, {-1e150, 2e150}, {1e-150, 3e-151}, {-0.0, 5}, {0, 0}};
const std::vector<Vector> kOutOfRange = {{1, 1e308},  {-1e200, 1e200}, {1e-170, -1e-170},
                                         {3e-320, 0}, {1e155, 0},      {-1.5e308, 1.5e308}};

} // namespace

TEST(CurveMath, OrdinaryLengthsAreThePlainSquareRootToTheBit) {
    for (const Vector& v : kOrdinary) {
        SCOPED_TRACE(testing::Message() << v.x << " " << v.y);
        EXPECT_TRUE(sameBits(curvemath::length(Point2D{v.x, v.y}), std::sqrt(v.x * v.x + v.y * v.y)));
        EXPECT_TRUE(sameBits(curvemath::distance(Point2D{v.x, v.y}, Point2D{0, 0}), std::sqrt(v.x * v.x + v.y * v.y)));
    }
}

TEST(CurveMath, VectorsWhoseSquaresOverOrUnderflowKeepTheirLengthAndDirection) {
    for (const Vector& v : kOutOfRange) {
        SCOPED_TRACE(testing::Message() << v.x << " " << v.y);
        EXPECT_TRUE(sameBits(curvemath::length(Point2D{v.x, v.y}), std::hypot(v.x, v.y)));
        const Point2D u = curvemath::unit(Point2D{v.x, v.y});
        EXPECT_NEAR(std::hypot(u.x, u.y), 1.0, 1e-15);
        EXPECT_EQ(std::signbit(u.x), std::signbit(v.x));
        EXPECT_EQ(std::signbit(u.y), std::signbit(v.y));
    }
}

#ifdef __SSE2__
// Every pairing of the vectors, in both lanes, against the single road.
TEST(CurveMath, PackedUnitVectorsAgreeWithTheSingleRoadToTheBit) {
    std::vector<Vector> all = kOrdinary;
    all.insert(all.end(), kOutOfRange.begin(), kOutOfRange.end());
    for (const Vector& a : all)
        for (const Vector& b : all) {
            SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " | " << b.x << " " << b.y);
            __m128d ux, uy;
            const __m128d lengths = curvemath::unitLanes(_mm_set_pd(b.x, a.x), _mm_set_pd(b.y, a.y), ux, uy);
            double x[2], y[2], l[2];
            _mm_storeu_pd(x, ux);
            _mm_storeu_pd(y, uy);
            _mm_storeu_pd(l, lengths);
            const Vector lanes[2] = {a, b};
            for (int k = 0; k < 2; ++k) {
                const Point2D v{lanes[k].x, lanes[k].y};
                const Point2D u = curvemath::unit(v);
                EXPECT_TRUE(sameBits(x[k], u.x) && sameBits(y[k], u.y)) << "lane " << k;
                EXPECT_TRUE(sameBits(l[k], curvemath::length(v))) << "lane " << k;
            }
        }
}
#endif
