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
    // Calls visit(point number) for the points query would list, in the same order, without building the
    // list: searches that run once per step of a walk need not copy their candidates. Answers how many points
    // were visited.
    template <class Visit>
    int32_t forEachNear(double minX, double maxX, double minY, double maxY, Visit visit) const;
    // The same points as runs of positions in visitOrder(): visitRun(begin, end) for each row the rectangle
    // touches, so that a caller can keep its own data in that order and walk it without the indirection.
    template <class VisitRun>
    int32_t forEachRunNear(double minX, double maxX, double minY, double maxY, VisitRun visitRun) const;

    // The point numbers in the order the queries visit them (by cell, row by row, then by point number).
    const DynArray<int32_t>& visitOrder() const { return items_; }

    int32_t cellsX() const { return cellsX_; }
    int32_t cellsY() const { return cellsY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

private:
    // Truncation toward zero, clamped to lo..hi (0 <= lo <= hi). The range is checked in double first, so
    // far-off coordinates cannot overflow the integer conversion, which then truncates as std::trunc would
    // without a library call on every query.
    static int32_t clampedCell(double v, int32_t lo, int32_t hi) {
        if (!(v > -1.0)) return lo; // NaN lands here too
        if (v >= hi + 1.0) return hi;
        const int32_t t = static_cast<int32_t>(v);
        return t < lo ? lo : t;
    }
    int32_t column(double x) const { return clampedCell(scaleX_ * (x - minX_), 0, cellsX_ - 1); }
    int32_t row(double y) const { return clampedCell(scaleY_ * (y - minY_), 0, cellsY_ - 1); }
    // The cells a rectangle touches: columns c0..c1 and rows r0..r1; false when the grid was never built.
    // Inline, as every query of the decomposition starts here.
    bool cellRange(double minX, double maxX, double minY, double maxY, int32_t* c0, int32_t* c1, int32_t* r0,
                   int32_t* r1) const {
        if (cellStart_.count() == 0) return false;
        *c0 = column(minX);
        *c1 = clampedCell(scaleX_ * (maxX - minX_), *c0, cellsX_ - 1);
        *r0 = row(minY);
        *r1 = clampedCell(scaleY_ * (maxY - minY_), *r0, cellsY_ - 1);
        return true;
    }

    int32_t cellsX_ = 1;
    int32_t cellsY_ = 1;
    double minX_ = 1e20, maxX_ = -1e20, minY_ = 1e20, maxY_ = -1e20;
    double scaleX_ = 0.0, scaleY_ = 0.0;
    DynArray<int32_t> items_;     // point numbers, sorted by cell
    DynArray<int32_t> cellStart_; // where each cell's points start in items_, and the end as the last entry
    DynArray<int32_t> cellOf_;    // working array of build, kept so that a rebuild does not allocate it again
};

template <class VisitRun>
int32_t PointGrid::forEachRunNear(double minX, double maxX, double minY, double maxY, VisitRun visitRun) const {
    int32_t c0, c1, r0, r1;
    if (!cellRange(minX, maxX, minY, maxY, &c0, &c1, &r0, &r1)) return 0;
    int32_t visited = 0;
    // The touched cells of one row hold one run of items_, walked without looking at the cells one by one.
    for (int32_t r = r0; r <= r1; ++r) {
        const int32_t begin = cellStart_[c0 + r * cellsX_], end = cellStart_[c1 + 1 + r * cellsX_];
        visitRun(begin, end);
        visited += end - begin;
    }
    return visited;
}

template <class Visit>
int32_t PointGrid::forEachNear(double minX, double maxX, double minY, double maxY, Visit visit) const {
    return forEachRunNear(minX, maxX, minY, maxY, [this, &visit](int32_t begin, int32_t end) {
        for (int32_t k = begin; k < end; ++k) visit(items_[k]);
    });
}
