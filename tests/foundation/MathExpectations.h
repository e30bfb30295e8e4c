/*
 * Compares vectors and matrices element by element with non-fatal gtest checks, so one call
 * reports every element that is out of tolerance and the calling test still carries on.
 */
#pragma once

#include <gtest/gtest.h>

#include "foundation/Matrix4.h"

// Element-wise comparisons shared by the math tests.
inline void expectVectorNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectMatrixNear(const Matrix4& a, const Matrix4& b, double tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "element " << r << "," << c;
}
