// IntervalSweep: lists every overlapping pair of a set of closed intervals (Point2D read as [x, y]) after one sort.
#include "geometry/IntervalSweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/Ranges.h"

IntervalSweep::IntervalSweep(const DynArray<Point2D>* intervals) : intervals_(intervals) {
    const int32_t n = intervals->count();
    // The low ends are sorted beside their numbers rather than looked up through the numbers at every
    // comparison. A stable sort keeps equal lows in index order, so the pairs come out the same on every run.
    struct Low {
        double x;
        int32_t index;
    };
    DynArray<Low> lows;
    lows.setCount(n);
    for (int32_t i = 0; i < n; ++i) lows[i] = Low{(*intervals)[i].x, i};
    std::stable_sort(lows.begin(), lows.end(), [](const Low& a, const Low& b) { return a.x < b.x; });
    order_.setCount(n);
    for (int32_t i = 0; i < n; ++i) order_[i] = lows[i].index;
}

int64_t IntervalSweep::pairCount() const {
    // An interval meets every earlier one in the sort except those that end below its low end, and every
    // interval that ends below it also starts below it, so comes earlier. Intervals with a NaN end overlap
    // nothing and count as ending below everything.
    const DynArray<Point2D>& intervals = *intervals_;
    const int32_t n = order_.count();
    std::vector<double> highs(n);
    for (int32_t i = 0; i < n; ++i) {
        const double high = intervals[i].y;
        highs[i] = high == high ? high : -HUGE_VAL;
    }
    std::sort(highs.begin(), highs.end());
    int64_t pairs = 0;
    for (int32_t rank = 0; rank < n; ++rank) {
        const double low = intervals[order_[rank]].x;
        const int64_t endedBelow = std::lower_bound(highs.begin(), highs.end(), low) - highs.begin();
        pairs += std::max<int64_t>(0, rank - endedBelow);
    }
    return pairs;
}

void IntervalSweep::restart() {
    active_.setCount(0);
    cursor_ = 0;
    inner_ = 0;
    kept_ = 0;
}

int IntervalSweep::nextPair(int32_t* a, int32_t* b) {
    const DynArray<Point2D>& intervals = *intervals_;
    while (cursor_ < order_.count()) {
        int32_t c = order_[cursor_];
        const Point2D& current = intervals[c];
        // The active list is compacted while it is walked: intervals that end below the current low end leave
        // for good (every later low end is higher still), and the rest move down in their order, so that the
        // pairs come out in the same order as with removal in place, without shifting the tail each time.
        while (inner_ < active_.count()) {
            int32_t candidate = active_[inner_++];
            const Point2D& earlier = intervals[candidate];
            if (earlier.y < current.x) continue;
            active_[kept_++] = candidate;
            if (rangeOverlaps(earlier, current)) {
                *a = candidate;
                *b = c;
                return 1;
            }
        }
        active_.setCount(kept_);
        active_.append(c);
        ++cursor_;
        inner_ = 0;
        kept_ = 0;
    }
    return 0;
}
