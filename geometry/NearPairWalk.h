#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/EdgePairSweep.h"
#include "geometry/EdgeProximityGrid.h"

// The pairs of the x sweep (EdgePairSweep's, in its order) that can matter to a walk looking for crossings and for
// ends within a distance of the other edge, found through a proximity grid instead of by walking them all. Every
// other pair of the sweep is one such a walk would turn away. The walk's visits may move vertices; each move,
// reported through vertexMoved, brings in the pairs the moved edges come near, still in the sweep's order, so that
// the visits are those of the full walk, one for one.
class NearPairWalk {
public:
    // ranges: the sweep's x intervals; from, to: each edge's vertices, -1 for an edge that takes no part;
    // reach: the distance within which pairs count, rounding allowed for; crossings: whether crossing pairs
    // count too, until the first move; d: the distance the sweep's own walk turns pairs away by. Where the grid
    // would cost more than the sweep's walk of all its pairs (shapes small against the reach, or vertices that
    // keep moving), that walk takes over, from the pair reached. Large shapes whose edges do not cross list their
    // first pairs from sweeps that keep the edges in order instead (a grid's cells hold many long edges each where
    // the vertices spread among them), and build the grid only once a vertex moves.
    NearPairWalk(EdgePairSweep& sweep, const DynArray<Point2D>& ranges, const DynArray<int32_t>& from,
                 const DynArray<int32_t>& to, const DynArray<Point2D>& points, double reach, bool crossings, double d);

    // Calls visit(e1, e2) with the sweep's records, as EdgePairSweep::walk would for the pairs that may matter.
    template <class Visit>
    void walk(Visit visit);

    void vertexMoved(int32_t v);

private:
    // The pair's place in the sweep's order: the later edge's rank, then the earlier one's.
    void offer(int32_t e1, int32_t e2, DynArray<int64_t>& into) const;
    // Lines too short for a direction of their own measure distances across the x axis, far beyond the reach:
    // all the sweep's pairs of such an edge may matter.
    bool isShort(int32_t e) const;
    void offerAllPartners(int32_t e, DynArray<int64_t>& into) const;
    // The pairs that may matter at the current positions, after the current one, sorted: from the grid, or at the
    // start from the ordered sweeps, which answer false where edges may cross.
    void listFromHere(bool crossings);
    bool listFromOrderedSweeps();
    // Adds the pairs of the short edges to the list, then sorts it.
    void finishList();
    // Adds work done on the grid, handing over to the sweep's walk once it outgrows that walk's.
    void spend(int64_t work);

    EdgePairSweep* sweep_;
    const DynArray<Point2D>* ranges_;
    const DynArray<int32_t>* from_;
    const DynArray<int32_t>* to_;
    const DynArray<Point2D>* points_;
    // None where the sweep's walk costs less from the start, or until the first move where the ordered sweeps
    // listed the pairs.
    std::unique_ptr<EdgeProximityGrid> grid_;
    int64_t edgeCount_;
    double reach_, d_;
    int64_t budget_, spent_ = 0;
    bool handedOver_ = false;
    int64_t current_ = -1; // the place of the pair being visited
    DynArray<int64_t> listed_;
    int32_t cursor_ = 0;
    DynArray<int64_t> added_; // a heap, smallest first: pairs brought in by moves
};

template <class Visit>
void NearPairWalk::walk(Visit visit) {
    auto later = [](int64_t a, int64_t b) { return a > b; };
    for (;;) {
        if (handedOver_) {
            sweep_->walk(d_, visit, current_);
            return;
        }
        const bool inList = cursor_<listed_.count(), inHeap = added_.count()> 0;
        if (!inList && !inHeap) return;
        int64_t next;
        if (inHeap && (!inList || added_[0] < listed_[cursor_])) {
            std::pop_heap(added_.begin(), added_.end(), later);
            next = added_[added_.count() - 1];
            added_.setCount(added_.count() - 1);
        } else {
            next = listed_[cursor_++];
        }
        if (next <= current_) continue; // offered more than once
        current_ = next;
        visit(sweep_->edgeAt(static_cast<int32_t>(next % edgeCount_)),
              sweep_->edgeAt(static_cast<int32_t>(next / edgeCount_)));
    }
}
