// ShapeVertexWelder: decides which vertices the edges of a 2D shape weld to.
#include "geometry/ShapeVertexWelder.h"

#include <algorithm>
#include <cmath>

#include "geometry/Ranges.h"

ShapeVertexWelder::ShapeVertexWelder(DynArray<IndexPair>& edges, const DynArray<Point2D>& points, double tolerance)
    : edges_(edges), points_(points), tolerance_(tolerance), limit_(tolerance * tolerance) {
    const size_t n = static_cast<size_t>(edges.count());
    rank_.assign(n, -1);
    cellOf_.assign(n, -1);
    previous_.assign(n, -1);
    next_.assign(n, -1);
    double largest = 0;
    for (const IndexPair& e : edges)
        if (e.vertexID >= 0 && e.vertexID < points.count())
            largest = std::max({largest, std::fabs(points[e.vertexID].x), std::fabs(points[e.vertexID].y)});
    // A weld needs both coordinate differences within the tolerance (or below the square root of the
    // smallest double when the square underflows), at most a quarter of a cell, so a partner lies in one of at
    // most two cells per axis. The floor on the width keeps coordinate / width below 2^47, where each rounding
    // stays far below the eighth of a cell the reach leaves spare.
    cellWidth_ = 4 * std::max({tolerance, largest * 0x1p-49, 1e-150});
}

void ShapeVertexWelder::weld(DynArray<IndexPair>& edges, const DynArray<Point2D>& points, double tolerance) {
    ShapeVertexWelder(edges, points, tolerance).run();
}

void ShapeVertexWelder::run() {
    const int32_t n = edges_.count();
    std::vector<int32_t> order;
    order.reserve(n);
    intervals_.assign(n, Point2D(1.0, -1.0));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = edges_[i].vertexID;
        if (v < 0 || v >= points_.count()) continue;
        const double x = points_[v].x;
        intervals_[i] = Point2D(x - tolerance_, x + tolerance_);
        order.push_back(i);
    }
    // The sweep's order: low ends ascending, ties in edge order.
    std::stable_sort(order.begin(), order.end(),
                     [this](int32_t a, int32_t b) { return intervals_[a].x < intervals_[b].x; });
    for (size_t r = 0; r < order.size(); ++r) rank_[order[r]] = static_cast<int32_t>(r);
    for (int32_t current : order) sweepOne(current);
}

int64_t ShapeVertexWelder::cellOf(double v) const {
    return static_cast<int64_t>(std::floor(v / cellWidth_ + 0.5));
}

void ShapeVertexWelder::reachOf(double v, int64_t& first, int64_t& last) const {
    const double u = v / cellWidth_;
    first = static_cast<int64_t>(std::floor(u + 0.125));
    last = static_cast<int64_t>(std::floor(u + 0.875));
}

// Each cell is a doubly linked list through the edges, so that moving one is two relinks.
void ShapeVertexWelder::insert(int32_t edge) {
    const Point2D& p = positionOf(edge);
    const int32_t count = static_cast<int32_t>(heads_.size());
    const int32_t cell = cells_.findOrMake(GridCell{cellOf(p.x), cellOf(p.y), 0}, count);
    if (cell == count) heads_.push_back(-1);
    cellOf_[edge] = cell;
    previous_[edge] = -1;
    next_[edge] = heads_[cell];
    if (next_[edge] >= 0) previous_[next_[edge]] = edge;
    heads_[cell] = edge;
}

void ShapeVertexWelder::remove(int32_t edge) {
    if (previous_[edge] >= 0)
        next_[previous_[edge]] = next_[edge];
    else
        heads_[cellOf_[edge]] = next_[edge];
    if (next_[edge] >= 0) previous_[next_[edge]] = previous_[edge];
    cellOf_[edge] = -1;
}

void ShapeVertexWelder::gather(int32_t current, const Point2D& query, int32_t after) {
    found_.clear();
    int64_t x0, x1, y0, y1;
    reachOf(query.x, x0, x1);
    reachOf(query.y, y0, y1);
    const Point2D& interval = intervals_[current];
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y) {
            const int32_t cell = cells_.find(GridCell{x, y, 0});
            for (int32_t e = cell < 0 ? -1 : heads_[cell]; e >= 0; e = next_[e])
                if (rank_[e] > after && rangeOverlaps(intervals_[e], interval) &&
                    (positionOf(e) - query).lengthSquared() <= limit_)
                    found_.push_back(e);
        }
    std::sort(found_.begin(), found_.end(), [this](int32_t a, int32_t b) { return rank_[a] < rank_[b]; });
}

// Every pair (earlier, current) that the sweep lists and that does not gather is one whose vertices lie
// beyond the tolerance, which changes nothing; the rest are applied in the sweep's order. Only current's own
// vertex changes the query while its pairs are walked, so a change of position gathers again.
void ShapeVertexWelder::sweepOne(int32_t current) {
    int32_t& mine = edges_[current].vertexID;
    gather(current, points_[mine], -1);
    for (size_t k = 0; k < found_.size(); ++k) {
        const int32_t earlier = found_[k];
        int32_t& theirs = edges_[earlier].vertexID;
        if (theirs == mine) continue;
        if (theirs > mine) {
            remove(earlier);
            theirs = mine;
            insert(earlier);
            continue;
        }
        const Point2D before = points_[mine];
        mine = theirs;
        const Point2D& now = points_[mine];
        if (now.x != before.x || now.y != before.y) {
            gather(current, now, rank_[earlier]);
            k = static_cast<size_t>(-1);
        }
    }
    insert(current);
}
