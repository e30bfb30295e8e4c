#include "geometry/PointGrid.h"

#include <cmath>

namespace {
// Truncation toward zero, clamped to lo..hi; the clamp runs in double so far-off coordinates cannot
// overflow the integer conversion.
int32_t clampedCell(double v, int32_t lo, int32_t hi) {
    double t = std::trunc(v);
    if (!(t >= lo)) return lo;  // NaN lands here too
    if (t > hi) return hi;
    return static_cast<int32_t>(t);
}

double cellScale(int32_t cells, double lo, double hi) { return hi > lo ? (cells - 0.001) / (hi - lo) : 0.0; }
}  // namespace

void PointGrid::init() {
    cellsX_ = 1;
    cellsY_ = 1;
    minX_ = minY_ = 1e20;
    maxX_ = maxY_ = -1e20;
    scaleX_ = scaleY_ = 0.0;
    items_.setCount(0);
    cells_.setCount(0);
}

int32_t PointGrid::column(double x) const { return clampedCell(scaleX_ * (x - minX_), 0, cellsX_ - 1); }
int32_t PointGrid::row(double y) const { return clampedCell(scaleY_ * (y - minY_), 0, cellsY_ - 1); }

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

    cells_.setCount(cellsX_ * cellsY_);
    for (int32_t c = 0; c < cells_.count(); ++c) cells_[c] = Cell();
    DynArray<int32_t> cellOf;
    cellOf.setCount(n);
    for (int32_t i = 0; i < n; ++i) {
        cellOf[i] = column(points[i].x) + row(points[i].y) * cellsX_;
        ++cells_[cellOf[i]].count;
    }
    int32_t start = 0;
    for (int32_t c = 0; c < cells_.count(); ++c) {
        if (cells_[c].count == 0) continue;
        cells_[c].first = start;
        start += cells_[c].count;
    }
    items_.setCount(n);
    DynArray<int32_t> filled;
    filled.setCount(cells_.count());
    for (int32_t c = 0; c < filled.count(); ++c) filled[c] = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t c = cellOf[i];
        items_[cells_[c].first + filled[c]++] = i;
    }
    return 0;
}

int PointGrid::query(double minX, double maxX, double minY, double maxY, DynArray<int32_t>& out) const {
    out.setCount(0);
    if (cells_.count() == 0) return -1;
    int32_t c0 = column(minX);
    int32_t c1 = clampedCell(scaleX_ * (maxX - minX_), c0, cellsX_ - 1);
    int32_t r0 = row(minY);
    int32_t r1 = clampedCell(scaleY_ * (maxY - minY_), r0, cellsY_ - 1);
    for (int32_t r = r0; r <= r1; ++r) {
        for (int32_t c = c0; c <= c1; ++c) {
            const Cell& cell = cells_[c + r * cellsX_];
            for (int32_t k = 0; k < cell.count; ++k) out.append(items_[cell.first + k]);
        }
    }
    return 0;
}
