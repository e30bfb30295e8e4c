// Tests of SimplexMinimizer: one parameter reflects past the best vertex; reaches the minimum of a quadratic.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/SimplexMinimizer.h"

namespace {

// Runs the minimizer on functions whose lowest points are known and checks where it stops and why.
// Each objective gets an untyped context pointer and the current parameters; only quadratic uses
// the context, to count its calls. A test constructs a minimizer from a start point and one step
// size per parameter, calls run with a tolerance and a step limit, and then reads bestVertex.
// These helpers build the parameter lists and supply the objectives.
DynArray<float> floats(std::initializer_list<float> values) {
    DynArray<float> out;
    for (float v : values) out.append(v);
    return out;
}

float shiftedSquare(void*, const DynArray<float>& p) {
    return (p[0] - 3.0f) * (p[0] - 3.0f);
}

// The context must point to an int. The lowest value is 7 at (1.5, -2, 0), so the test covers a
// minimum away from zero and parameters with different curvature.
float quadratic(void* context, const DynArray<float>& p) {
    ++*static_cast<int*>(context);
    return 2.0f * (p[0] - 1.5f) * (p[0] - 1.5f) + (p[1] + 2.0f) * (p[1] + 2.0f) + 0.5f * p[2] * p[2] + 7.0f;
}

float rosenbrock(void*, const DynArray<float>& p) {
    float a = 1.0f - p[0], b = p[1] - p[0] * p[0];
    return a * a + 100.0f * b * b;
}

float zero(void*, const DynArray<float>&) {
    return 0.0f;
}

// Zero at a point that float parameters cannot hit exactly, so the best values stall at rounding size.
float squareAtOddPoint(void*, const DynArray<float>& p) {
    float dx = p[0] - 0.3f, dy = p[1] - 0.7f;
    return dx * dx + dy * dy;
}

TEST(SimplexMinimizer, OneParameterReflectsPastTheBestVertex) {
    // The start of 0 with a step of 1 lies well short of the minimum at 3, so the simplex has to
    // travel and not merely shrink.
    SimplexMinimizer m(nullptr, shiftedSquare, floats({0}), floats({1}));
    m.run(1e-6f, 1000, nullptr);
    EXPECT_NEAR(m.bestVertex().parameters[0], 3.0f, 1e-3f);
}

TEST(SimplexMinimizer, ReachesTheMinimumOfAQuadratic) {
    int evaluations = 0;
    SimplexMinimizer m(&evaluations, quadratic, floats({0, 0, 0}), floats({1, 1, 1}));
    // Three parameters need a simplex of four vertices, and the constructor has already evaluated
    // each one once before run is called.
    EXPECT_EQ(evaluations, 4);
    int steps = m.run(1e-7f, 20000, nullptr);
    EXPECT_GT(steps, 0);
    // Fewer steps than the limit shows that the tolerance ended the run.
    EXPECT_LT(steps, 20000);
    const SimplexVertex& best = m.bestVertex();
    EXPECT_NEAR(best.parameters[0], 1.5f, 2e-3f);
    EXPECT_NEAR(best.parameters[1], -2.0f, 2e-3f);
    EXPECT_NEAR(best.parameters[2], 0.0f, 5e-3f);
    EXPECT_NEAR(best.value, 7.0f, 1e-5f);
}

TEST(SimplexMinimizer, ReachesTheMinimumOfRosenbrock) {
    SimplexMinimizer m(nullptr, rosenbrock, floats({-1.2f, 1.0f}), floats({0.5f, 0.5f}));
    m.run(1e-9f, 20000, nullptr);
    const SimplexVertex& best = m.bestVertex();
    EXPECT_NEAR(best.parameters[0], 1.0f, 1e-2f);
    EXPECT_NEAR(best.parameters[1], 1.0f, 2e-2f);
    EXPECT_LT(best.value, 1e-4f);
}

TEST(SimplexMinimizer, RunLimitsAndDefaults) {
    SimplexMinimizer flat(nullptr, zero, floats({1, 2}), floats({1, 1}));
    // With every value 0, the relative spread becomes 0 / 0, which is NaN.
    EXPECT_TRUE(std::isnan(flat.spread()));
    EXPECT_EQ(flat.run(1e-6f, 100, nullptr), 0); // no number ends the run at once

    SimplexMinimizer a(nullptr, rosenbrock, floats({-1.2f, 1.0f}), floats({0.5f, 0.5f}));
    EXPECT_EQ(a.run(1e-6f, 0, nullptr), 0);
    SimplexMinimizer b(nullptr, rosenbrock, floats({-1.2f, 1.0f}), floats({0.5f, 0.5f}));
    SimplexCoefficients defaults;
    // Null coefficients must behave as default ones, down to equal floats. Since a already had a
    // run with a limit of 0, this also shows that such a run leaves the simplex untouched.
    EXPECT_EQ(a.run(1e-9f, 300, nullptr), b.run(1e-9f, 300, &defaults));
    for (int j = 0; j < 2; ++j) EXPECT_EQ(a.bestVertex().parameters[j], b.bestVertex().parameters[j]);
}

} // namespace

TEST(SimplexMinimizer, AMinimumOfExactlyZeroEndsTheRunLongBeforeTheStepLimit) {
    // The relative spread of values shrinking towards 0 stays near 2; only an absolute floor ends such a run.
    SimplexMinimizer m(nullptr, squareAtOddPoint, floats({0.9f, -0.4f}), floats({0.5f, 0.5f}));
    int steps = m.run(1e-6f, 50000, nullptr);
    EXPECT_LT(steps, 2000);
    EXPECT_NEAR(m.bestVertex().parameters[0], 0.3f, 1e-4f);
    EXPECT_NEAR(m.bestVertex().parameters[1], 0.7f, 1e-4f);
}
