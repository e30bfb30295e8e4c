// Outlines for the drawing tests: one shape of straight segments.
#pragma once

#include <vector>

#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"

namespace glview {

// One shape through the points; a closed one returns to its first point.
inline InputProfile2 outlineThrough(const std::vector<Point2D>& points, bool closed) {
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : points) curve.points.append(CurvePoint(p));
    if (closed && !points.empty()) curve.points.append(CurvePoint(points.front()));
    CompositeCurve2 shape;
    shape.curves.append(curve);
    shape.detectClosedCurves();
    InputProfile2 outline;
    outline.shapes.append(shape);
    return outline;
}

} // namespace glview
