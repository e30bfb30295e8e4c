// Bounds3: a 3D box.
#include "foundation/Bounds3.h"

#include <algorithm>

// An empty other box changes nothing for extents within 1e20, since its reversed limits lose each
// comparison.
void Bounds3::extendByBounds(const Bounds3& other) {
    xmin = std::min(xmin, other.xmin);
    xmax = std::max(xmax, other.xmax);
    ymin = std::min(ymin, other.ymin);
    ymax = std::max(ymax, other.ymax);
    zmin = std::min(zmin, other.zmin);
    zmax = std::max(zmax, other.zmax);
}

Vector3 Bounds3::center() const {
    return {(xmin + xmax) / 2.0, (ymin + ymax) / 2.0, (zmin + zmax) / 2.0};
}

void Bounds3::corners(Vector3 out[8]) const {
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick x, y and z: i = 5 gives (xmax, ymin, zmax).
        out[i] = {(i & 1) ? xmax : xmin, (i & 2) ? ymax : ymin, (i & 4) ? zmax : zmin};
    }
}
