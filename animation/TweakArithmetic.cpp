// The difference of two placements, as tweaks are taken out of placements.
#include "animation/TweakArithmetic.h"

#include <cmath>

#include "foundation/Transform.h"

namespace {

// Subtracts one placement from another component by component, and divides the scales only when
// every factor of the divisor is far enough from zero.
constexpr double kSmallestDivisor = 0.00001;

} // namespace

bool isDivisibleScale(const Vector3& scale) {
    // A NaN factor fails its comparison too, so it counts as not divisible.
    return std::fabs(scale.x) >= kSmallestDivisor && std::fabs(scale.y) >= kSmallestDivisor &&
           std::fabs(scale.z) >= kSmallestDivisor;
}

Transform transformDifference(const Transform& a, const Transform& b) {
    // Starting from a copy keeps a's scale when the division is skipped.
    Transform result = a;
    result.setPivot(a.pivot() - b.pivot());
    result.setTranslate(a.translate() - b.translate());
    result.setRotate(a.rotate() - b.rotate());
    const Vector3& s = b.scale();
    if (isDivisibleScale(s)) result.setScale(Vector3{a.scale().x / s.x, a.scale().y / s.y, a.scale().z / s.z});
    return result;
}
