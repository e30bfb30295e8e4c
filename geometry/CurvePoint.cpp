// CurvePoint: one point of an outline: an anchor the curve passes through or a control handle.
#include "geometry/CurvePoint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Point numbers are written with six significant digits ("%g"), so a value and the value read back from its
// line are the same point: they compare equal when they write the same.
bool sameWritten(double a, double b) {
    if (a == b) return true;
    char first[32], second[32];
    std::snprintf(first, sizeof first, "%g", a);
    std::snprintf(second, sizeof second, "%g", b);
    return std::strcmp(first, second) == 0;
}

} // namespace

bool CurvePoint::nearlyEquals(const CurvePoint& other) const {
    return std::fabs(x - other.x) < 0.01 && std::fabs(y - other.y) < 0.01 && pType == other.pType &&
           selected == other.selected && pCornerType == other.pCornerType &&
           sameWritten(pCornerRadius, other.pCornerRadius) && sameWritten(pPointTightness, other.pPointTightness);
}
