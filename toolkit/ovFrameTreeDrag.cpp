// Dragging a divider of the workspace layout: the clamp to the spanning column or row, and the placing of every
// node beneath it that pushes the neighbouring dividers and edges along, worked on the live tree.
#include <algorithm>
#include <deque>

#include "toolkit/ovAlert.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameTree.h"

namespace {

// More dividers than this pushed in one drag step means the layout is damaged, not that it is big.
constexpr int kMostRailMoves = 100;

// A rectangle seen along the drag: near is the left (or top) edge, far the right (or bottom) one.
class DragAxis {
public:
    explicit DragAxis(int direction) : direction_(direction), sideBySide_(direction == ovFrameTreeNode::kSideBySide) {}

    int direction() const { return direction_; }
    int minimum() const { return sideBySide_ ? ovFrameTree::kMinimumWidth : ovFrameTree::kMinimumHeight; }
    int nearEdge(const ovRect& r) const { return sideBySide_ ? r.left() : r.top(); }
    int farEdge(const ovRect& r) const { return sideBySide_ ? r.right() : r.bottom(); }
    int extent(const ovRect& r) const { return farEdge(r) - nearEdge(r); }
    void setNear(ovRect& r, int v) const { sideBySide_ ? r.setLeft(v) : r.setTop(v); }
    void setFar(ovRect& r, int v) const { sideBySide_ ? r.setRight(v) : r.setBottom(v); }
    // The span across the drag: top and bottom for a side-by-side divider.
    bool sameSpan(const ovRect& a, const ovRect& b) const {
        return sideBySide_ ? a.top() == b.top() && a.bottom() == b.bottom()
                           : a.left() == b.left() && a.right() == b.right();
    }
    bool splitsAlong(const ovFrameTreeNode* node) const {
        return node != nullptr && !node->isLeaf() && node->splitDirection == direction_;
    }
    int divider(const ovFrameTreeNode* node) const { return nearEdge(node->rect) + node->splitAmount; }

    // The frames a subtree sets side by side along the axis at most, each needing the minimum.
    int framesAcross(const ovFrameTreeNode* node) const {
        if (node == nullptr || node->isLeaf()) return 1;
        const int first = framesAcross(node->first), second = framesAcross(node->second);
        return splitsAlong(node) ? first + second : std::max(first, second);
    }
    // The frames of a subtree that lie between its near edge (towardsNear) or its far edge and the dividers of
    // the subtree that lie on the coordinate g: those must stay between that edge and g wherever g goes. -1 when
    // no divider of the subtree lies on g.
    int framesBeside(const ovFrameTreeNode* node, int g, bool towardsNear) const {
        if (node == nullptr || node->isLeaf()) return -1;
        if (!splitsAlong(node))
            return std::max(framesBeside(node->first, g, towardsNear), framesBeside(node->second, g, towardsNear));
        const int d = divider(node);
        if (d == g) return framesAcross(towardsNear ? node->first : node->second);
        const bool gInSecond = d < g;
        const ovFrameTreeNode* holder = gInSecond ? node->second : node->first;
        const int inside = framesBeside(holder, g, towardsNear);
        if (inside < 0) return -1;
        // Crossing this node's divider on the way to the edge adds the frames of the other child.
        if (towardsNear == gInSecond) return inside + framesAcross(gInSecond ? node->first : node->second);
        return inside;
    }

private:
    int direction_;
    bool sideBySide_;
};

void markLeaves(ovFrameTreeNode* node) {
    if (node == nullptr) return;
    if (node->frame != nullptr) node->frame->setLaidOut(true);
    markLeaves(node->first);
    markLeaves(node->second);
}

// A node of the spanning subtree and the near and far edges it is to take.
struct Placement {
    ovFrameTreeNode* node;
    int nearEdge;
    int farEdge;
};

// Gives the node its new edges and its divider its new place: the dragged coordinate for a divider that lay on
// it, else where it was, but never closer to either edge than the frames on that side need. A divider kept from
// its place by a frame at its minimum is pushed along, and pushes the dividers beyond it in turn when its
// children are placed. Answers whether the divider moved.
bool place(const Placement& p, int from, int to, const DragAxis& axis) {
    ovFrameTreeNode* node = p.node;
    ovRect r = node->rect;
    int split = node->splitAmount;
    bool dividerMoved = false;
    if (axis.splitsAlong(node)) {
        const int before = axis.divider(node);
        int lowest = p.nearEdge + axis.minimum() * axis.framesAcross(node->first);
        int highest = p.farEdge - axis.minimum() * axis.framesAcross(node->second);
        // Dividers of the children that lie on the dragged coordinate go with it, and push this one ahead of
        // them when the frames between cannot shrink.
        if (const int framesAhead = axis.framesBeside(node->first, from, false); framesAhead >= 0)
            lowest = std::max(lowest, to + axis.minimum() * framesAhead);
        if (const int framesBehind = axis.framesBeside(node->second, from, true); framesBehind >= 0)
            highest = std::min(highest, to - axis.minimum() * framesBehind);
        const int divider = std::min(std::max(before == from ? to : before, lowest), highest);
        split = std::max(0, divider - p.nearEdge);
        dividerMoved = p.nearEdge + split != before;
    }
    axis.setNear(r, p.nearEdge);
    axis.setFar(r, p.farEdge);
    if (!(r == node->rect) || split != node->splitAmount) {
        node->rect = r;
        node->splitAmount = split;
        markLeaves(node);
    }
    return dividerMoved;
}

} // namespace

