// Welding polygon corners by bucketing them on their position index.
#include "exchange/CornerWeld.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns a list of polygon corners into its distinct key triples and a map from each corner to its
// triple. weldCorners orders corner indices instead of moving the corners, by a counting sort on
// position or by one full stable sort, and both ways leave the indices in keyLess order. A last
// pass then compares neighbours with keyEqual, which finds duplicates only because equal keys
// stand side by side, so both key functions must test the same three fields.
bool keyLess(const UnifiedVertex& a, const UnifiedVertex& b) {
    if (a.position != b.position) return a.position < b.position;
    if (a.texCoord != b.texCoord) return a.texCoord < b.texCoord;
    return a.normal < b.normal;
}

bool keyEqual(const UnifiedVertex& a, const UnifiedVertex& b) {
    return a.position == b.position && a.texCoord == b.texCoord && a.normal == b.normal;
}

} // namespace

void weldCorners(const std::vector<UnifiedVertex>& corners, std::vector<UnifiedVertex>& vertices,
                 std::vector<int>& vertexOfCorner) {
    vertices.clear();
    vertexOfCorner.assign(corners.size(), 0);
    if (corners.empty()) return;
    int64_t low = corners[0].position, high = low;
    for (const UnifiedVertex& c : corners)
        low = std::min<int64_t>(low, c.position), high = std::max<int64_t>(high, c.position);
    const auto n = static_cast<int64_t>(corners.size());
    std::vector<int> order(corners.size());
    // The bucket table needs a slot for every position value in the range, so it is used only
    // while the range is at most four times the corner count. Positions 5, 7, 5 span 2 against 12
    // and are bucketed; positions 0 and 1000 span 1000 against 8 and are not.
    if (high - low <= 4 * n) {
        // A counting sort by position keeps equal positions in corner order; each bucket is then ordered alone.
        std::vector<int> start(static_cast<size_t>(high - low) + 2, 0);
        // Counting one slot up lets the running sum make start[b] the first place of bucket b:
        // positions 5, 7, 5 count as 0, 2, 0, 1 and sum to 0, 2, 2, 3.
        for (const UnifiedVertex& c : corners) ++start[static_cast<size_t>(c.position - low) + 1];
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        // A copy moves forward as places are taken, because start must keep the bucket bounds for
        // the sorts below.
        std::vector<int> next(start.begin(), start.end() - 1);
        for (int i = 0; i < static_cast<int>(n); ++i) order[next[static_cast<size_t>(corners[i].position - low)]++] = i;
        for (size_t b = 0; b + 1 < start.size(); ++b)
            if (start[b + 1] - start[b] > 1)
                std::stable_sort(order.begin() + start[b], order.begin() + start[b + 1],
                                 [&](int x, int y) { return keyLess(corners[x], corners[y]); });
    } else {
        for (int i = 0; i < static_cast<int>(n); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return keyLess(corners[x], corners[y]); });
    }
    for (size_t k = 0; k < order.size(); ++k) {
        const UnifiedVertex& corner = corners[order[k]];
        if (vertices.empty() || !keyEqual(vertices.back(), corner)) vertices.push_back(corner);
        vertexOfCorner[order[k]] = static_cast<int>(vertices.size()) - 1;
    }
}
