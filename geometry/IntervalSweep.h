#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// Lists every overlapping pair of a set of closed intervals (Point2D read as [x, y]) after one sort, so that
// overlap searches stay near-linear. The intervals belong to the caller and must not change while the sweep
// is in use.
class IntervalSweep {
public:
    explicit IntervalSweep(const DynArray<Point2D>* intervals);

    void restart();
    // How many pairs the sweep lists, counted without listing them in O(n log n); exact when no interval is
    // empty, a close estimate otherwise.
    int64_t pairCount() const;
    // 1 with the next overlapping pair (a comes earlier in the sort by low end), 0 when all have been listed.
    int nextPair(int32_t* a, int32_t* b);

private:
    const DynArray<Point2D>* intervals_;
    DynArray<int32_t> order_;
    DynArray<int32_t> active_;
    int32_t cursor_ = 0;
    int32_t inner_ = 0;
    int32_t kept_ = 0; // active intervals kept so far in the walk for the current one
};
