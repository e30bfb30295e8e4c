// NormalBoxTree: normals in numbered slots under a tree of bounding boxes.
#include "geometry/NormalBoxTree.h"

#include <algorithm>

namespace {

// Far above the rounding of a dot product of unit normals and of the bounds below.
constexpr double kMargin = 1e-9;

// The least and the greatest dot product of n with a point of the box.
void dotRange(const double lo[3], const double hi[3], const Vector3& n, double& least, double& most) {
    const double c[3] = {n.x, n.y, n.z};
    least = most = 0;
    for (int a = 0; a < 3; ++a) {
        // A negative component swaps which face gives the least: with c = -0.5, lo = 0.2 and hi =
        // 0.6, p is -0.1 and q is -0.3, so least takes q.
        const double p = c[a] * lo[a], q = c[a] * hi[a];
        least += std::min(p, q);
        most += std::max(p, q);
    }
}

} // namespace

NormalBoxTree::NormalBoxTree(int slots) {
    while (leaves_ < slots) leaves_ *= 2;
    // Node 1 is the root, node n has children 2n and 2n + 1, and slot s is the leaf leaves_ + s;
    // entry 0 stays unused.
    boxes_.resize(2 * size_t(leaves_));
    normals_.resize(size_t(leaves_));
}

// Writes the leaf alone, leaving its ancestors stale: after a run of fills, rebuild() must come
// before any query.
void NormalBoxTree::fill(int slot, const Vector3& normal, int time) {
    normals_[slot] = normal;
    Box& leaf = boxes_[leaves_ + slot];
    leaf.earliest = leaf.last = time;
    leaf.lo[0] = leaf.hi[0] = normal.x;
    leaf.lo[1] = leaf.hi[1] = normal.y;
    leaf.lo[2] = leaf.hi[2] = normal.z;
    leaf.empty = false;
}

void NormalBoxTree::rebuild() {
    // Counts down so that both children are combined before their parent reads them.
    for (int node = leaves_ - 1; node >= 1; --node) combine(node);
}

void NormalBoxTree::set(int slot, const Vector3& normal, int time) {
    fill(slot, normal, time);
    update(slot);
}

void NormalBoxTree::clear(int slot) {
    // The old normal stays in normals_, but the queries test the flag before they read it.
    boxes_[leaves_ + slot].empty = true;
    update(slot);
}

void NormalBoxTree::update(int slot) {
    // With 8 leaves, slot 5 is node 13, so nodes 6, 3 and 1 are combined.
    for (int node = (leaves_ + slot) / 2; node >= 1; node /= 2) combine(node);
}

void NormalBoxTree::combine(int node) {
    const Box &a = boxes_[2 * node], &b = boxes_[2 * node + 1];
    Box& box = boxes_[node];
    if (a.empty || b.empty) {
        // When both are empty this copies b, so the parent becomes empty too.
        box = a.empty ? b : a;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = std::min(a.lo[k], b.lo[k]);
        box.hi[k] = std::max(a.hi[k], b.hi[k]);
    }
    box.earliest = std::min(a.earliest, b.earliest);
    box.last = std::max(a.last, b.last);
    box.empty = false;
}

bool NormalBoxTree::anyWithin(const Vector3& n, double limit, int before) const {
    return anyWithin(1, n, limit, before);
}

bool NormalBoxTree::anyWithin(int node, const Vector3& n, double limit, int before) const {
    const Box& box = boxes_[node];
    // The slot of the least time stands for the whole box once the box lies surely inside.
    if (box.empty || box.earliest >= before) return false;
    // Boxes within the margin of the limit are always opened, so close cases are decided here by
    // the exact dot product.
    if (node >= leaves_) return n.dot(normals_[node - leaves_]) >= limit;
    double least, most;
    dotRange(box.lo, box.hi, n, least, most);
    if (most < limit - kMargin) return false;
    if (least >= limit + kMargin) return true;
    return anyWithin(2 * node, n, limit, before) || anyWithin(2 * node + 1, n, limit, before);
}

// Returns a time, not a slot: the least one at or after from whose normal has a dot product below
// limit, or -1.
int NormalBoxTree::earliestBeyond(const Vector3& n, double limit, int from) const {
    int best = -1;
    earliestBeyond(1, n, limit, from, best);
    return best;
}

void NormalBoxTree::earliestBeyond(int node, const Vector3& n, double limit, int from, int& best) const {
    const Box& box = boxes_[node];
    if (box.empty || box.last < from || (best >= 0 && box.earliest >= best)) return;
    if (node >= leaves_) {
        // A leaf's earliest and last are equal, so the test above has already shown its time to be
        // at least from and below best.
        if (n.dot(normals_[node - leaves_]) < limit) best = box.earliest;
        return;
    }
    double least, most;
    dotRange(box.lo, box.hi, n, least, most);
    if (least >= limit + kMargin) return;
    // The box's least time answers only if it is not before from: with times 3 and 9 and from = 5,
    // the children must be searched to find 9.
    if (most < limit - kMargin && box.earliest >= from) {
        best = box.earliest;
        return;
    }
    // What the first child finds in best lets the second be skipped when it holds nothing earlier.
    earliestBeyond(2 * node, n, limit, from, best);
    earliestBeyond(2 * node + 1, n, limit, from, best);
}
