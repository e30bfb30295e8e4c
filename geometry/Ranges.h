#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// A Point2D read as the closed interval [x, y]. The empty interval lies above every value at its low end and
// below every value at its high end, so that extending it by one value sets both.
constexpr Point2D kEmptyRange{1e20, -1e20};

// 1 when the closed intervals meet (touching ends count), else 0. Inline: the sweeps ask it for every pair.
inline int rangeOverlaps(const Point2D& a, const Point2D& b) {
    auto within = [](double v, const Point2D& r) { return v >= r.x && v <= r.y; };
    return (within(a.x, b) || within(a.y, b) || within(b.x, a) || within(b.y, a)) ? 1 : 0;
}

// [max of the lows, min of the highs]; disjoint intervals give low > high.
Point2D rangeIntersection(const Point2D& a, const Point2D& b);

// Sets the count to n; elements added by the call are empty intervals.
void setRangeCount(DynArray<Point2D>& ranges, int32_t n);
