// WindingSlabs: the winding sums of many tests at once, from edges filed by slabs and ordered by height.
#include "geometry/WindingSlabs.h"

#include "foundation/StableRadixSort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2; // the unit rounding of a double
// Far below any height difference that matters, far above the smallest doubles.
constexpr double kTiny = 1e-280;

// Below this much work one by one, ordering a node's edges costs more than it saves.
bool cheaperOneByOne(int64_t edges, int64_t tests) {
    if (edges <= 8 || tests <= 2) return true;
    return edges * tests <= 4 * (edges + tests) * (1 + static_cast<int64_t>(std::log2(static_cast<double>(edges))));
}

// Starts and ends in order of position, equal positions in order of their slot.
struct End {
    double at;
    int32_t slot; // twice the edge for its start, and one more for its end
};

// A key that orders like the position, with -0 and +0 as one (they compare equal).
uint64_t orderKeyOf(double at) {
    const uint64_t bits = std::bit_cast<uint64_t>(at + 0.0);
    return bits >> 63 ? ~bits : bits | uint64_t(1) << 63;
}

// Large shapes are sorted by radix, six stable passes of 11 bits over the key of each position, which leaves
// equal positions in the order of their slots, as they were appended: the comparison sort's order exactly.
void sortEnds(DynArray<End>& ends) {
    constexpr int32_t kRadixFrom = 4096;
    if (ends.count() < kRadixFrom) {
        std::sort(ends.begin(), ends.end(),
                  [](const End& a, const End& b) { return a.at != b.at ? a.at < b.at : a.slot < b.slot; });
        return;
    }
    struct Keyed {
        uint64_t key;
        int32_t slot;
    };
    const int32_t n = ends.count();
    std::vector<Keyed> items(n);
    for (int32_t i = 0; i < n; ++i) items[i] = Keyed{orderKeyOf(ends[i].at), i};
    stableRadixSort(items, 0, 64, [](const Keyed& item) { return item.key; });
    // The ends came in slot order, so an item's slot is also its place before the sort.
    const DynArray<End> unsorted = ends;
    for (int32_t i = 0; i < n; ++i) ends[i] = unsorted[items[i].slot];
}

} // namespace

bool WindingSlabs::accepts(const DynArray<SweepEdge>& edges) {
    for (const SweepEdge& e : edges)
        if (!std::isfinite(e.min) || !std::isfinite(e.max) || !std::isfinite(e.slope) || !std::isfinite(e.intercept) ||
            !(e.min < e.max))
            return false;
    return true;
}

WindingSlabs::WindingSlabs(const DynArray<SweepEdge>& edges) : edges_(edges) {
    // Every start and end in order, each edge's slabs numbered on the way: the place of its start among the
    // distinct positions, and of its end.
    const int32_t n = edges.count();
    DynArray<End> ends;
    ends.setCount(2 * n);
    for (int32_t i = 0; i < n; ++i) {
        ends[2 * i] = End{edges[i].min, 2 * i};
        ends[2 * i + 1] = End{edges[i].max, 2 * i + 1};
    }
    sortEnds(ends);
    positions_.setCount(0);
    positions_.ensureRoom(2 * n);
    firstSlab_.setCount(n);
    endSlab_.setCount(n);
    for (int32_t k = 0; k < 2 * n; ++k) {
        if (k == 0 || ends[k].at != ends[k - 1].at) positions_.append(ends[k].at);
        (ends[k].slot % 2 == 0 ? firstSlab_ : endSlab_)[ends[k].slot / 2] = positions_.count() - 1;
    }
}

