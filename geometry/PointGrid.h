#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// A uniform grid of buckets over a point set. A rectangle query lists the points of every cell it touches,
// which may include points outside the rectangle: callers test what they get.
class PointGrid {
public:
    PointGrid() = default;
    PointGrid(const DynArray<Point2D>& points, int32_t cellsX, int32_t cellsY) { build(points, cellsX, cellsY); }

    // Back to empty bounds and no cells.
    void init();
    int build(const DynArray<Point2D>& points, int32_t cellsX, int32_t cellsY);
    // 0 with the point numbers in out; -1 when the grid was never built.
    int query(double minX, double maxX, double minY, double maxY, DynArray<int32_t>& out) const;

    int32_t cellsX() const { return cellsX_; }
    int32_t cellsY() const { return cellsY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

private:
    struct Cell {
        int32_t count = 0;
        int32_t first = -1;  // start of the cell's run in items_, -1 for an empty cell
    };
    int32_t column(double x) const;
    int32_t row(double y) const;

    int32_t cellsX_ = 1;
    int32_t cellsY_ = 1;
    double minX_ = 1e20, maxX_ = -1e20, minY_ = 1e20, maxY_ = -1e20;
    double scaleX_ = 0.0, scaleY_ = 0.0;
    DynArray<int32_t> items_;
    DynArray<Cell> cells_;
};
