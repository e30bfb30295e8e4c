#pragma once

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

// Matrix builders shared by the warp styles. Every rotation of a warp turns about one axis, and the per-vertex
// deformations are products of a turn between two moves: these are built here in one step, with the values
// the general Euler rotation gives for one axis (cos and sin of the angle, the other entries exact), so that the
// per-vertex loops build no temporary matrices.
namespace warpframe {

// The unit vector of axis 1 (X), 2 (Y) or 3 (Z).
inline Vector3 unitAxis(int axis) {
    return Vector3(axis == 1 ? 1 : 0, axis == 2 ? 1 : 0, axis == 3 ? 1 : 0);
}

inline Matrix4 translation(const Vector3& v) {
    Matrix4 T;
    T.makeTranslation(v);
    return T;
}

// out = Translate(before) * Rot(degrees about axis 1, 2 or 3) * Translate(after).
inline void setTurnBetween(Matrix4& out, int axis, double degrees, const Vector3& before, const Vector3& after) {
    const double angle = degrees * kDegreesToRadians;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rows of the rotation for points as row vectors, right-handed.
    double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int i = axis % 3, j = (axis + 1) % 3; // the two coordinates that turn: (y, z), (z, x) or (x, y)
    r[i][i] = c;
    r[i][j] = s;
    r[j][i] = -s;
    r[j][j] = c;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) out.m[row][col] = r[row][col];
        out.m[row][3] = 0.0;
    }
    for (int col = 0; col < 3; ++col)
        out.m[3][col] = before.x * r[0][col] + before.y * r[1][col] + before.z * r[2][col] + after[col];
    out.m[3][3] = 1.0;
}

inline Matrix4 rotationAbout(int axis, double degrees) {
    Matrix4 R;
    setTurnBetween(R, axis, degrees, Vector3(), Vector3());
    return R;
}

} // namespace warpframe
