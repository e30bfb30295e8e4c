// SectorAngles: bearings in degrees around a centre, as a compass reads them: 0 straight above (+y), 90 to the right.
#include "geometry/SectorAngles.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Vector2.h"

namespace {
constexpr double kOnRay = 0.001;
} // namespace

double bearingFrom(const Point2D& p, const Point2D& centre) {
    const Point2D unit = Vector2::normalized(p - centre);
    // The unit vector's y is the cosine of the angle from +y; the clamp keeps a rounding excess
    // past 1 from turning acos into NaN.
    double degrees = std::acos(std::clamp(unit.y, -1.0, 1.0)) * kDegreesPerRadian;
    if (degrees > 180.0) degrees = 180.0;
    // acos covers only 0 to 180, so points left of the centre are mirrored: due left gives 90,
    // then 270.
    if (p.x < centre.x) degrees = 360.0 - degrees;
    return degrees;
}

double normalizeAngle(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    // Adding 360 to a tiny negative such as -1e-20 rounds to exactly 360, which must wrap to 0.
    return degrees >= 360.0 ? 0.0 : degrees;
}

int angleInSector(double t, double a, double b, double span) {
    if (std::fabs(t - a) < kOnRay || std::fabs(t - b) < kOnRay) return 1;
    // Both offsets run clockwise from a, which handles sectors across 0: a = 350, b = 20, t = 10
    // give f = 30, g = 20, inside for span >= 0.
    const double f = normalizeAngle(b - a);
    const double g = normalizeAngle(t - a);
    return ((span >= 0.0 && g <= f) || (span < 0.0 && g >= f)) ? 1 : 0;
}
