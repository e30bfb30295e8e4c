// PositionWelder: decides which positions of a mesh merge when welding within a tolerance.
#include "geometry/PositionWelder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "geometry/Ranges.h"

namespace {

bool isFinite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool samePosition(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// The sweep drops an interval from its active list for good once a later interval's low end lies above its
// high end. For each rank in sweep order this finds the first later rank that does so (count when none), so
// that "still active" is one comparison. Scanning from the end keeps the running records of low ends, which
// grow strictly from the top of the stack down, and the first record above a high end is the answer. A NaN
// low end never drops anything, and a NaN high end is never dropped, as in the sweep's own comparison.
std::vector<int32_t> dropRanks(const std::vector<int32_t>& order, const std::vector<Point2D>& intervals) {
    const int32_t n = static_cast<int32_t>(order.size());
    std::vector<int32_t> drop(n, n);
    std::vector<int32_t> records; // ranks; low ends strictly decreasing from bottom to top
    for (int32_t rank = n - 1; rank >= 0; --rank) {
        const Point2D& interval = intervals[order[rank]];
        auto above = std::partition_point(records.begin(), records.end(),
                                          [&](int32_t r) { return interval.y < intervals[order[r]].x; });
        if (above != records.begin()) drop[rank] = *(above - 1);
        if (std::isnan(interval.x)) continue;
        while (!records.empty() && !(intervals[order[records.back()]].x > interval.x)) records.pop_back();
        records.push_back(rank);
    }
    return drop;
}

} // namespace

PositionWelder::PositionWelder(const std::vector<Vector3>& positions, double tolerance)
    : positions_(positions), limit_(tolerance * tolerance), representative_(positions.size()),
      cellOf_(positions.size(), -1), previous_(positions.size(), -1), next_(positions.size(), -1) {
    for (size_t i = 0; i < positions.size(); ++i) representative_[i] = static_cast<int32_t>(i);
    singleCell_ = !(limit_ < std::numeric_limits<double>::infinity());
    double largest = 0;
    for (const Vector3& p : positions)
        for (double v : {p.x, p.y, p.z})
            if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    // A merge needs every coordinate difference within the tolerance (or below the square root of the
    // smallest double when the square underflows), which is at most a quarter of a cell, so a partner lies
    // in one of at most two cells per axis: those that [q - 3/8, q + 3/8] cell widths meet. The floor on the
    // width keeps coordinate / width below 2^47, where each rounding stays below 1/64 of a cell. Cells are
    // centred on multiples of the width, because lattice data, whose merges are the common case, sits there
    // and then needs one cell per axis.
    cellWidth_ = 4 * std::max({std::fabs(tolerance), largest * 0x1p-49, 1e-150});
}

std::vector<int32_t> PositionWelder::run(const std::vector<Point2D>& intervals) {
    const int32_t n = static_cast<int32_t>(positions_.size());
    if (std::isnan(limit_) || n == 0) return std::move(representative_);
    // The same sort and tie order as the interval sweep.
    std::vector<int32_t> order(n);
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.data(), order.data() + n,
                     [&intervals](int32_t a, int32_t b) { return intervals[a].x < intervals[b].x; });
    rank_.resize(n);
    for (int32_t r = 0; r < n; ++r) rank_[order[r]] = r;
    drop_ = dropRanks(order, intervals);
    intervals_ = &intervals;
    for (int32_t r = 0; r < n; ++r) sweepOne(order[r]);
    return std::move(representative_);
}

// With a finite limit a coordinate at infinity lies beyond it (or gives NaN); only an infinite one lets
// such positions merge, and NaN merges with nothing.
bool PositionWelder::canMerge(const Vector3& p) const {
    return singleCell_ ? !(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) : isFinite(p);
}

GridCell PositionWelder::keyOf(const Vector3& p) const {
    if (singleCell_) return GridCell{0, 0, 0};
    return GridCell{cellOf(p.x), cellOf(p.y), cellOf(p.z)};
}

