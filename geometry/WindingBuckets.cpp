// WindingBuckets: the winding sums of a small sweep's tests through equal buckets of positions.
#include "geometry/WindingBuckets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// How many times over, on average, the edges may fill the buckets before the active list is the cheaper.
constexpr int32_t kFilingsPerEdge = 8;

// The buckets an edge is filed in, from the first to the last.
struct BucketRun {
    int32_t first, last;
};

// The bucket of a position: monotone in the position (each step rounds monotonically and the clamp keeps
// the order), so an edge filed from the bucket of its lowest to that of its highest position sits in the
// bucket of every position it spans.
class BucketMap {
public:
    BucketMap(double low, double high, int32_t wanted) : low_(low) {
        const double scale = wanted / (high - low);
        if (scale > 0.0 && scale < HUGE_VAL) {
            count_ = wanted;
            scale_ = scale;
        }
    }
    int32_t count() const { return count_; }
    int32_t of(double position) const {
        const double at = std::min(std::max((position - low_) * scale_, 0.0), count_ - 1.0);
        return static_cast<int32_t>(at);
    }

private:
    double low_;
    double scale_ = 0.0;
    int32_t count_ = 1;
};

} // namespace

bool sumByBuckets(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, DynArray<WindingSums>& sums) {
    const int32_t n = edges.count();
    if (n == 0) return true;
    double low = edges[0].min, high = edges[0].max;
    for (const SweepEdge& e : edges) {
        low = std::min(low, e.min);
        high = std::max(high, e.max);
    }
    const BucketMap map(low, high, n);
    const int32_t buckets = map.count();
    // Counted into the slot after each bucket, then summed into where each bucket ends; filing from the ends
    // down leaves every slot at the start of its bucket.
    DynArray<int32_t> firstOf;
    firstOf.setCount(buckets + 1);
    for (int32_t b = 0; b <= buckets; ++b) firstOf[b] = 0;
    DynArray<BucketRun> runs;
    runs.setCount(n);
    int64_t filings = 0;
    for (int32_t i = 0; i < n; ++i) {
        const BucketRun run{map.of(edges[i].min), map.of(edges[i].max)};
        runs[i] = run;
        filings += run.last - run.first + 1;
        for (int32_t b = run.first; b <= run.last; ++b) ++firstOf[b];
    }
    if (filings > static_cast<int64_t>(kFilingsPerEdge) * n) return false;
    for (int32_t b = 1; b < buckets; ++b) firstOf[b] += firstOf[b - 1];
    firstOf[buckets] = static_cast<int32_t>(filings);
    DynArray<int32_t> filed;
    filed.setCount(static_cast<int32_t>(filings));
    for (int32_t i = 0; i < n; ++i)
        for (int32_t b = runs[i].first; b <= runs[i].last; ++b) filed[--firstOf[b]] = i;
    for (int32_t t = 0; t < tests.count(); ++t) {
        const WindingTest& test = tests[t];
        const double m = test.position;
        const SweepEdge& r = edges[test.record];
        const double h = heightAt(r.slope, r.intercept, m);
        WindingSums& sum = sums[t];
        const int32_t b = map.of(m);
        for (int32_t k = firstOf[b]; k < firstOf[b + 1]; ++k) {
            const int32_t index = filed[k];
            const SweepEdge& s = edges[index];
            if (index == test.record || !(s.min <= m && m < s.max)) continue;
            countLine(r, h, s.slope, s.intercept, s.direction, m, sum);
        }
    }
    return true;
}