void WindingSlabs::sum(const DynArray<WindingTest>& tests, DynArray<WindingSums>& sums) {
    tests_ = &tests;
    sums_ = sums.data();
    // Slab j runs from positions_[j] up to positions_[j + 1], not included, so an edge spans a test's position
    // exactly when it covers the test's slab; tests outside every slab have no edge over them.
    const int32_t slabs = positions_.count() - 1;
    placed_.setCount(0);
    for (int32_t t = 0; t < tests.count(); ++t) {
        const double m = tests[t].position;
        const int32_t slab =
            static_cast<int32_t>(std::upper_bound(positions_.begin(), positions_.end(), m) - positions_.begin()) - 1;
        if (slab >= 0 && slab < slabs) placed_.append(PlacedTest{slab, t});
    }
    if (slabs <= 0 || placed_.count() == 0) return;
    // By slab, and within one in the order of the tests, as they were placed: counted out rather than sorted.
    DynArray<int32_t> firstOfSlab;
    firstOfSlab.setCount(slabs + 1);
    for (int32_t& first : firstOfSlab) first = 0;
    for (const PlacedTest& test : placed_) ++firstOfSlab[test.slab + 1];
    for (int32_t slab = 0; slab < slabs; ++slab) firstOfSlab[slab + 1] += firstOfSlab[slab];
    DynArray<PlacedTest> bySlab;
    bySlab.setCount(placed_.count());
    for (const PlacedTest& test : placed_) bySlab[firstOfSlab[test.slab]++] = test;
    placed_ = bySlab;
    DynArray<int32_t>& root = pendingAt_[0];
    root.setCount(edges_.count());
    for (int32_t i = 0; i < edges_.count(); ++i) root[i] = i;
    visit(0, 0, slabs, 0, placed_.count());
}

void WindingSlabs::visit(int32_t depth, int32_t lo, int32_t hi, int32_t first, int32_t last) {
    if (first == last) return; // edges only matter where something is tested
    // The edges that cover the node are summed here and leave; the others go on to the children they reach.
    DynArray<int32_t>& pending = pendingAt_[depth];
    filed_.setCount(0);
    int32_t kept = 0;
    for (int32_t k = 0; k < pending.count(); ++k) {
        const int32_t e = pending[k];
        if (firstSlab_[e] <= lo && endSlab_[e] >= hi) {
            const SweepEdge& s = edges_[e];
            filed_.append(Filed{s.slope, s.intercept, s.direction, e, 0.0});
        } else {
            pending[kept++] = e;
        }
    }
    pending.setCount(kept);
    if (filed_.count() > 0) sumCovering(lo, hi, first, last);
    if (hi - lo == 1) return;
    const int32_t mid = lo + (hi - lo) / 2;
    const PlacedTest* begin = placed_.data();
    const int32_t split = static_cast<int32_t>(
        std::lower_bound(begin + first, begin + last, mid, [](const PlacedTest& t, int32_t s) { return t.slab < s; }) -
        begin);
    DynArray<int32_t>& child = pendingAt_[depth + 1];
    if (split > first) {
        child.setCount(0);
        for (int32_t e : pending)
            if (firstSlab_[e] < mid) child.append(e);
        visit(depth + 1, lo, mid, first, split);
    }
    if (last > split) {
        child.setCount(0);
        for (int32_t e : pending)
            if (endSlab_[e] > mid) child.append(e);
        visit(depth + 1, mid, hi, split, last);
    }
}

void WindingSlabs::countFiled(const WindingTest& test, double h, int32_t from, int32_t to, WindingSums& sum) const {
    const SweepEdge& r = edges_[test.record];
    for (int32_t i = from; i < to; ++i) {
        const Filed& f = filed_[i];
        if (f.record != test.record) countLine(r, h, f.slope, f.intercept, f.direction, test.position, sum);
    }
}

void WindingSlabs::sumOneByOne(int32_t first, int32_t last) {
    for (int32_t k = first; k < last; ++k) {
        const WindingTest& test = (*tests_)[placed_[k].test];
        const SweepEdge& r = edges_[test.record];
        countFiled(test, heightAt(r.slope, r.intercept, test.position), 0, filed_.count(), sums_[placed_[k].test]);
    }
}

