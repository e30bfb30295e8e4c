#pragma once

#include "foundation/Point2D.h"

// A 2D box. It starts empty (minima +1e20, maxima -1e20) so that the first point extended into it sets both.
struct Bounds2 {
    static constexpr double kEmptyExtent = 1e20;

    double xmin = kEmptyExtent;
    double xmax = -kEmptyExtent;
    double ymin = kEmptyExtent;
    double ymax = -kEmptyExtent;

    void reset() { *this = Bounds2(); }
    void extendByPoint(double x, double y) {
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }
    void extendByPoint(const Point2D& p) { extendByPoint(p.x, p.y); }
};
