#pragma once

#include <cmath>

// A 3D point or direction in single precision, as meshes store their positions.
struct Vector3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // True when every coordinate differs by less than 1e-6, the difference taken in single precision.
    bool nearlyEquals(const Vector3f& other) const {
        return std::fabs(x - other.x) < 1e-6f && std::fabs(y - other.y) < 1e-6f && std::fabs(z - other.z) < 1e-6f;
    }
};
