// Outlines for the drawing tests: one shape of straight segments.
#pragma once

#include <initializer_list>

#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"

namespace glview {

// One shape through the points; a closed one returns to its first point.
inline InputProfile2 outlineThrough(std::initializer_list<Point2D> points, bool closed) {
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : points) curve.points.append(CurvePoint(p));
    if (closed) curve.points.append(CurvePoint(*points.begin()));
    CompositeCurve2 shape;
    shape.curves.append(curve);
    shape.detectClosedCurves();
    InputProfile2 outline;
    outline.shapes.append(shape);
    return outline;
}

} // namespace glview
