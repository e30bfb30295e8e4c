#include "geometry/CurvePoint.h"

#include "foundation/Point2D.h"

#include <cmath>

CurvePoint::CurvePoint(const Point2D& p) : x(p.x), y(p.y) {}

bool CurvePoint::nearlyEquals(const CurvePoint& other) const
{
    return std::fabs(x - other.x) < 0.01 && std::fabs(y - other.y) < 0.01 && pType == other.pType &&
           selected == other.selected && pCornerType == other.pCornerType &&
           pCornerRadius == other.pCornerRadius && pPointTightness == other.pPointTightness;
}

Point2D CurvePoint::position() const
{
    return Point2D{x, y};
}

void CurvePoint::setPosition(const Point2D& p)
{
    x = p.x;
    y = p.y;
}
