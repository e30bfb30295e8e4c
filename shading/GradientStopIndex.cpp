// The stop index: the list read out once, its entries and the buckets between its ends.
#include "shading/GradientStopIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// A colour taken as it is: both ends and the middle that colour, so any fraction mixes to it exactly.
GradientStopIndex::Entry constantEntry(double red, double green, double blue) {
    GradientStopIndex::Entry entry;
    const double c[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) entry.pair.start[i] = entry.pair.middle[i] = entry.pair.end[i] = c[i];
    return entry;
}

} // namespace

GradientStopIndex GradientStopIndex::of(const DynArray<ColorStop>& list, const std::vector<GradientPairMix>& pairs,
                                        bool mixesInHSV) {
    GradientStopIndex index;
    const int n = list.count();
    index.stopCount = n;
    bool ordered = !mixesInHSV && pairs.size() + 1 == static_cast<size_t>(std::max(n, 1));
    for (int i = 0; i < n; ++i) {
        const double position = list[i].position;
        index.positions.push_back(position);
        if (!std::isfinite(position) || (i > 0 && list[i - 1].position > position)) ordered = false;
    }
    index.rowReady = ordered;
    if (!ordered) return index;
    for (int i = 0; i + 1 < n; ++i) {
        Entry entry;
        entry.pair = pairs[static_cast<size_t>(i)];
        entry.position = list[i].position;
        entry.midPoint = list[i].midPoint;
        index.entries.push_back(entry);
    }
    for (int i = 0; i < n; ++i) {
        // The colour by value: asking for a model fills it in, and the list may be shared by render workers.
        const ovColor c = list[i].color;
        index.entries.push_back(constantEntry(c.red(), c.green(), c.blue()));
    }
    index.entries.push_back(constantEntry(0.0, 0.0, 0.0));
    index.entries.push_back(constantEntry(65535.0, 65535.0, 65535.0));
    if (n < 2) return index;
    const double first = index.positions.front(), span = index.positions.back() - first;
    index.bucketScale = span > 0.0 ? kBuckets / span : 0.0;
    index.stopsBeforeBucket.resize(kBuckets);
    for (int b = 0; b < kBuckets; ++b) {
        const double start = first + span * b / kBuckets;
        index.stopsBeforeBucket[static_cast<size_t>(b)] = static_cast<int>(
            std::lower_bound(index.positions.begin(), index.positions.end(), start) - index.positions.begin());
    }
    return index;
}
