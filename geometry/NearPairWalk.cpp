// NearPairWalk: the x sweep's pairs that may matter, found through a proximity grid and walked in the sweep's order.
#include "geometry/NearPairWalk.h"

#include <climits>
#include <cmath>

#include "geometry/NearEdgeSweep.h"

namespace {
// How far, in reaches, vertices may drift from where the grid saw them before it is built again: a nudge moves
// a vertex by less than one and a half, and the smaller the drift the fewer edges each cell holds.
constexpr double kDriftInReaches = 2.0;
// Line2D's squared length below which a line's normal is fixed, doubled against rounding.
constexpr double kShortSquared = 2e-5;
// About how many of the sweep's pairs its walk turns away in the time the grid takes for one unit of its work.
constexpr int64_t kGridWorkPerPair = 8;
// The least work of the grid per edge (filing it, testing its ends): below this the sweep's walk costs less
// whatever the grid would find.
constexpr int64_t kLeastGridWorkPerEdge = 20;
// From this many edges the ordered sweeps are tried before the grid: below it the grid's cells hold few edges
// whatever the shape.
constexpr int64_t kOrderedSweepsFromEdges = 2048;
} // namespace

NearPairWalk::NearPairWalk(EdgePairSweep& sweep, const DynArray<Point2D>& ranges, const DynArray<int32_t>& from,
                           const DynArray<int32_t>& to, const DynArray<Point2D>& points, double reach, bool crossings,
                           double d)
    : sweep_(&sweep), ranges_(&ranges), from_(&from), to_(&to), points_(&points), edgeCount_(from.count()),
      reach_(reach), d_(d), budget_(edgeCount_ * (edgeCount_ - 1) / 2) {
    // Not even every pair of a small shape pays for the grid: the sweep's pairs are not counted then.
    spend(kLeastGridWorkPerEdge * edgeCount_);
    if (handedOver_) return;
    budget_ = sweep.pairCount();
    spend(0);
    if (handedOver_) return;
    if (edgeCount_ >= kOrderedSweepsFromEdges) {
        // Both sweeps sort their events and look each one up in the order of a few thousand edges at least.
        spend(static_cast<int64_t>(edgeCount_ * std::log2(double(edgeCount_))));
        if (handedOver_ || listFromOrderedSweeps()) return;
    }
    grid_ = std::make_unique<EdgeProximityGrid>(from, to, points, reach, kDriftInReaches * reach);
    spend(grid_->cost());
    if (!handedOver_) listFromHere(crossings);
}

void NearPairWalk::spend(int64_t work) {
    spent_ += work;
    if (spent_ * kGridWorkPerPair <= budget_) return;
    handedOver_ = true;
    listed_.setCount(0);
    added_.setCount(0);
}

void NearPairWalk::offer(int32_t e1, int32_t e2, DynArray<int64_t>& into) const {
    if (e1 == e2) return;
    const Point2D& r1 = (*ranges_)[e1];
    const Point2D& r2 = (*ranges_)[e2];
    if (r1.y < r2.x || r2.y < r1.x) return; // not a pair of the sweep
    int32_t k1 = sweep_->rankOf(e1), k2 = sweep_->rankOf(e2);
    if (k1 > k2) std::swap(k1, k2);
    const int64_t place = k2 * edgeCount_ + k1;
    if (place > current_) into.append(place);
}

bool NearPairWalk::isShort(int32_t e) const {
    return ((*points_)[(*to_)[e]] - (*points_)[(*from_)[e]]).lengthSquared() <= kShortSquared;
}

void NearPairWalk::offerAllPartners(int32_t e, DynArray<int64_t>& into) const {
    for (int32_t other = 0; other < edgeCount_; ++other)
        if ((*from_)[other] >= 0) offer(e, other, into);
}

void NearPairWalk::listFromHere(bool crossings) {
    listed_.setCount(0);
    cursor_ = 0;
    added_.setCount(0);
    grid_->nearPairs(crossings, [this](int32_t e1, int32_t e2) { offer(e1, e2, listed_); });
    finishList();
}

bool NearPairWalk::listFromOrderedSweeps() {
    NearEdgeSweep ordered(*from_, *to_, *points_, reach_);
    DynArray<NearEdgeSweep::EdgePair> pairs;
    // Where no two edges cross, the near pairs are all the crossings want too. More pairs than the work left before
    // the sweep's walk takes over go to the grid, which hands over when its own count says so.
    const int64_t most = std::min<int64_t>(budget_ / kGridWorkPerPair - spent_, INT32_MAX / 2);
    if (!ordered.nearPairs(pairs, most)) return false;
    listed_.setCount(0);
    cursor_ = 0;
    added_.setCount(0);
    for (const NearEdgeSweep::EdgePair& pair : pairs) offer(pair.first, pair.second, listed_);
    finishList();
    return true;
}

void NearPairWalk::finishList() {
    for (int32_t e = 0; e < edgeCount_; ++e) {
        if ((*from_)[e] < 0 || !isShort(e)) continue;
        spend(edgeCount_);
        if (handedOver_) return;
        offerAllPartners(e, listed_);
    }
    std::sort(listed_.begin(), listed_.end());
    listed_.setCount(static_cast<int32_t>(std::unique(listed_.begin(), listed_.end()) - listed_.begin()));
}

void NearPairWalk::vertexMoved(int32_t v) {
    sweep_->vertexMoved(v);
    if (handedOver_) return;
    if (!grid_) {
        // The first move after the ordered sweeps: the grid is built where the vertices are now, and the pairs
        // still to come listed from it, as after a drift.
        grid_ = std::make_unique<EdgeProximityGrid>(*from_, *to_, *points_, reach_, kDriftInReaches * reach_);
        spend(grid_->cost());
        if (!handedOver_) listFromHere(false);
        return;
    }
    if (!grid_->vertexMoved(v)) {
        // Drifted too far for the grid: built again where the vertices are now, the pairs still to come listed
        // afresh. Crossings no longer count once a vertex has moved.
        grid_->rebuild();
        spend(grid_->cost());
        if (!handedOver_) listFromHere(false);
        return;
    }
    const int32_t before = added_.count();
    spend(grid_->pairsAtMovedVertex(v, [this](int32_t e1, int32_t e2) { offer(e1, e2, added_); }));
    if (handedOver_) return;
    for (const int32_t* e = grid_->edgesAtBegin(v); e != grid_->edgesAtEnd(v); ++e) {
        if (!isShort(*e)) continue;
        spend(edgeCount_);
        if (handedOver_) return;
        offerAllPartners(*e, added_);
    }
    auto later = [](int64_t a, int64_t b) { return a > b; };
    for (int32_t k = before; k < added_.count(); ++k) std::push_heap(added_.begin(), added_.begin() + k + 1, later);
}
