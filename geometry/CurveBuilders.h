#pragma once

// Small builders of points and curves shared by the generators and the editing operations.

#include "geometry/Curve2.h"

#include <cmath>

namespace curvebuild {

// Editing treats two positions as one point when both coordinates agree within 1e-6.
inline bool coincident(const CurvePoint& a, const CurvePoint& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// A copy of the point with another role.
inline CurvePoint withType(const CurvePoint& p, int16_t type) {
    CurvePoint copy = p;
    copy.pType = type;
    return copy;
}

// A new point with the default attributes and the given role.
inline CurvePoint freshPoint(const Point2D& p, int16_t type) {
    CurvePoint point(p);
    point.pType = type;
    return point;
}

inline Curve2 bezierOf(const CurvePoint& a, const CurvePoint& b, const CurvePoint& c, const CurvePoint& d) {
    Curve2 curve;
    curve.type = Curve2::Bezier;
    curve.points.append(a);
    curve.points.append(b);
    curve.points.append(c);
    curve.points.append(d);
    return curve;
}

} // namespace curvebuild
