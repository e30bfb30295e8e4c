// Tests of CurveFitter2: build shares knots between runs; fit recovers a cubic and a chain of cubics; fixed knot
// keeps its angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/CurveFitter2.h"

namespace {

// Samples of a cubic, with t its own parameter (scaled) so an exact fit exists.
DynArray<FitPoint> samplesOf(const CubicSegment2& cubic, int n, double tScale, double tOffset) {
    DynArray<FitPoint> points;
    for (int i = 0; i < n; ++i) {
        const double u = double(i) / (n - 1);
        const Point2D p = cubic.pointAt(u);
        points.append({p.x, p.y, tOffset + u * tScale});
    }
    return points;
}

DynArray<int> runs(std::initializer_list<int> lengths) {
    DynArray<int> out;
    for (int n : lengths) out.append(n);
    return out;
}

} // namespace

TEST(CurveFitter2, BuildSharesKnotsBetweenRuns) {
    DynArray<FitPoint> points;
    for (int i = 0; i < 8; ++i) points.append({double(i), 0.0, double(i)});
    CurveFitter2 fitter;
    fitter.build(runs({5, 4}), points);
    EXPECT_EQ(fitter.knotCount(), 3);
    ASSERT_EQ(fitter.segmentCount(), 2);
    EXPECT_EQ(fitter.segment(1).points[0].x, 4.0); // the fifth point
    EXPECT_EQ(fitter.segment(1).points.count(), 4);
    EXPECT_DOUBLE_EQ(fitter.segment(0).startLength, 1.0); // a quarter of the chord 0..4
    EXPECT_EQ(fitter.knot(1).flags, 1);
    // Handles of a quarter chord put the samples of a straight line slightly off their parameters.
    EXPECT_GT(fitter.totalError(), 0.0);
    fitter.fit();
    EXPECT_LT(fitter.totalError(), 1e-3);
    // A run of one point adds nothing; runs past the end are cut.
    fitter.build(runs({1, 3, 100}), points);
    EXPECT_EQ(fitter.segmentCount(), 2);
    EXPECT_EQ(fitter.segment(1).points.count(), 6);
}

TEST(CurveFitter2, FitRecoversACubic) {
    CubicSegment2 truth;
    truth.init({0, 0}, {10, 20}, {30, 20}, {40, 0});
    const DynArray<FitPoint> points = samplesOf(truth, 40, 1.0, 0.0);
    CurveFitter2 fitter;
    fitter.build(runs({40}), points);
    const double before = fitter.totalError();
    fitter.fit();
    EXPECT_LT(fitter.totalError(), before * 0.05);
    EXPECT_LT(fitter.maxDistance(), 0.2);
    DynArray<double> rms, maxima;
    fitter.segmentRmsErrors(rms);
    fitter.segmentMaxDistances(maxima);
    ASSERT_EQ(rms.count(), 1);
    EXPECT_NEAR(rms[0], fitter.totalError() / std::sqrt(40.0), 1e-12);
    EXPECT_NEAR(maxima[0], fitter.maxDistance(), 1e-12);
}

TEST(CurveFitter2, FixedKnotKeepsItsAngle) {
    CubicSegment2 truth;
    truth.init({0, 0}, {0, 10}, {10, 10}, {10, 0});
    const DynArray<FitPoint> points = samplesOf(truth, 20, 1.0, 0.0);
    CurveFitter2 fitter;
    fitter.build(runs({20}), points);
    fitter.knot(0).flags |= FitKnot::kFixedDirection;
    const double fixedAngle = fitter.knot(0).angle;
    EXPECT_EQ(fitter.parameterCount(), 3);
    fitter.optimize();
    EXPECT_EQ(fitter.knot(0).angle, fixedAngle);
    EXPECT_NE(fitter.knot(1).angle, std::atan2(0.0, 10.0));
}

TEST(CurveFitter2, NegativeLengthsAreUsedAsPositive) {
    DynArray<FitPoint> points;
    for (int i = 0; i < 4; ++i) points.append({double(i), 0.0, double(i)});
    CurveFitter2 fitter;
    fitter.build(runs({4}), points);
    DynArray<float> values;
    values.append(0.5f);
    values.append(-0.25f);
    values.append(-2.0f);
    values.append(3.0f);
    fitter.setParameters(values);
    EXPECT_FLOAT_EQ(static_cast<float>(fitter.knot(0).angle), 0.5f);
    EXPECT_EQ(fitter.segment(0).startLength, 2.0);
    EXPECT_EQ(fitter.segment(0).endLength, 3.0);
    values.setCount(1); // a short vector sets what it holds
    fitter.setParameters(values);
    EXPECT_EQ(fitter.segment(0).startLength, 2.0);
}

