#pragma once

#include "foundation/Bounds3.h"
#include "foundation/Vector3.h"

#include <cstddef>
#include <vector>

// A bounding-volume hierarchy over numbered boxes, so that a pick segment visits the few boxes near it instead of
// every box of the scene. Each node's box holds the boxes below it; a segment that misses a node's box (widened as
// the leaves are) misses every box below it, so the tree only leaves out boxes the plain test would reject.
class PickBoxTree {
public:
    struct Item {
        Bounds3 box;
        int index = 0;
    };

    // Builds the tree over the items, replacing what it held.
    void build(std::vector<Item> items);
    // Calls visit(index) for every item in a node whose box, widened by widen on every side, the segment from a
    // to b meets, in no particular order: the items the caller must test exactly, a superset of those it meets.
    template <class Visit>
    void visitNear(const Vector3& a, const Vector3& b, double widen, Visit&& visit) const;

    bool empty() const { return items_.empty(); }

private:
    struct Node {
        Bounds3 box;
        // A leaf holds items_[first, first + count); an inner node's children are nodes[first] and nodes[first + 1].
        int first = 0;
        int count = 0;
    };
    void buildNode(int self, int begin, int end);
    static bool segmentMeetsWidened(const Vector3& a, const Vector3& b, const Bounds3& box, double widen);

    std::vector<Item> items_;
    std::vector<Node> nodes_;
};

template <class Visit>
void PickBoxTree::visitNear(const Vector3& a, const Vector3& b, double widen, Visit&& visit) const {
    if (nodes_.empty()) return;
    // The tree is balanced by its median splits, so its depth stays near log2 of the item count.
    int stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        if (!segmentMeetsWidened(a, b, node.box, widen)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) visit(items_[static_cast<size_t>(i)].index);
            continue;
        }
        stack[top++] = node.first;
        stack[top++] = node.first + 1;
    }
}
