// ContourEdgeGrid: the edges of a closed contour binned into a uniform grid.
#include "extrude/ContourEdgeGrid.h"

#include "extrude/OutlineProximity.h"

#include <algorithm>
#include <cmath>

ContourEdgeGrid::ContourEdgeGrid(const DynArray<Point2D>& contour, double distance)
    : contour_(contour), distance_(distance) {
    const int n = contour.count();
    if (n == 0 || !(distance > 0)) return;
    double x1 = contour[0].x, y1 = contour[0].y;
    x0_ = x1, y0_ = y1;
    for (int i = 1; i < n; ++i) {
        x0_ = std::min(x0_, contour[i].x), x1 = std::max(x1, contour[i].x);
        y0_ = std::min(y0_, contour[i].y), y1 = std::max(y1, contour[i].y);
    }
    x0_ -= distance, y0_ -= distance, x1 += distance, y1 += distance;
    // About as many cells as edges, never smaller than the distance (a near edge is then at most one cell away
    // from the cells its grown box covers).
    const double width = x1 - x0_, height = y1 - y0_;
    if (std::isfinite(width) && std::isfinite(height)) {
        const double extent = std::max(width, height);
        cell_ = std::max(distance, extent / (std::sqrt(static_cast<double>(n)) + 1.0));
        columns_ = std::max(1, static_cast<int>(width / cell_) + 1);
        rows_ = std::max(1, static_cast<int>(height / cell_) + 1);
    } else {
        // A contour reaching past the doubles' range (or holding a point that is not a number) has no cells to
        // measure: one cell holds every edge, so the answers are the plain walk's over all of them.
        cell_ = INFINITY;
        columns_ = rows_ = 1;
    }
    const int cells = columns_ * rows_;
    DynArray<int> counts;
    for (int pass = 0; pass < 2; ++pass) {
        counts.setCount(0);
        for (int c = 0; c <= cells; ++c) counts.append(0);
        for (int i = 0; i < n; ++i) {
            const Point2D& a = contour[i];
            const Point2D& b = contour[i + 1 == n ? 0 : i + 1];
            const int cx0 = cellOf(std::min(a.x, b.x) - distance, x0_, columns_);
            const int cx1 = cellOf(std::max(a.x, b.x) + distance, x0_, columns_);
            const int cy0 = cellOf(std::min(a.y, b.y) - distance, y0_, rows_);
            const int cy1 = cellOf(std::max(a.y, b.y) + distance, y0_, rows_);
            for (int cy = cy0; cy <= cy1; ++cy) {
                for (int cx = cx0; cx <= cx1; ++cx) {
                    const int cell = cy * columns_ + cx;
                    if (pass == 1) edges_[start_[cell] + counts[cell]] = i;
                    ++counts[cell];
                }
            }
        }
        if (pass == 0) {
            start_.setCount(0);
            int total = 0;
            for (int c = 0; c < cells; ++c) start_.append(total), total += counts[c];
            start_.append(total);
            edges_.setCount(total);
        }
    }
}

int ContourEdgeGrid::cellOf(double value, double origin, int count) const {
    // Below 0 the answer is the first cell whatever the floor, and from 0 on truncating is the floor.
    const double index = (value - origin) / cell_;
    if (!(index >= 0)) return 0;
    return index >= count ? count - 1 : static_cast<int>(index);
}

bool ContourEdgeGrid::findNearEdge(const Point2D& point, int* edge) const {
    if (start_.count() == 0) return false;
    if (point.x < x0_ || point.y < y0_ || point.x > x0_ + columns_ * cell_ || point.y > y0_ + rows_ * cell_)
        return false;
    const int cell = cellOf(point.y, y0_, rows_) * columns_ + cellOf(point.x, x0_, columns_);
    for (int k = start_[cell]; k < start_[cell + 1]; ++k) {
        if (outlineproximity::isNearEdge(edges_[k], contour_, point, distance_)) {
            if (edge) *edge = edges_[k];
            return true;
        }
    }
    return false;
}
