// Ranges: a Point2D read as the closed interval [x, y].
#include "geometry/Ranges.h"

#include <algorithm>

Point2D rangeIntersection(const Point2D& a, const Point2D& b) {
    return Point2D(std::max(a.x, b.x), std::min(a.y, b.y));
}

void setRangeCount(DynArray<Point2D>& ranges, int32_t n) {
    int32_t old = ranges.count();
    ranges.setCount(n);
    for (int32_t i = old; i < n; ++i) ranges[i] = kEmptyRange;
}