bool ovFrameTree::dragDivider(ovFrameTreeNode* divided, const ovPoint& point) {
    if (divided == nullptr || divided->isLeaf()) return false;
    const DragAxis axis(divided->splitDirection);
    const bool sideBySide = divided->splitDirection == ovFrameTreeNode::kSideBySide;
    // The frames' bounds are authoritative: every rectangle of the tree is brought up to date once, before
    // the moves work on the nodes' own rectangles.
    preOrder([](ovFrameTreeNode* node) {
        node->currentRect();
        return true;
    });
    // The outermost node with the divider's span holds everything the drag may push.
    ovFrameTreeNode* spanning = divided;
    for (ovFrameTreeNode* up = parentOf(divided); up != nullptr && axis.sameSpan(up->rect, divided->rect);
         up = parentOf(up))
        spanning = up;
    const int g = axis.divider(divided);
    const int lowest = axis.nearEdge(spanning->rect) + axis.minimum() * axis.framesBeside(spanning, g, true);
    const int highest = axis.farEdge(spanning->rect) - axis.minimum() * axis.framesBeside(spanning, g, false);
    const int wanted = std::min(std::max(sideBySide ? point.x() : point.y(), lowest), highest);
    if (wanted == g) return false;

    // Parents are placed before their children, breadth first; every divider that moves is one rail move.
    std::deque<Placement> pending{Placement{spanning, axis.nearEdge(spanning->rect), axis.farEdge(spanning->rect)}};
    int moves = 0;
    while (!pending.empty()) {
        const Placement p = pending.front();
        pending.pop_front();
        if (place(p, g, wanted, axis) && ++moves > kMostRailMoves) {
            ovMessageBox(sideBySide ? "\rERROR: Infinitely looping over horizontal rails."
                                    : "\rERROR: Infinitely looping over vertical rails.",
                         nullptr);
            break;
        }
        ovFrameTreeNode* node = p.node;
        if (node->isLeaf()) continue;
        if (axis.splitsAlong(node)) {
            pending.push_back(Placement{node->first, p.nearEdge, axis.divider(node)});
            pending.push_back(Placement{node->second, axis.divider(node), p.farEdge});
        } else {
            pending.push_back(Placement{node->first, p.nearEdge, p.farEdge});
            pending.push_back(Placement{node->second, p.nearEdge, p.farEdge});
        }
    }
    return true;
}
