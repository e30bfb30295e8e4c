// EdgeWinding: the winding sums of a sweep's tests, by the active list or by the slabs.
#include "geometry/EdgeWinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/WindingBuckets.h"
#include "geometry/WindingSlabs.h"

namespace {

struct SweepEvent {
    double position;
    int32_t index; // the edge for a start or an end, the test for a test
    int32_t type;  // 0 start, 1 test, 2 end
};

// The active list as a sweep over start, test and end events in order of position, with the list of the edges
// that have started and not ended: a test visits every one of them that spans its position.
void sumByEvents(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, DynArray<WindingSums>& sums) {
    const int32_t n = edges.count();
    DynArray<SweepEvent> events;
    events.setCount(2 * n + tests.count());
    SweepEvent* event = events.data();
    for (int32_t i = 0; i < n; ++i) {
        *event++ = SweepEvent{edges[i].min, i, 0};
        *event++ = SweepEvent{edges[i].max, i, 2};
    }
    for (int32_t t = 0; t < tests.count(); ++t) *event++ = SweepEvent{tests[t].position, t, 1};
    // Starts before tests before ends at one position, so that a test sees the edges that start there and
    // not those that end there. The sums do not depend on the order within one type.
    std::stable_sort(events.begin(), events.end(), [](const SweepEvent& a, const SweepEvent& b) {
        return a.position != b.position ? a.position < b.position : a.type < b.type;
    });
    DynArray<int32_t> active, slot;
    slot.setCount(n);
    for (const SweepEvent& ev : events) {
        if (ev.type == 0) {
            slot[ev.index] = active.append(ev.index);
        } else if (ev.type == 2) {
            const int32_t at = slot[ev.index];
            const int32_t last = active[active.count() - 1];
            active[at] = last;
            slot[last] = at;
            active.setCount(active.count() - 1);
        } else {
            const WindingTest& test = tests[ev.index];
            const SweepEdge& r = edges[test.record];
            const double m = test.position;
            const double h = heightAt(r.slope, r.intercept, m);
            WindingSums& sum = sums[ev.index];
            for (int32_t j = 0; j < active.count(); ++j) {
                if (active[j] == test.record) continue;
                const SweepEdge& s = edges[active[j]];
                if (!(s.min <= m && m < s.max)) continue;
                countLine(r, h, s.slope, s.intercept, s.direction, m, sum);
            }
        }
    }
}

// The same sweep without events: the edges in order of their start join the list as the tests, in order of
// position, reach them, and an edge leaves the list at the first test at or past its end (every later test
// lies further on). Two plain sorts take the place of the stable sort of all events. Non-finite positions have
// no order to rely on: those shapes take the sweep over events.
// Gives up, with false, once it has visited more than `budget` edges.
bool sumByStartOrder(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, DynArray<WindingSums>& sums,
                     int64_t budget) {
    struct Keyed {
        double key;
        int32_t index;
        bool operator<(const Keyed& other) const { return key != other.key ? key < other.key : index < other.index; }
    };
    DynArray<Keyed> starts, order;
    starts.setCount(edges.count());
    for (int32_t i = 0; i < edges.count(); ++i) starts[i] = Keyed{edges[i].min, i};
    order.setCount(tests.count());
    for (int32_t t = 0; t < tests.count(); ++t) order[t] = Keyed{tests[t].position, t};
    std::sort(starts.begin(), starts.end());
    std::sort(order.begin(), order.end());
    DynArray<int32_t> active;
    int32_t next = 0;
    for (const Keyed& at : order) {
        const WindingTest& test = tests[at.index];
        const double m = test.position;
        while (next < starts.count() && starts[next].key <= m) active.append(starts[next++].index);
        const SweepEdge& r = edges[test.record];
        const double h = heightAt(r.slope, r.intercept, m);
        WindingSums& sum = sums[at.index];
        int32_t kept = 0;
        for (int32_t j = 0; j < active.count(); ++j) {
            const int32_t e = active[j];
            const SweepEdge& s = edges[e];
            if (!(m < s.max)) continue;
            active[kept++] = e;
            if (e != test.record) countLine(r, h, s.slope, s.intercept, s.direction, m, sum);
        }
        active.setCount(kept);
        budget -= kept;
        if (budget < 0) return false;
    }
    return true;
}

// About how many edges the active list visits for the tests, from a count of the edges over each of n buckets
// of positions: an edge counts for the tests in the buckets from its start's to its end's, not included.
double activeListVisits(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests) {
    const int32_t n = edges.count();
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const SweepEdge& e : edges) {
        lo = std::min(lo, e.min);
        hi = std::max(hi, e.max);
    }
    const double scale = n / (hi - lo);
    if (!(scale > 0.0) || !std::isfinite(scale)) return 0.0;
    auto bucket = [lo, scale, n](double position) {
        const double at = (position - lo) * scale;
        return at < 0.0 ? 0 : at >= n ? n - 1 : static_cast<int32_t>(at);
    };
    DynArray<int32_t> over;
    over.setCount(n + 1);
    for (int32_t& count : over) count = 0;
    for (const SweepEdge& e : edges) {
        ++over[bucket(e.min)];
        --over[bucket(e.max)];
    }
    for (int32_t b = 1; b <= n; ++b) over[b] += over[b - 1];
    double visits = 0.0;
    for (const WindingTest& test : tests) visits += over[bucket(test.position)];
    return visits;
}

} // namespace

void sumWindings(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, WindingSearch search,
                 DynArray<WindingSums>& sums) {
    sums.setCount(tests.count());
    for (WindingSums& sum : sums) sum = WindingSums{};
    if (!WindingSlabs::accepts(edges)) {
        sumByEvents(edges, tests, sums);
        return;
    }
    if (search == WindingSearch::Slabs) {
        WindingSlabs(edges).sum(tests, sums);
        return;
    }
    // Small shapes are summed through buckets, which need no sort; they decline shapes whose edges reach far.
    if (search == WindingSearch::ByCost && edges.count() < kWindingSlabsFrom && sumByBuckets(edges, tests, sums))
        return;
    // The active list goes first, as it costs less on most shapes, until it has done about as much work as
    // the slabs would: an eighth of n log^2 n visits. On shapes with many edges over one position it then
    // gives way to the slabs, having wasted a fraction of what they take.
    int64_t budget = INT64_MAX;
    if (search == WindingSearch::ByCost && edges.count() >= kWindingSlabsFrom) {
        const double n = edges.count(), depth = std::log2(n);
        budget = static_cast<int64_t>(n * depth * depth / 8);
        // Where the visits counted beforehand already outgrow the budget, the slabs take over at once.
        if (activeListVisits(edges, tests) > budget) {
            WindingSlabs(edges).sum(tests, sums);
            return;
        }
    }
    if (sumByStartOrder(edges, tests, sums, budget)) return;
    for (WindingSums& sum : sums) sum = WindingSums{};
    WindingSlabs(edges).sum(tests, sums);
}
