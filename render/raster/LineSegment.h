#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// A thick screen-space line with semicircular end caps, as wireframe and hidden-line materials draw their
// edges: a unit direction, its normal (the direction turned by +90 degrees), an origin, a length and a
// half-width, all in samples.
struct LineSegment {
    double dx = 0, dy = 0;
    double nx = 0, ny = 0;
    double ox = 0, oy = 0;
    double length = 0;
    double halfWidth = 0;

    // The segment from a to b; false (and nothing made) when they coincide.
    static bool between(const Point2D& a, const Point2D& b, double halfWidth, LineSegment& out);

    bool contains(double x, double y) const;
    // Whether every point lies beyond one side or one end of the segment's rectangle.
    bool excludesPolygon(const DynArray<Point2D>& points) const;
};
