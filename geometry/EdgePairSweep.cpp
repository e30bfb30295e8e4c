// EdgePairSweep: the pairs of edges whose x ranges meet, in interval-sweep order, with the edges' boxes beside them.
#include "geometry/EdgePairSweep.h"

EdgePairSweep::EdgePairSweep(const DynArray<Point2D>& ranges, const DynArray<int32_t>& from,
                             const DynArray<int32_t>& to, const DynArray<Point2D>& points)
    : points_(&points) {
    const int32_t n = ranges.count();
    // The same stable sort by low end as the interval sweep's, so that the pairs come out in its order.
    struct Low {
        double x;
        int32_t index;
    };
    DynArray<Low> lows;
    lows.setCount(n);
    for (int32_t i = 0; i < n; ++i) lows[i] = Low{ranges[i].x, i};
    std::stable_sort(lows.begin(), lows.end(), [](const Low& a, const Low& b) { return a.x < b.x; });
    spans_.setCount(n);
    edges_.setCount(n);
    rankOf_.setCount(n);
    for (int32_t rank = 0; rank < n; ++rank) {
        const int32_t e = lows[rank].index;
        spans_[rank].low = ranges[e].x;
        spans_[rank].high = ranges[e].y;
        Edge& edge = edges_[rank];
        edge.edge = e;
        rankOf_[e] = rank;
        // An edge without an interval pairs with nothing: its vertices are not read.
        const bool takesPart = !(ranges[e].x == kEmptyRange.x && ranges[e].y == kEmptyRange.y);
        edge.from = takesPart ? from[e] : -1;
        edge.to = takesPart ? to[e] : -1;
        if (!takesPart) {
            spans_[rank].bottom = kEmptyRange.x;
            spans_[rank].top = kEmptyRange.y;
            continue;
        }
        place(rank);
    }
}

void EdgePairSweep::place(int32_t rank) {
    Edge& edge = edges_[rank];
    edge.start = (*points_)[edge.from];
    edge.end = (*points_)[edge.to];
    edge.left = std::min(edge.start.x, edge.end.x);
    edge.right = std::max(edge.start.x, edge.end.x);
    edge.bottom = std::min(edge.start.y, edge.end.y);
    edge.top = std::max(edge.start.y, edge.end.y);
    edge.largest = std::max(std::max(std::fabs(edge.start.x), std::fabs(edge.start.y)),
                            std::max(std::fabs(edge.end.x), std::fabs(edge.end.y)));
    spans_[rank].bottom = edge.bottom;
    spans_[rank].top = edge.top;
}

void EdgePairSweep::vertexMoved(int32_t v) {
    // Filed at the first move only: most walks move nothing, and the edges' vertices never change.
    if (!atVertexBuilt_) {
        atVertex_.build(edges_.count(), points_->count(), [this](int32_t rank, int32_t& from, int32_t& to) {
            from = edges_[rank].from;
            to = edges_[rank].to;
        });
        atVertexBuilt_ = true;
    }
    for (const int32_t* rank = atVertex_.begin(v); rank != atVertex_.end(v); ++rank) place(*rank);
}

int64_t EdgePairSweep::pairCount() const {
    // An interval ending below the low end of a later one is the only kind that misses it, and it comes earlier.
    const int32_t n = spans_.count();
    DynArray<double> highs;
    highs.setCount(n);
    for (int32_t rank = 0; rank < n; ++rank) highs[rank] = spans_[rank].high;
    std::sort(highs.begin(), highs.end());
    int64_t pairs = 0;
    int32_t below = 0;
    for (int32_t rank = 0; rank < n; ++rank) {
        while (below < n && highs[below] < spans_[rank].low) ++below;
        pairs += rank - std::min(below, rank);
    }
    return pairs;
}