int64_t PositionWelder::cellOf(double v) const {
    return static_cast<int64_t>(std::floor(v / cellWidth_ + 0.5));
}

// The cells along one axis that a partner of coordinate v can lie in.
void PositionWelder::reachOf(double v, int64_t& first, int64_t& last) const {
    if (singleCell_) {
        first = last = 0;
        return;
    }
    const double u = v / cellWidth_;
    first = static_cast<int64_t>(std::floor(u + 0.125));
    last = static_cast<int64_t>(std::floor(u + 0.875));
}

// Each cell is a doubly linked list through the positions, so that moving one is two relinks.
void PositionWelder::insert(int32_t e) {
    const int32_t cell = cells_.findOrMake(keyOf(positions_[representative_[e]]), static_cast<int32_t>(heads_.size()));
    if (cell == static_cast<int32_t>(heads_.size())) heads_.push_back(-1);
    cellOf_[e] = cell;
    previous_[e] = -1;
    next_[e] = heads_[cell];
    if (next_[e] >= 0) previous_[next_[e]] = e;
    heads_[cell] = e;
}

void PositionWelder::remove(int32_t e) {
    if (previous_[e] >= 0)
        next_[previous_[e]] = next_[e];
    else
        heads_[cellOf_[e]] = next_[e];
    if (next_[e] >= 0) previous_[next_[e]] = previous_[e];
    cellOf_[e] = -1;
}

// The active positions swept before current, after rank `after`, whose pair with current the sweep lists
// and whose representative lies within the tolerance of `query`, in sweep order. Positions the sweep has
// dropped for good leave the grid on the way.
void PositionWelder::gather(int32_t current, const Vector3& query, int32_t after) {
    found_.clear();
    int64_t x0, x1, y0, y1, z0, z1;
    reachOf(query.x, x0, x1);
    reachOf(query.y, y0, y1);
    reachOf(query.z, z0, z1);
    const int32_t currentRank = rank_[current];
    const Point2D& currentInterval = (*intervals_)[current];
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t z = z0; z <= z1; ++z) {
                const int32_t cell = cells_.find(GridCell{x, y, z});
                for (int32_t e = cell < 0 ? -1 : heads_[cell], following; e >= 0; e = following) {
                    following = next_[e];
                    if (drop_[rank_[e]] <= currentRank) {
                        remove(e);
                        continue;
                    }
                    if (rank_[e] > after && rangeOverlaps((*intervals_)[e], currentInterval) &&
                        Vector3::distanceSquared(positions_[representative_[e]], query) <= limit_)
                        found_.push_back(e);
                }
            }
    std::sort(found_.begin(), found_.end(), [this](int32_t a, int32_t b) { return rank_[a] < rank_[b]; });
}

// Every pair (earlier, current) that the sweep lists and that does not gather is one whose representatives
// lie beyond the tolerance, which changes nothing; the rest are applied in the sweep's order. Only current's
// own representative changes the query while its pairs are walked, so a change of position gathers again.
void PositionWelder::sweepOne(int32_t current) {
    if (!canMerge(positions_[current])) return;
    int32_t& mine = representative_[current];
    gather(current, positions_[mine], -1);
    for (size_t k = 0; k < found_.size(); ++k) {
        const int32_t earlier = found_[k];
        if (earlier < current) {
            const Vector3& before = positions_[mine];
            mine = representative_[earlier];
            if (!samePosition(before, positions_[mine])) {
                gather(current, positions_[mine], rank_[earlier]);
                k = static_cast<size_t>(-1);
            }
        } else if (representative_[earlier] != mine) {
            remove(earlier);
            representative_[earlier] = mine;
            insert(earlier);
        }
    }
    insert(current);
}

std::vector<int32_t> PositionWelder::representatives(const std::vector<Vector3>& positions, double tolerance) {
    std::vector<Point2D> intervals(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        intervals[i] = Point2D(positions[i].x - tolerance, positions[i].x + tolerance);
    return PositionWelder(positions, tolerance).run(intervals);
}
