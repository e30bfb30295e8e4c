// Angle arithmetic of the dials.
#include "toolkit/ovDialAngles.h"

#include <cmath>

namespace ovDial {

double wrapAngle(double a) {
    if (!std::isfinite(a)) return 0.0;
    // fmod keeps the sign of the angle: -390 gives -30, which then becomes 330.
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

double shortestTurn(double from, double to) {
    double turn = to - from;
    // One correction is enough while both angles lie within 0 to 360: from 350 to 10 gives -340,
    // then 20.
    if (turn > 180.0) turn -= 360.0;
    if (turn < -180.0) turn += 360.0;
    return turn;
}

double pointerAngle(int x, int y, int centreX, int centreY) {
    const double dx = x - centreX, dy = centreY - y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 0.0;
    const double up = std::acos(std::fmax(-1.0, std::fmin(1.0, dy / length))) * kDegreesPerRadian;
    return x < centreX ? 360.0 - up : up;
}

double snapToQuarter(double angle) {
    // Keeps the conversion to int in range; NaN fails the comparison too and comes back unchanged.
    if (!(std::fabs(angle) < 2e9)) return angle;
    const int whole = static_cast<int>(angle);
    const int rest = whole % 90;
    const int quarter = whole / 90 * 90;
    if (angle >= 0.0) {
        // 94.9 leaves a rest of 4 and becomes 90; 86 also becomes 90, while 85.9 stays.
        if (rest <= 4) return quarter;
        if (rest > 85) return quarter + 90;
    } else {
        if (rest >= -4) return quarter;
        if (rest <= -86) return quarter - 90;
    }
    return angle;
}

} // namespace ovDial
