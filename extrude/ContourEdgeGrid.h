#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// The edges of a closed contour binned into a uniform grid, so that asking which edge a point lies closer than
// a fixed distance to costs the edges near the point rather than all of them. Answers are those of
// outlineproximity::findNearEdge: the first such edge in index order.
class ContourEdgeGrid {
public:
    ContourEdgeGrid(const DynArray<Point2D>& contour, double distance);

    bool findNearEdge(const Point2D& point, int* edge) const;

private:
    int cellOf(double value, double origin, int count) const;

    const DynArray<Point2D>& contour_;
    double distance_;
    double x0_ = 0, y0_ = 0, cell_ = 1;
    int columns_ = 0, rows_ = 0;
    DynArray<int> start_; // per cell, the first entry in edges_ (one more for the end)
    DynArray<int> edges_; // edge numbers per cell, ascending
};
