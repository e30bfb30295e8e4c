// PointGrid: a uniform grid of buckets over a point set.
#include "geometry/PointGrid.h"

namespace {
double cellScale(int32_t cells, double lo, double hi) {
    return hi > lo ? (cells - 0.001) / (hi - lo) : 0.0;
}
} // namespace

void PointGrid::init() {
    cellsX_ = 1;
    cellsY_ = 1;
    minX_ = minY_ = 1e20;
    maxX_ = maxY_ = -1e20;
    scaleX_ = scaleY_ = 0.0;
    items_.setCount(0);
    cellStart_.setCount(0);
}

int PointGrid::build(const DynArray<Point2D>& points, int32_t cellsX, int32_t cellsY) {
    init();
    cellsX_ = cellsX < 1 ? 1 : cellsX;
    cellsY_ = cellsY < 1 ? 1 : cellsY;
    int32_t n = points.count();
    for (int32_t i = 0; i < n; ++i) {
        const Point2D& p = points[i];
        if (p.x < minX_) minX_ = p.x;
        if (p.x > maxX_) maxX_ = p.x;
        if (p.y < minY_) minY_ = p.y;
        if (p.y > maxY_) maxY_ = p.y;
    }
    scaleX_ = cellScale(cellsX_, minX_, maxX_);
    scaleY_ = cellScale(cellsY_, minY_, maxY_);

    // A counting sort by cell: the points of cell c are items_[cellStart_[c] .. cellStart_[c + 1] - 1], in
    // point order, and the cells of a row follow one another. Each cell's count is summed into its end, and
    // the points are then placed from the last one down, which leaves every entry at its cell's start.
    const int32_t cells = cellsX_ * cellsY_;
    cellStart_.setCount(cells + 1);
    for (int32_t c = 0; c <= cells; ++c) cellStart_[c] = 0;
    DynArray<int32_t>& cellOf = cellOf_;
    cellOf.setCount(n);
    for (int32_t i = 0; i < n; ++i) {
        cellOf[i] = column(points[i].x) + row(points[i].y) * cellsX_;
        ++cellStart_[cellOf[i]];
    }
    for (int32_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    items_.setCount(n);
    for (int32_t i = n - 1; i >= 0; --i) items_[--cellStart_[cellOf[i]]] = i;
    return 0;
}

int PointGrid::query(double minX, double maxX, double minY, double maxY, DynArray<int32_t>& out) const {
    out.setCount(0);
    if (cellStart_.count() == 0) return -1;
    forEachNear(minX, maxX, minY, maxY, [&out](int32_t item) { out.append(item); });
    return 0;
}
