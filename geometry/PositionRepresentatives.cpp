// PositionRepresentatives: groups the vertices of a packed mesh by position.
#include "geometry/PositionRepresentatives.h"

#include "foundation/StableRadixSort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Vertices closer than this share a position.
constexpr double kSamePosition = 0.0001;

float floatDistance(const Float3& a, const Float3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    return squared > 0 ? std::sqrt(squared) : 0.0f;
}

// Whether g lies beyond the x window of f: its x exceeds f's by more than kSamePosition (computed in floats),
// or either is NaN (a NaN position is never near anything).
bool beyondWindow(const Float3& g, const Float3& f) {
    const float difference = g.x - f.x;
    return !(difference <= kSamePosition);
}

// An unsigned key that orders as the x coordinates do, a NaN as +infinity and -0 as +0.
uint32_t orderKeyOf(float x) {
    if (std::isnan(x)) x = INFINITY;
    x += 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// The vertex indices in increasing x, equal x in index order. The keys travel with their indices (key in the
// high half), so that the sort reads no vertex; large meshes are sorted by radix, three stable passes of 11
// bits over the key, which keeps equal keys in index order as the comparison sort does.
std::vector<int> orderByX(const PackedVertex* vertices, int count) {
    std::vector<uint64_t> items(count);
    for (int i = 0; i < count; ++i) items[i] = uint64_t(orderKeyOf(vertices[i].x)) << 32 | uint32_t(i);
    constexpr int kRadixFrom = 4096;
    if (count < kRadixFrom) {
        std::sort(items.begin(), items.end());
    } else {
        stableRadixSort(items, 32, 64, [](uint64_t item) { return item; });
    }
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = int(items[i] & 0xFFFFFFFFu);
    return order;
}

// Finds the vertices near a position through cells twice as large as the search radius's diameter, so that
// the vertices within kSamePosition of any point lie in the 2 x 2 x 2 cells nearest it. Used where many
// vertices share nearly one x and the window of the x order grows long; it holds only the vertices of such
// windows, named by their place in the x order. The members of all cells lie in one array, bucketed by
// cell, and an open-addressing table leads from a cell to its run.
class PositionGrid {
public:
    // Collects the members; build() then makes the grid.
    void add(const Float3& p, int rank) {
        int64_t cell[3];
        if (cellOf(p, cell)) entries_.push_back(Entry{key(cell), rank});
    }

    // The members are bucketed by cell through the table itself, in two passes, instead of being sorted: they
    // were added in rank order, so each cell's run keeps that order, which is all a sort by cell gave.
    void build() {
        size_t capacity = 16;
        while (capacity < 2 * entries_.size()) capacity *= 2;
        table_.assign(capacity, Cell{});
        for (const Entry& entry : entries_) {
            Cell* cell = find(entry.key);
            if (!cell->used) *cell = Cell{entry.key, 0, 0, true};
            ++cell->live;
        }
        size_t next = 0;
        for (Cell& cell : table_) {
            if (!cell.used) continue;
            cell.first = next;
            next += cell.live;
            cell.live = 0;
        }
        std::vector<Entry> bucketed(entries_.size());
        for (const Entry& entry : entries_) {
            Cell* cell = find(entry.key);
            bucketed[cell->first + cell->live++] = entry;
        }
        entries_.swap(bucketed);
    }

    // Calls visit(g) for the vertices g in the cells near p; visit answers whether g is still to be kept in
    // the grid (a vertex that has found its representative is no longer looked for, so many vertices at one
    // point cost one visit each instead of one per pair).
    template <class Visit>
    void visitNear(const Float3& p, Visit visit) {
        const double point[3] = {p.x, p.y, p.z};
        int64_t base[3], step[3];
        for (int axis = 0; axis < 3; ++axis) {
            const double scaled = point[axis] / kCell;
            if (!std::isfinite(scaled) || std::fabs(scaled) > kLimit) return;
            const double floorValue = std::floor(scaled);
            base[axis] = static_cast<int64_t>(floorValue);
            step[axis] = scaled - floorValue < 0.5 ? -1 : 1;
        }
        for (int corner = 0; corner < 8; ++corner) {
            const int64_t cell[3] = {base[0] + ((corner & 1) ? step[0] : 0), base[1] + ((corner & 2) ? step[1] : 0),
                                     base[2] + ((corner & 4) ? step[2] : 0)};
            Cell* found = find(key(cell));
            if (!found->used) continue;
            Entry* members = entries_.data() + found->first;
            size_t kept = 0;
            for (size_t m = 0; m < found->live; ++m)
                if (visit(members[m].rank)) members[kept++] = members[m];
            found->live = kept;
        }
    }

private:
    struct Entry {
        uint64_t key;
        int rank;
    };
    struct Cell {
        uint64_t key = 0;
        size_t first = 0, live = 0;
        bool used = false;
    };

    static constexpr double kCell = 5 * 0.0001;
    static constexpr double kLimit = 1e15;

    // The table entry of a cell key: its own, or the empty one where it would go.
    Cell* find(uint64_t cellKey) {
        const size_t mask = table_.size() - 1;
        for (size_t i = (cellKey * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask)
            if (!table_[i].used || table_[i].key == cellKey) return &table_[i];
    }

    static bool cellOf(const Float3& p, int64_t cell[3]) {
        const double point[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            const double scaled = point[axis] / kCell;
            if (!std::isfinite(scaled) || std::fabs(scaled) > kLimit) return false;
            cell[axis] = static_cast<int64_t>(std::floor(scaled));
        }
        return true;
    }
    static uint64_t key(const int64_t cell[3]) {
        uint64_t h = static_cast<uint64_t>(cell[0]) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(cell[1]) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
        h ^= static_cast<uint64_t>(cell[2]) * 0x165667B19E3779F9ull + (h >> 31);
        return h;
    }

    std::vector<Entry> entries_;
    std::vector<Cell> table_{16};
};

// The vertices of a window lie in at most a few slices of the x order, each of one cell width in x. Each
// slice keeps its vertices sorted by y, so that a vertex's neighbours in a slice are one short run found by two
// binary searches, instead of the whole window: many vertices at one x (a column of a grid) would make every
// window as long as the column.
class YSortedSlices {
public:
    struct Member {
        float y, z;
        int rank;
    };
    // A run of members of one slice whose y is within reach of a vertex's.
    struct Run {
        int first, last;
    };

    YSortedSlices(const std::vector<Float3>& sorted) {
        const int count = static_cast<int>(sorted.size());
        sliceOf_.resize(count);
        members_.resize(count);
        int slice = -1;
        double previousCell = 0;
        for (int i = 0; i < count; ++i) {
            const double cell = std::floor(sorted[i].x / kSliceWidth);
            // A NaN cell equals nothing, so that each non-finite x is a slice of its own.
            if (i == 0 || !(cell == previousCell)) {
                sliceStart_.push_back(i);
                ++slice;
            }
            previousCell = cell;
            sliceOf_[i] = slice;
            members_[i] = Member{sorted[i].y, sorted[i].z, i};
        }
        sliceStart_.push_back(count);
        std::vector<uint64_t> keys;
        for (size_t s = 0; s + 1 < sliceStart_.size(); ++s) {
            const int first = sliceStart_[s], last = sliceStart_[s + 1];
            if (last - first < 2) continue;
            keys.resize(last - first);
            for (int i = first; i < last; ++i) keys[i - first] = uint64_t(orderKeyOf(sorted[i].y)) << 32 | uint32_t(i);
            std::sort(keys.begin(), keys.end());
            for (int i = first; i < last; ++i) {
                const Float3& p = sorted[int(keys[i - first] & 0xFFFFFFFFu)];
                members_[i] = Member{p.y, p.z, int(keys[i - first] & 0xFFFFFFFFu)};
            }
        }
    }

    // The runs of members near vertex i in y in the slices that its window [i + 1, windowEnd) reaches, appended
    // to runs; answers the number of members they hold.
    int runsNear(int i, float y, int windowEnd, std::vector<Run>& runs) const {
        int total = 0;
        for (int s = sliceOf_[i]; sliceStart_[s] < windowEnd; ++s) {
            const Member* first = members_.data() + sliceStart_[s];
            const Member* last = members_.data() + sliceStart_[s + 1];
            // The differences are taken in floats as the distance test takes them; they grow along the slice,
            // so that the members within reach form one run (a NaN y sorts last and is never within reach).
            const Member* low = std::partition_point(first, last, [&](const Member& m) { return y - m.y > kNear; });
            const Member* high = std::partition_point(low, last, [&](const Member& m) { return m.y - y <= kNear; });
            if (high == low) continue;
            runs.push_back(Run{int(low - members_.data()), int(high - members_.data())});
            total += int(high - low);
        }
        return total;
    }

    const Member& member(int k) const { return members_[k]; }

    static constexpr float kNear = 2 * kSamePosition;

private:
    // Twice the reach, so that a window, which spans at most the reach in x, meets at most two slices.
    static constexpr double kSliceWidth = 2 * kSamePosition;

    std::vector<int> sliceOf_;    // the slice of each place in the x order
    std::vector<int> sliceStart_; // the first place of each slice, and the count at the end
    std::vector<Member> members_; // each slice's vertices in y order
};

} // namespace

std::vector<int> positionRepresentatives(const PackedVertex* vertices, int count) {
    const std::vector<int> order = orderByX(vertices, count);
    // The positions in x order, so that the walks below read memory in sequence.
    std::vector<Float3> sorted(count);
    for (int i = 0; i < count; ++i) {
        const PackedVertex& v = vertices[order[i]];
        sorted[i] = Float3{v.x, v.y, v.z};
    }

    // The end of each vertex's window in x order; x only grows along the order, so the ends do too.
    std::vector<int> windowEnd(count);
    int longestWindow = 0;
    for (int i = 0, end = 0; i < count; ++i) {
        if (end <= i) end = i + 1;
        while (end < count && !beyondWindow(sorted[end], sorted[i])) ++end;
        windowEnd[i] = end;
        longestWindow = std::max(longestWindow, end - i);
    }

    // Short windows are walked whole. Longer ones are searched through the slices sorted by y, and those
    // whose runs still hold many vertices (many vertices near one x and y) through a grid of the vertices
    // their windows hold.
    constexpr int kShortWindow = 16;
    constexpr int kLongRuns = 256;
    constexpr float kNear = YSortedSlices::kNear;
    std::vector<YSortedSlices::Run> runs;
    std::vector<int> runStart(longestWindow > kShortWindow ? count + 1 : 0);
    std::vector<char> searchesGrid(longestWindow > kShortWindow ? count : 0);
    PositionGrid grid;
    std::unique_ptr<YSortedSlices> slices;
    if (longestWindow > kShortWindow) {
        slices = std::make_unique<YSortedSlices>(sorted);
        for (int i = 0, covered = 0; i < count; ++i) {
            runStart[i] = int(runs.size());
            if (windowEnd[i] - i <= kShortWindow) continue;
            if (slices->runsNear(i, sorted[i].y, windowEnd[i], runs) <= kLongRuns) continue;
            runs.resize(runStart[i]);
            searchesGrid[i] = 1;
            for (int j = std::max(covered, i); j < windowEnd[i]; ++j) grid.add(sorted[j], j);
            covered = std::max(covered, windowEnd[i]);
        }
        runStart[count] = int(runs.size());
        grid.build();
    }

    // Representatives by place in the x order; every vertex before the current one has its own by then.
    std::vector<int> representativeAt(count, -1);
    for (int i = 0; i < count; ++i) {
        if (representativeAt[i] == -1) representativeAt[i] = order[i];
        const Float3& pf = sorted[i];
        auto consider = [&](int j) {
            if (representativeAt[j] != -1 || j <= i || j >= windowEnd[i]) return;
            // A difference in y or z of twice the limit puts the distance beyond it whatever the rounding,
            // so most vertices of a window are passed over without the full distance. A y or z that is not a
            // number is near nothing.
            const Float3& pj = sorted[j];
            if (!(std::fabs(pj.y - pf.y) <= kNear) || !(std::fabs(pj.z - pf.z) <= kNear)) return;
            if (floatDistance(pj, pf) < kSamePosition) representativeAt[j] = representativeAt[i];
        };
        if (windowEnd[i] - i <= kShortWindow) {
            for (int j = i + 1; j < windowEnd[i]; ++j) consider(j);
        } else if (!searchesGrid[i]) {
            for (int r = runStart[i]; r < runStart[i + 1]; ++r)
                for (int k = runs[r].first; k < runs[r].last; ++k) {
                    const YSortedSlices::Member& m = slices->member(k);
                    if (std::fabs(m.z - pf.z) <= kNear) consider(m.rank);
                }
        } else {
            grid.visitNear(pf, [&](int j) {
                consider(j);
                return representativeAt[j] == -1;
            });
        }
    }
    std::vector<int> representative(count);
    for (int i = 0; i < count; ++i) representative[order[i]] = representativeAt[i];
    return representative;
}
