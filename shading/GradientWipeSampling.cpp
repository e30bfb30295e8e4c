// The colour and opacity of a gradient at a point of its plane.
#include "shading/GradientWipeSampling.h"

#include <algorithm>
#include <cmath>

#include "shading/Gradient.h"

namespace {

constexpr double kSqrt3 = 1.7320508075688772;

// The position along the stops before the kind's finishing step, for a point in gradient space.
double rawValue(int type, double x, double y) {
    switch (type) {
    case Gradient::kRadial: return angleDegrees(x, y);
    case Gradient::kMirrorWrap: {
        const double a = angleDegrees(x, y);
        return a > 180.0 ? std::fabs(a - 360.0) : a;
    }
    case Gradient::kCircle: return std::sqrt(x * x + y * y);
    case Gradient::kSquare: return std::max(std::fabs(x), std::fabs(y));
    case Gradient::kTriangle: return std::max({2.0 * y, -y - kSqrt3 * x, kSqrt3 * x - y});
    default: return x;
    }
}

} // namespace

RGBAColor sampleGradientAt(const Gradient& gradient, double x, double y, bool colorWanted) {
    const int type = gradient.type;
    if (type == Gradient::kTriangle) y = -y;
    const double v = rawValue(type, x, y);
    const bool angular = type == Gradient::kRadial || type == Gradient::kMirrorWrap;
    double t = angular ? v * (1.0 / 360.0) : v;
    if (type == Gradient::kLinear)
        t = 1.0 - t;
    else if (type == Gradient::kMirrorWrap)
        t = std::fabs(t * 1.999);
    else if (type == Gradient::kTriangle)
        t *= 0.5;

    RGBAColor out;
    if (colorWanted) {
        float rgba[4];
        gradient.sampleRGBA(t, 0.0, Gradient::kEdgeRepeat, rgba);
        out.r = rgba[0], out.g = rgba[1], out.b = rgba[2], out.a = rgba[3];
    } else {
        out.a = gradient.sampleOpacity(t, 0.0, Gradient::kEdgeRepeat);
    }
    return out;
}
