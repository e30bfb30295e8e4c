#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// A Point2D read as the closed interval [x, y]. The empty interval lies above every value at its low end and
// below every value at its high end, so that extending it by one value sets both.
constexpr Point2D kEmptyRange{1e20, -1e20};

// 1 when the closed intervals meet (touching ends count), else 0.
int rangeOverlaps(const Point2D& a, const Point2D& b);

// [max of the lows, min of the highs]; disjoint intervals give low > high.
Point2D rangeIntersection(const Point2D& a, const Point2D& b);

// Sets the count to n; elements added by the call are empty intervals.
void setRangeCount(DynArray<Point2D>& ranges, int32_t n);
