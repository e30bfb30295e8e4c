#include "geometry/CurvePoint.h"

#include <cmath>

bool CurvePoint::nearlyEquals(const CurvePoint& other) const
{
    return std::fabs(x - other.x) < 0.01 && std::fabs(y - other.y) < 0.01 && pType == other.pType &&
           selected == other.selected && pCornerType == other.pCornerType &&
           pCornerRadius == other.pCornerRadius && pPointTightness == other.pPointTightness;
}