void WindingSlabs::sumCovering(int32_t lo, int32_t hi, int32_t first, int32_t last) {
    if (cheaperOneByOne(filed_.count(), last - first)) {
        sumOneByOne(first, last);
        return;
    }
    const double x0 = positions_[lo], x1 = positions_[hi];
    const double middle = x0 + (x1 - x0) / 2;
    for (Filed& f : filed_) f.key = heightAt(f.slope, f.intercept, middle);
    std::sort(filed_.begin(), filed_.end(),
              [](const Filed& a, const Filed& b) { return a.key != b.key ? a.key < b.key : a.record < b.record; });
    // Heights are linear along the span, so how far an earlier edge in the order rises above a later one
    // anywhere in it is at most what it does at one of the ends. Each height is rounded by at most
    // 2 x kUnit x (|slope| x |position| + |intercept|); the bound below takes twice that for each of the two
    // heights at the end and the two at the test.
    const double reach = std::max(std::fabs(x0), std::fabs(x1));
    double disorder = 0.0, rounding = 0.0;
    bool finite = true;
    for (double end : {x0, x1}) {
        double highest = -HUGE_VAL;
        for (const Filed& f : filed_) {
            const double v = heightAt(f.slope, f.intercept, end);
            finite = finite && std::isfinite(v);
            disorder = std::max(disorder, highest - v);
            highest = std::max(highest, v);
        }
    }
    for (const Filed& f : filed_) rounding = std::max(rounding, std::fabs(f.slope) * reach + std::fabs(f.intercept));
    const double spread = (disorder + 16.0 * kUnit * rounding) * (1.0 + 1e-9) + kTiny;
    // Heights that overflow have no order to speak of.
    if (!finite || !std::isfinite(spread)) {
        sumOneByOne(first, last);
        return;
    }
    const int32_t n = filed_.count();
    directionPrefix_.setCount(n + 1);
    directionPrefix_[0] = 0;
    for (int32_t i = 0; i < n; ++i) directionPrefix_[i + 1] = directionPrefix_[i] + filed_[i].direction;
    // The first place from which on the heights at m rise above the threshold: every edge before it lies at
    // most `spread` above the threshold, every edge from it on at most `spread` below (the order is right
    // to within `spread`, and the search's last two probes straddle the threshold).
    auto firstAbove = [this](double m, double threshold, int32_t a, int32_t b) {
        while (a < b) {
            const int32_t c = a + (b - a) / 2;
            if (heightAt(filed_[c].slope, filed_[c].intercept, m) > threshold)
                b = c;
            else
                a = c + 1;
        }
        return a;
    };
    // The same from a place whose predecessor lies at or below the threshold: it gallops up from there and
    // halves the last stride, so that the band between a test's two thresholds, mostly a few edges wide,
    // costs a few probes instead of a search over the whole node.
    auto firstAboveFrom = [this, n, &firstAbove](double m, double threshold, int32_t from) {
        int64_t stride = 1;
        int32_t a = from;
        while (a + stride - 1 < n) {
            const int32_t c = static_cast<int32_t>(a + stride - 1);
            if (heightAt(filed_[c].slope, filed_[c].intercept, m) > threshold) return firstAbove(m, threshold, a, c);
            a = c + 1;
            stride *= 2;
        }
        return firstAbove(m, threshold, a, n);
    };
    for (int32_t k = first; k < last; ++k) {
        const WindingTest& test = (*tests_)[placed_[k].test];
        const SweepEdge& r = edges_[test.record];
        const double m = test.position;
        const double h = heightAt(r.slope, r.intercept, m);
        // Beyond kSameLine + spread from h an edge is on one side for sure and never on h's line; the margin
        // covers the rounding of the thresholds themselves.
        const double band = kSameLine + spread;
        const double margin = 8.0 * kUnit * (std::fabs(h) + band) + kTiny;
        WindingSums& sum = sums_[placed_[k].test];
        if (!std::isfinite(h + band + margin)) {
            countFiled(test, h, 0, n, sum);
            continue;
        }
        const int32_t below = firstAbove(m, h - band - margin, 0, n);
        // What lies at or below the lower threshold lies at or below the upper one.
        const int32_t above = firstAboveFrom(m, h + band + margin, below);
        sum.below += directionPrefix_[below];
        sum.above += directionPrefix_[n] - directionPrefix_[above];
        countFiled(test, h, below, above, sum);
    }
}
