// ovPoint: an integer point of the toolkit.
#include "toolkit/ovPoint.h"

#include <cmath>

double distance3D(const double a[3], const double b[3]) {
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    const double squared = dx * dx + dy * dy + dz * dz;
    return squared > 0.0 ? std::sqrt(squared) : 0.0;
}
