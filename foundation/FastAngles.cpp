// The quick arctangent and the table arcsine of texture mapping and shading.
#include "foundation/FastAngles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using ArcSineTable = std::array<double, 1001>;

const ArcSineTable& arcSineTable() {
    // A function-local static is initialised exactly once even when the first calls race.
    static const ArcSineTable table = [] {
        ArcSineTable t{};
        for (int i = 0; i <= 1000; ++i) t[i] = std::asin(i * 0.001);
        return t;
    }();
    return table;
}

} // namespace

double fastAtan2(double y, double x) {
    // The two constants are the single-precision quarter and three-quarter turns the mappings were made with.
    constexpr double kQuarter = 0.785398175;
    constexpr double kThreeQuarters = 2.356194525;
    const double d = std::fabs(y) + 1e-10;
    double angle;
    if (x >= 0.0) {
        angle = kQuarter - kQuarter * ((x - d) / (x + d));
    } else {
        const float ratio = static_cast<float>((x + d) / (d - x));
        angle = kThreeQuarters - kQuarter * ratio;
    }
    return y < 0.0 ? -angle : angle;
}

double fastArcSine(double x) {
    const ArcSineTable& table = arcSineTable();
    if (x == 0.0) return 0.0;
    if (std::isnan(x)) return 0.0;
    const double magnitude = std::min(std::fabs(x), 1.0);
    const int i = static_cast<int>(magnitude * 1000.0);
    double result;
    if (i >= 1000) {
        result = 1.57079635;
    } else {
        const double f = magnitude * 1000.0 - i;
        result = table[i] * (1.0 - f) + table[i + 1] * f;
    }
    return x < 0.0 ? -result : result;
}
