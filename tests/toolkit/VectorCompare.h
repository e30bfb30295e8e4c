// Exact comparison and printing of vectors in the toolkit's tests.
#pragma once

#include <ostream>

#include "foundation/Vector3.h"

inline bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline void PrintTo(const Vector3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
