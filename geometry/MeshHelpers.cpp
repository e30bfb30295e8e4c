// MeshHelpers: small helpers shared by the mesh databases.
#include "geometry/MeshHelpers.h"

#include "foundation/Angles.h"
#include "foundation/Bounds3.h"

#include <cmath>

void normalizeVec3f(float out[3], const float in[3], float* lengthOut) {
    const float lengthSquared = in[0] * in[0] + in[1] * in[1] + in[2] * in[2];
    const float length = lengthSquared > 0 ? std::sqrt(lengthSquared) : 0.0f;
    if (lengthOut) *lengthOut = length;
    if (length != 0) {
        const float scale = 1.0f / length;
        out[0] = in[0] * scale;
        out[1] = in[1] * scale;
        out[2] = in[2] * scale;
    } else {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
}

namespace {

bool flatAxis(double low, double high) {
    return high <= low || std::fabs(high - low) < 0.0001;
}

} // namespace

int isFlat(const Bounds3& bounds) {
    const int flatAxes =
        flatAxis(bounds.xmin, bounds.xmax) + flatAxis(bounds.ymin, bounds.ymax) + flatAxis(bounds.zmin, bounds.zmax);
    return flatAxes >= 2 ? 1 : 0;
}

double creaseLimit(double angleDegrees) {
    // The historical degree factor, kept so that faces at exactly 90 degrees fall on the same side as ever.
    if (angleDegrees < 0) angleDegrees = 89.9;
    return std::cos(angleDegrees * kRadiansPerDegree);
}
