// The units of the output size (pixels, points, inches, millimetres) and the conversions between them.
#include "render/ResolutionUnits.h"

namespace {

bool isUnit(int unit) {
    return unit >= 0 && unit <= 3;
}

double pixelsPerUnit(int unit, double dpi) {
    switch (unit) {
    case 1: return dpi / 72.0;
    case 2: return dpi;
    case 3: return dpi / 25.4;
    default: return 1.0;
    }
}

} // namespace

void convertResolutionUnits(int fromUnit, int toUnit, double dpi, double& width, double& height, double& widthPixels,
                            double& heightPixels) {
    const bool known = isUnit(fromUnit) && isUnit(toUnit);
    const double toPixels = known ? pixelsPerUnit(fromUnit, dpi) : 1.0;
    widthPixels = width * toPixels;
    heightPixels = height * toPixels;
    if (fromUnit == toUnit) return;
    // Through pixels: the factor from one unit to the other is (pixels per unit of the first) / (pixels per
    // unit of the second), which gives every entry of the table (points to inches 1/72, and so on).
    const double factor = known ? toPixels / pixelsPerUnit(toUnit, dpi) : 1.0;
    width *= factor;
    height *= factor;
    if (width < 1.0) width = 1.0;
    if (height < 1.0) height = 1.0;
}
