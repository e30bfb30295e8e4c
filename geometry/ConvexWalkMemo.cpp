// ConvexWalkMemo: the walks of the convex decomposition that took no piece, kept to be stepped over next time.
#include "geometry/ConvexWalkMemo.h"

#include <algorithm>

// Keeps one walk per first edge through linked arrays: walkOf_ gives a place in walks_, whose
// entry marks a run in edges_. They are emptied together because the indices in one refer to the
// next.
void ConvexWalkMemo::clear() {
    walkOf_.clear();
    walks_.clear();
    edges_.clear();
}

const ConvexWalkMemo::Walk* ConvexWalkMemo::find(int32_t first) const {
    if (first < 0 || size_t(first) >= walkOf_.size() || walkOf_[first] < 0) return nullptr;
    const Walk& walk = walks_[walkOf_[first]];
    return walk.steps > 0 ? &walk : nullptr;
}

void ConvexWalkMemo::remember(Walk walk, const int32_t* chain) {
    const int32_t first = chain[0], length = walk.steps + 1;
    if (size_t(first) >= walkOf_.size()) walkOf_.resize(size_t(first) + 1, -1);
    if (walkOf_[first] < 0) {
        walkOf_[first] = int32_t(walks_.size());
        walks_.push_back(Walk());
    }
    Walk& slot = walks_[walkOf_[first]];
    // A walk of 3 steps needs 4 places; a slot with room for 6 is overwritten where it lies.
    if (slot.room < length) {
        if (edges_.size() + length > kMaxEdges) {
            // Clearing also drops the slot just made, so the call starts over.
            clear();
            remember(walk, chain);
            return;
        }
        walk.begin = int32_t(edges_.size());
        walk.room = length;
        edges_.resize(edges_.size() + length);
    } else {
        walk.begin = slot.begin;
        walk.room = slot.room;
    }
    std::copy(chain, chain + length, edges_.begin() + walk.begin);
    slot = walk;
}

void ConvexWalkMemo::forget(int32_t first) {
    // A step count of -1 makes find return null, while the slot keeps its room for a later walk.
    if (first >= 0 && size_t(first) < walkOf_.size() && walkOf_[first] >= 0) walks_[walkOf_[first]].steps = -1;
}
