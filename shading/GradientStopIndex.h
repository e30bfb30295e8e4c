#pragma once

#include <vector>

#include "foundation/DynArray.h"
#include "shading/ColorStop.h"
#include "shading/GradientPairMix.h"

// One stop list made ready for sampling many positions at once. Every outcome of a sample is an entry: the
// pair of stops a position lies between, or a colour taken as it is (a stop's own, black, white), which is an
// entry whose two ends are that colour, so every sample mixes alike with no branch on what it found. A bucket
// table takes a position to its surrounding stops in a step or two instead of a search through the list.
struct GradientStopIndex {
    static constexpr int kBuckets = 64;
    // Lists of up to this many stops are counted through rather than looked up.
    static constexpr int kCountedStops = 8;

    struct Entry {
        GradientPairMix pair;
        double position = 0.0, midPoint = 0.5;
    };

    // Only lists in order, mixed in RGB, are sampled by rows; the others keep the one-position sampling.
    bool rowReady = false;
    int stopCount = 0;
    std::vector<double> positions;
    // The pairs first (entry i lies between stops i and i + 1), then each stop's colour, then black and white.
    std::vector<Entry> entries;
    // For each of the equal parts between the first and the last stop, how many stops lie before its start.
    std::vector<int> stopsBeforeBucket;
    double bucketScale = 0.0;

    static GradientStopIndex of(const DynArray<ColorStop>& list, const std::vector<GradientPairMix>& pairs,
                                bool mixesInHSV);

    int pairCount() const { return stopCount > 1 ? stopCount - 1 : 0; }
    int stopEntry(int stop) const { return pairCount() + stop; }
    int blackEntry() const { return pairCount() + stopCount; }
    int whiteEntry() const { return pairCount() + stopCount + 1; }

    // How many stops lie before e (the first stop at or after it), for an e strictly between the first and the
    // last stop.
    int stopsBefore(double e) const {
        const int n = static_cast<int>(positions.size());
        if (n <= kCountedStops) {
            // A count, with no branch to guess wrong: neighbouring samples often fall between other stops.
            int j = 0;
            for (int k = 0; k < n; ++k) j += positions[static_cast<size_t>(k)] < e;
            return j;
        }
        int b = static_cast<int>((e - positions.front()) * bucketScale);
        b = b < 0 ? 0 : b >= kBuckets ? kBuckets - 1 : b;
        int j = stopsBeforeBucket[static_cast<size_t>(b)];
        // The bucket's start is only near e after rounding: step to the exact place either way.
        while (positions[static_cast<size_t>(j)] < e) ++j;
        while (j > 0 && positions[static_cast<size_t>(j) - 1] >= e) --j;
        return j;
    }
};
