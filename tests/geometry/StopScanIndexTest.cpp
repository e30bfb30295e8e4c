// The bulk step over verified stops comes exactly where stepping over them one at a time comes, charged the same
// work: up to the first live edge whose step is not verified or the first deleted edge reported since, or as far
// as the work left allows, across edges deleted in runs, reported again, and appended past what the index first
// saw.

#include "geometry/StopScanIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The steps one at a time: every edge with its state as the decomposition would report it.
struct SteppedScan {
    enum State { kOpen, kVerified, kDeleted, kDeletedReported };
    std::vector<State> state;
    std::vector<int64_t> charge;

    int32_t skip(int32_t from, int64_t room, int64_t* charged) const {
        int32_t landing = from;
        int64_t sum = 0;
        for (int32_t k = from; k < int32_t(state.size()); ++k) {
            if (state[k] == kOpen || state[k] == kDeletedReported) break;
            if (state[k] == kDeleted) continue;
            if (sum + charge[k] > room) break;
            sum += charge[k];
            landing = k + 1;
        }
        *charged += sum;
        return landing;
    }
    // Just past a live edge, or 0.
    bool stepStart(int32_t k) const { return k == 0 || state[k - 1] == kOpen || state[k - 1] == kVerified; }
    bool live(int32_t k) const { return state[k] == kOpen || state[k] == kVerified; }
};

TEST(StopScanIndex, SkipsAsFarAsSteppingOneAtATime) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 random(seed);
        const auto below = [&random](int32_t n) { return int32_t(random() % uint32_t(n)); };
        SteppedScan scan;
        const int32_t initial = 500 + below(3000);
        scan.state.assign(initial, SteppedScan::kOpen);
        scan.charge.assign(initial, 0);
        for (int32_t k = 0; k < initial; ++k)
            if (below(4) == 0) scan.state[k] = SteppedScan::kDeleted;
        StopScanIndex index;
        const auto deleted = [](const void* context, int32_t e) {
            return static_cast<const SteppedScan*>(context)->state[e] == SteppedScan::kDeleted;
        };
        index.reset(initial, deleted, &scan);
        for (int op = 0; op < 20000; ++op) {
            const int32_t n = int32_t(scan.state.size());
            const int32_t k = below(n);
            switch (below(6)) {
            case 0: // appended live, as a diagonal's copies are
                scan.state.push_back(SteppedScan::kOpen);
                scan.charge.push_back(0);
                break;
            case 1:
                if (scan.live(k)) {
                    index.erase(k);
                    scan.state[k] = SteppedScan::kDeletedReported;
                }
                break;
            case 2:
                index.touch(k);
                if (scan.state[k] == SteppedScan::kVerified) scan.state[k] = SteppedScan::kOpen;
                if (scan.state[k] == SteppedScan::kDeleted) scan.state[k] = SteppedScan::kDeletedReported;
                break;
            default: { // a step verified: from just past a live edge over deleted ones to the next live edge
                int32_t start = k;
                while (start > 0 && !scan.live(start - 1)) --start;
                int32_t stop = start;
                while (stop < n && !scan.live(stop)) ++stop;
                if (stop == n) break;
                const int64_t charge = 3 + (stop - start) % 5;
                index.verify(start, stop, charge);
                for (int32_t j = start; j < stop; ++j) scan.state[j] = SteppedScan::kDeleted;
                scan.state[stop] = SteppedScan::kVerified;
                scan.charge[stop] = charge;
                break;
            }
            }
            int32_t from = below(int32_t(scan.state.size()));
            while (!scan.stepStart(from)) --from;
            const int64_t room = below(8) == 0 ? int64_t(1) << 40 : below(400);
            int64_t expected = 0, charged = 0;
            const int32_t landing = scan.skip(from, room, &expected);
            ASSERT_EQ(index.skipVerified(from, room, &charged), landing) << "seed " << seed << " op " << op;
            ASSERT_EQ(charged, expected) << "seed " << seed << " op " << op;
        }
    }
}

} // namespace
