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
    // Written as unconditional stores of the same choices, so that a box in memory grows without a branch per
    // side: a coordinate that is not a number still leaves the box as it is.
    void extendByPoint(double x, double y) {
        xmin = x < xmin ? x : xmin;
        xmax = x > xmax ? x : xmax;
        ymin = y < ymin ? y : ymin;
        ymax = y > ymax ? y : ymax;
    }
    void extendByPoint(const Point2D& p) { extendByPoint(p.x, p.y); }
};