TEST(CurveFitter2, EqualKnotParametersGiveZeroError) {
    DynArray<FitPoint> points;
    points.append({0, 0, 1});
    points.append({5, 5, 1});
    CurveFitter2 fitter;
    fitter.build(runs({2}), points);
    EXPECT_EQ(fitter.segmentError(0), 0.0);
}

// A chain of smooth cubics sampled at their own parameters: the fit of several runs finds the knot directions
// and tangent lengths that pass through every sample, with the lengths never negative.
TEST(CurveFitter2, AChainOfSeveralRunsRecoversASmoothChainOfCubics) {
    const Point2D knots[] = {{0, 0}, {40, 10}, {70, -20}, {120, 0}};
    const double angles[] = {0.8, -0.3, 0.2, -0.6};
    const double lengths[][2] = {{15, 10}, {12, 9}, {20, 14}};
    DynArray<FitPoint> points;
    for (int s = 0; s < 3; ++s) {
        const Point2D a = knots[s], b = knots[s + 1];
        CubicSegment2 cubic;
        cubic.init(a, a + Point2D(std::cos(angles[s]), std::sin(angles[s])) * lengths[s][0],
                   b - Point2D(std::cos(angles[s + 1]), std::sin(angles[s + 1])) * lengths[s][1], b);
        DynArray<FitPoint> run = samplesOf(cubic, 31, 10.0, 10.0 * s);
        for (int i = s == 0 ? 0 : 1; i < run.count(); ++i) points.append(run[i]);
    }
    CurveFitter2 fitter;
    fitter.build(runs({31, 31, 31}), points);
    ASSERT_EQ(fitter.segmentCount(), 3);
    const double before = fitter.totalError();
    fitter.fit();
    EXPECT_LT(fitter.totalError(), before * 1e-3);
    EXPECT_LT(fitter.maxDistance(), 0.01);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(std::remainder(fitter.knot(k).angle - angles[k], 2 * M_PI), 0.0, 1e-3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_NEAR(fitter.segment(s).startLength, lengths[s][0], 1e-2);
        EXPECT_NEAR(fitter.segment(s).endLength, lengths[s][1], 1e-2);
    }
}

TEST(CurveFitter2, HostileSamplesEndTheFit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DynArray<FitPoint> points;
    for (int i = 0; i < 10; ++i) points.append({i == 4 ? nan : double(i), std::sin(i * 1.0), double(i)});
    points.append({1e300, -1e300, 11});
    CurveFitter2 fitter;
    fitter.build(runs({6, 6}), points);
    fitter.fit(); // ends within its budget, whatever it finds
    SUCCEED();
}

// The minimisation's error from the segments' sums is the error of the samples themselves, for any tangents,
// also far from the origin where the sums could lose what they add up.
TEST(CurveFitter2, MomentErrorIsTheSamplesErrorForAnyTangents) {
    DynArray<FitPoint> points;
    for (int i = 0; i < 93; ++i)
        points.append({1000.0 + i * 2.0, -500.0 + 30.0 * std::sin(i * 0.11) + 0.7 * std::sin(i * 1.3), i * 2.0});
    CurveFitter2 fitter;
    fitter.build(runs({30, 25, 40}), points);
    fitter.optimize();
    EXPECT_NEAR(fitter.momentError(), fitter.totalError(), 1e-9 * fitter.totalError());
    struct Case {
        float angles[4];
        float lengths[6];
    } cases[] = {
        {{0.0f, 0.0f, 0.0f, 0.0f}, {10, 10, 8, 8, 12, 12}},
        {{1.2f, -0.7f, 2.5f, -3.0f}, {0.5f, 40, 3, 0, 25, 1}},
        {{-0.2f, 0.4f, 0.1f, 0.3f}, {-6, 6, -20, 4, 9, -9}},
    };
    for (const Case& k : cases) {
        DynArray<float> values;
        for (float a : k.angles) values.append(a);
        for (float l : k.lengths) values.append(l);
        ASSERT_EQ(values.count(), fitter.parameterCount());
        fitter.setParameters(values);
        EXPECT_NEAR(fitter.momentError(), fitter.totalError(), 1e-9 * fitter.totalError());
    }
}
