#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/PairWalk.h"
#include "geometry/Ranges.h"
#include "geometry/VertexEdgeIndex.h"

// The pairs of edges whose x ranges meet, in the order IntervalSweep lists them, for a walk that mostly passes
// over pairs lying apart. Each edge's vertices, their positions and the box of its segment are kept beside it in
// sweep order, so that turning a pair away reads two records instead of the edge list and the points; the
// records follow the vertices as they move.
class EdgePairSweep {
public:
    // An edge as the walk hands it over, at the current positions of its vertices.
    struct Edge {
        Point2D start, end;
        double left, right, bottom, top; // the segment's box
        double largest;                  // the largest magnitude among the four coordinates
        int32_t from, to, edge;
    };

    // ranges: one x interval per edge, with finite ends (the empty interval for an edge that takes no part);
    // from and to: the edge's two vertex numbers in points, only read for edges with a nonempty interval.
    EdgePairSweep(const DynArray<Point2D>& ranges, const DynArray<int32_t>& from, const DynArray<int32_t>& to,
                  const DynArray<Point2D>& points);

    // Calls visit(e1, e2) for every pair the interval sweep lists (e1 earlier in the sweep) whose segments do
    // not lie apart in y by more than d, in the sweep's order. visit may move vertices, reporting each move
    // through vertexMoved before it goes on. after: where a walk taken over from elsewhere goes on, only the
    // pairs placed beyond it visited (a place is the later edge's rank times the edge count plus the earlier's).
    template <class Visit>
    void walk(double d, Visit visit, int64_t after = -1);

    // How many pairs the interval sweep lists.
    int64_t pairCount() const;

    // The records of the edges at vertex v follow its new position.
    void vertexMoved(int32_t v);

    // An edge's place in the sweep's order, and the record at a place, for walks that pick their own pairs.
    int32_t rankOf(int32_t edge) const { return rankOf_[edge]; }
    const Edge& edgeAt(int32_t rank) const { return edges_[rank]; }

private:
    // What the walk reads for every pair, apart from the rest so that the skipping stays in few cache lines.
    struct Span {
        double low, high;   // the x interval the sweep sorts by
        double bottom, top; // the segment's height range, as in the edge
    };
    void place(int32_t rank);

    const DynArray<Point2D>* points_;
    DynArray<Span> spans_; // in sweep order
    DynArray<Edge> edges_; // in sweep order
    DynArray<int32_t> rankOf_;
    VertexEdgeIndex atVertex_; // the ranks of the edges at each vertex, in sweep order
    bool atVertexBuilt_ = false;
    DynArray<int32_t> active_;
};

template <class Visit>
void EdgePairSweep::walk(double d, Visit visit, int64_t after) {
    active_.setCount(0);
    const int32_t n = spans_.count();
    int32_t firstRank = 0, passedUpTo = -1;
    if (after >= 0) {
        firstRank = static_cast<int32_t>(after / n);
        passedUpTo = static_cast<int32_t>(after % n);
        // The active intervals on reaching firstRank, in their order, save those it drops at once anyway.
        for (int32_t earlier = 0; earlier < firstRank; ++earlier)
            if (spans_[earlier].high >= spans_[firstRank].low) active_.append(earlier);
    }
    for (int32_t rank = firstRank; rank < n; ++rank) {
        const double currentLow = spans_[rank].low;
        // The current edge's heights, read again after every visit, which may have moved its vertices.
        double low2 = spans_[rank].bottom, high2 = spans_[rank].top;
        double low2Less = low2 - d, high2More = high2 + d;
        // As in the interval sweep: intervals that end below the current low end leave for good, the rest keep
        // their order. Every interval kept starts at or below the current low end (the sort) and ends at or above
        // it, so it meets the current one: with finite ends the overlap test of the interval sweep holds for all.
        int32_t kept = 0;
        const int32_t activeCount = active_.count();
        for (int32_t k = 0; k < activeCount; ++k) {
            const int32_t earlierRank = active_[k];
            const Span& earlier = spans_[earlierRank];
            if (earlier.high < currentLow) continue;
            active_[kept++] = earlierRank;
            if (earlierRank <= passedUpTo) continue;
            const double low1 = earlier.bottom, high1 = earlier.top;
            if ((high2 < low1 - d && low1 > high2More) || (high1 < low2Less && low2 > high1 + d)) continue;
            const Edge& e1 = edges_[earlierRank];
            const Edge& e2 = edges_[rank];
            if (e1.from < 0 || e2.from < 0) continue; // an edge without an interval has no vertices to read
            visit(e1, e2);
            low2 = spans_[rank].bottom;
            high2 = spans_[rank].top;
            low2Less = low2 - d;
            high2More = high2 + d;
        }
        active_.setCount(kept);
        active_.append(rank);
        passedUpTo = -1;
    }
}
