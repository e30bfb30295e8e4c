// FontMatrix: a font matrix other than the usual 0.001 scale, applied to every coordinate delta of a charstring.
#include "text/FontMatrix.h"

#include <algorithm>
#include <cmath>

namespace orvalis {

namespace {
int32_t truncateToInt(double value) {
    if (!(value == value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

void FontMatrix::apply(int32_t& dx, int32_t& dy) const {
    if (!active) return;
    double x = dx;
    double y = dy;
    dx = truncateToInt(1000.0 * (double(a) * x + double(c) * y + double(e)));
    dy = truncateToInt(1000.0 * (double(b) * x + double(d) * y + double(f)));
}

} // namespace orvalis
