// ovFrameTree: the layout of the workspace: a two-way partition of its rectangle whose leaves are frames.
#include "toolkit/ovFrameTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/ovAlert.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"
#include "toolkit/ovTextField.h"

namespace {

// The one slot for the application's lookup function, kept as a static local so it exists on first
// use from any place. It holds null until ovSetPanelOfKind fills it, and createFrames tests for
// that before calling through it.
ovPanelOfKind& panelLookup() {
    static ovPanelOfKind lookup = nullptr;
    return lookup;
}

// A leaf that has no frame yet does not count as empty: it may still carry stored panel kinds
// waiting for createFrames.
bool frameIsEmpty(const ovFrameTreeNode* node) {
    return node->isLeaf() && node->frame != nullptr && node->frame->panelCount() == 0;
}

// Sets the node's rectangle and its frame's together, so the two cannot drift apart when a leaf is
// moved.
void placeLeaf(ovFrameTreeNode* node, const ovRect& rect) {
    node->rect = rect;
    if (node->frame != nullptr) node->frame->setRect(rect);
}

// The cast drops the fraction towards zero, so 249.9 becomes 249 and -2.7 becomes -2. The small
// losses this leaves at edges are what the snapping in scaleAway and copyNode absorbs.
int truncated(double v) {
    return static_cast<int>(v);
}

// Scales a subtree from the rectangle R into the part left after a split of the given kind, the
// far side fixed (kinds 1, 3) or the near side fixed (kinds 2, 4); edges close to R's snap to them.
void scaleAway(ovFrameTreeNode* node, double f, int kind, const ovRect& R) {
    // The factor f is the share of R that the old content keeps. With kind 1, R from 0 to 400 and
    // f 0.75, the bottom stays at 400, a top edge at 0 moves to 400 - 0.75 * 400 = 100, and an
    // inner edge at 200 moves to 250.
    ovRect r = node->currentRect();
    auto far = [f](int edge, int c) { return truncated(edge - f * (edge - c)); };
    auto near = [f](int edge, int c) { return truncated(edge + f * (c - edge)); };
    switch (kind) {
    case 1: r.set(r.left(), far(R.bottom(), r.top()), r.right(), far(R.bottom(), r.bottom())); break;
    case 2: r.set(r.left(), near(R.top(), r.top()), r.right(), near(R.top(), r.bottom())); break;
    case 3: r.set(far(R.right(), r.left()), r.top(), far(R.right(), r.right()), r.bottom()); break;
    default: r.set(near(R.left(), r.left()), r.top(), near(R.left(), r.right()), r.bottom()); break;
    }
    auto snap = [](int v, int edge) { return std::abs(v - edge) <= ovFrameTree::kWorkspaceInset ? edge : v; };
    r.set(snap(r.left(), R.left()), snap(r.top(), R.top()), snap(r.right(), R.right()), snap(r.bottom(), R.bottom()));
    if (node->isLeaf()) {
        placeLeaf(node, r);
        return;
    }
    node->rect = r;
    scaleAway(node->first, f, kind, R);
    scaleAway(node->second, f, kind, R);
    // The split amount is read back from the first child only after both children are scaled.
    // Scaling it separately could round or snap differently and leave the divider off the
    // children's real edge.
    const ovRect& firstRect = node->first->currentRect();
    node->splitAmount =
        std::max(0, node->splitDirection == ovFrameTreeNode::kSideBySide ? firstRect.width() : firstRect.height());
}

// Grows the surviving subtree of a collapse into the area of the removed child: leaf edges that
// touch the removed area move to its far edge; inner nodes keep their dividers where they were.
ovRect growInto(ovFrameTreeNode* node, const ovRect& removed) {
    // Edges less than 6 apart count as touching, so rounding differences of up to 5 between
    // neighbours do not leave a gap after a collapse.
    constexpr int kTouch = 6;
    if (node->isLeaf()) {
        ovRect r = node->currentRect();
        if (std::abs(r.bottom() - removed.top()) < kTouch) r.setBottom(removed.bottom());
        if (std::abs(r.top() - removed.bottom()) < kTouch) r.setTop(removed.top());
        if (std::abs(r.right() - removed.left()) < kTouch) r.setRight(removed.right());
        if (std::abs(r.left() - removed.right()) < kTouch) r.setLeft(removed.left());
        placeLeaf(node, r);
        return r;
    }
    const ovRect old = node->rect;
    ovRect r = growInto(node->first, removed);
    r.unionWith(growInto(node->second, removed));
    // The split amount is measured from the node's own left or top edge, so it must grow by as
    // much as that edge moved back. If the left goes from 100 to 0 and the amount was 80, it
    // becomes 180 and the divider stays at 180.
    if (node->splitDirection == ovFrameTreeNode::kSideBySide) node->splitAmount += old.left() - r.left();
    if (node->splitDirection == ovFrameTreeNode::kStacked) node->splitAmount += old.top() - r.top();
    node->rect = r;
    return r;
}

// Copies the subtree recursively, scaling each edge about ref's top-left and then snapping it to
// ref's edges. With ref from 0 to 500 and sx 0.5, an edge at 997 scales to 498 and, being within 4
// of 500, becomes 500.
ovFrameTreeNode* copyNode(ovFrameTreeNode* source, double sx, double sy, const ovRect& ref) {
    auto* copy = new ovFrameTreeNode;
    const ovRect& r = source->currentRect();
    auto scale = [](int v, int origin, double s) { return truncated(origin + (v - origin) * s); };
    auto snap = [](int v, int edge) { return std::abs(v - edge) <= ovFrameTree::kWorkspaceInset ? edge : v; };
    copy->rect.set(snap(scale(r.left(), ref.left(), sx), ref.left()), snap(scale(r.top(), ref.top(), sy), ref.top()),
                   snap(scale(r.right(), ref.left(), sx), ref.right()),
                   snap(scale(r.bottom(), ref.top(), sy), ref.bottom()));
    copy->splitDirection = source->splitDirection;
    copy->splitAmount =
        truncated(source->splitAmount * (source->splitDirection == ovFrameTreeNode::kStacked ? sy : sx));
    // Stored kinds win over a live frame's panels. Either way the copy gets only kind numbers and
    // a selected index, never a frame, so it shares no window with the source.
    if (source->panelKinds.count() > 0) {
        copy->panelKinds.appendAll(source->panelKinds);
        copy->selectedPanel = source->selectedPanel;
    } else if (source->frame != nullptr && source->frame->panelCount() > 0) {
        for (int i = 0; i < source->frame->panelCount(); ++i)
            copy->panelKinds.append(source->frame->panelAt(i)->kind());
        copy->selectedPanel = source->frame->selectedIndex();
    }
    if (source->first != nullptr) copy->first = copyNode(source->first, sx, sy, ref);
    if (source->second != nullptr) copy->second = copyNode(source->second, sx, sy, ref);
    return copy;
}

// The largest number of dividers of that direction met on any path down the subtree.
int nestedDividers(const ovFrameTreeNode* node, int direction) {
    if (node == nullptr || node->isLeaf()) return 0;
    const int below = std::max(nestedDividers(node->first, direction), nestedDividers(node->second, direction));
    return below + (node->splitDirection == direction ? 1 : 0);
}

// Fits one node into r and then recurses. The parameter r is taken by value because its edges are
// adjusted here, and the scale factors come from r before that adjustment. A current side of zero
// gives the factor 1.0 and avoids a division by zero.
void resizeNode(ovFrameTreeNode* node, ovRect r, const ovRect& oldRoot, const ovRect& newRoot) {
    constexpr int kTolerance = ovFrameTree::kWorkspaceInset;
    const ovRect current = node->currentRect();
    const double sx = current.width() > 0 ? double(r.width()) / current.width() : 1.0;
    const double sy = current.height() > 0 ? double(r.height()) / current.height() : 1.0;
    auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    // An edge that lay on the old root's border is pinned to the new root's border, so rounding on
    // the way down the tree cannot pull the outer frames away from it.
    if (near(current.left(), oldRoot.left())) r.setLeft(newRoot.left());
    if (near(current.top(), oldRoot.top())) r.setTop(newRoot.top());
    if (near(current.right(), oldRoot.right())) r.setRight(newRoot.right());
    if (near(current.bottom(), oldRoot.bottom())) r.setBottom(newRoot.bottom());
    if (node->isLeaf()) {
        placeLeaf(node, r);
        return;
    }
    const bool side = node->splitDirection == ovFrameTreeNode::kSideBySide;
    const int minimum = side ? ovFrameTree::kMinimumWidth : ovFrameTree::kMinimumHeight;
    const int before = nestedDividers(node->first, node->splitDirection);
    const int after = nestedDividers(node->second, node->splitDirection);
    // Each side needs one minimum per frame lined up along the split, which is its nested dividers
    // plus one. Going from width 400 to 200, an amount of 120 scales to 60. With one nested
    // side-by-side divider in the first child it is raised to 2 * 50 = 100.
    int split = std::max(truncated(node->splitAmount * (side ? sx : sy)), minimum * (before + 1));
    // This limit comes second, so when there is too little room for both sides the second child's
    // minimum wins. At width 120 with a leaf as second child, a split of 100 is cut to 120 - 50 =
    // 70. The floor of zero below handles even smaller sizes.
    split = std::min(split, (side ? r.width() : r.height()) - minimum * (after + 1));
    node->splitAmount = std::max(0, split);
    node->rect = r;
    resizeNode(node->first, node->firstRect(), oldRoot, newRoot);
    resizeNode(node->second, node->secondRect(), oldRoot, newRoot);
}

} // namespace

void ovFrameTree::resize(const ovRect& newRoot) {
    if (root_ == nullptr) return;
    // Must be a copy: resizeNode overwrites the root's rectangle first and still compares every
    // deeper node's edges with the old one.
    const ovRect oldRoot = root_->currentRect();
    resizeNode(root_, newRoot, oldRoot, newRoot);
}

void ovSetPanelOfKind(ovPanelOfKind lookup) {
    panelLookup() = lookup;
}

ovFrameTree::ovFrameTree() {
    keywordTable();
}

ovFrameTree::~ovFrameTree() {
    clear();
    deleteRetiredFrames();
}

void ovFrameTree::setName(const char* name) {
    ovCopyTextField(name_, sizeof name_, name);
}

void ovFrameTree::clear() {
    delete root_;
    root_ = nullptr;
}

// Deletes the previous tree first, so the node passed in must not belong to it. The tree owns the
// new root from here on.
void ovFrameTree::setRoot(ovFrameTreeNode* node) {
    delete root_;
    root_ = node;
}

// Uses its own stack instead of recursion. The second child is pushed before the first so that the
// first is taken next. Children are read after the visit, so a visitor may set its node's child
// rectangles before they are reached, as the layout walks do, but one that deletes its node must
// answer false.
bool ovFrameTree::preOrder(const std::function<bool(ovFrameTreeNode*)>& visit) {
    std::vector<ovFrameTreeNode*> pending;
    if (root_ != nullptr) pending.push_back(root_);
    while (!pending.empty()) {
        ovFrameTreeNode* node = pending.back();
        pending.pop_back();
        if (!visit(node)) return false;
        if (node->second != nullptr) pending.push_back(node->second);
        if (node->first != nullptr) pending.push_back(node->first);
    }
    return true;
}

// The whole order is collected before the first visit. Nodes a visitor adds are therefore not
// visited, and a visitor that deletes a node still ahead in the list has to stop the walk by
// answering false.
bool ovFrameTree::postOrder(const std::function<bool(ovFrameTreeNode*)>& visit) {
    // Pre-order with the children swapped, reversed, is post-order.
    std::vector<ovFrameTreeNode*> order, pending;
    if (root_ != nullptr) pending.push_back(root_);
    while (!pending.empty()) {
        ovFrameTreeNode* node = pending.back();
        pending.pop_back();
        order.push_back(node);
        if (node->first != nullptr) pending.push_back(node->first);
        if (node->second != nullptr) pending.push_back(node->second);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (!visit(*it)) return false;
    return true;
}

// Children come before their parent in this walk, so the deepest node containing the point is
// found. An inner node is answered only when the point lies in its rectangle but in neither child;
// null means the point is outside the tree.
ovFrameTreeNode* ovFrameTree::nodeAt(const ovPoint& point) {
    ovFrameTreeNode* found = nullptr;
    postOrder([&](ovFrameTreeNode* node) {
        if (!node->currentRect().containsPoint(point)) return true;
        found = node;
        return false;
    });
    return found;
}

ovFrameTreeNode* ovFrameTree::nodeOfFrame(const ovFrame* frame) {
    ovFrameTreeNode* found = nullptr;
    preOrder([&](ovFrameTreeNode* node) {
        if (node->frame != frame) return true;
        found = node;
        return false;
    });
    return found;
}

ovFrameTreeNode* ovFrameTree::parentOf(const ovFrameTreeNode* child) {
    ovFrameTreeNode* found = nullptr;
    preOrder([&](ovFrameTreeNode* node) {
        if (node->first != child && node->second != child) return true;
        found = node;
        return false;
    });
    return found;
}

// The visitor answers true while the pane is not found, so a walk that was cut short means
// success, hence the negation. An empty tree gives false.
bool ovFrameTree::findPane(const ovPanel* pane, bool* isSelected) {
    return !preOrder(
        [&](ovFrameTreeNode* node) { return node->frame == nullptr || !node->frame->holdsPane(pane, isSelected); });
}

int ovFrameTree::leafCount() {
    int count = 0;
    preOrder([&](ovFrameTreeNode* node) {
        count += node->isLeaf() ? 1 : 0;
        return true;
    });
    return count;
}

void ovFrameTree::splitNode(int kind, ovFrameTreeNode* node, ovPanel* pane, double fraction) {
    // A null pane means only that the node is to become the root. If the tree already has one, the
    // call ends with an alert and a thrown null void pointer, before root_ is changed.
    if (pane == nullptr) {
        if (root_ != nullptr) {
            ovMessageBox("Bad Tree Top!", nullptr);
            throw static_cast<void*>(nullptr);
        }
        root_ = node;
        refreshFrames(true);
        return;
    }
    if (node == nullptr || kind < 1 || kind > 4) return;
    // Written as a negated range test so that a NaN, which fails every comparison, also falls back
    // to one half.
    if (!(fraction > 0.0 && fraction < 1.0)) fraction = 0.5;
    const ovRect R = node->currentRect();
    // The node's content moves into a new object while the node itself stays and becomes the inner
    // node. Its parent's child pointer, or root_, therefore needs no update, but a caller that
    // held the node as a leaf now holds the split.
    auto* moved = new ovFrameTreeNode;
    moved->takeOver(*node);
    ovFrameTreeNode* firstLeaf = moved;
    while (firstLeaf->first != nullptr) firstLeaf = firstLeaf->first;
    // The new frame gets the same parent window as the first leaf of the old content, or null when
    // that leaf has no frame.
    ovWindow* host = firstLeaf->frame != nullptr ? firstLeaf->frame->parent() : nullptr;

    ovRect newRect = R, movedRect = R;
    const bool vertical = kind <= 2;
    // The second rectangle is cut from the edge already computed for the first, so the two meet
    // without gap or overlap. For R from 0 to 400 and fraction 0.25, kind 1 puts the new frame at
    // 0 to 100 and the old content at 100 to 400; kind 2 gives 300 to 400 and 0 to 300.
    if (kind == 1) {
        newRect.setBottom(R.top() + truncated(R.height() * fraction));
        movedRect.setTop(newRect.bottom());
    } else if (kind == 2) {
        newRect.setTop(R.top() + truncated((1.0 - fraction) * R.height()));
        movedRect.setBottom(newRect.top());
    } else if (kind == 3) {
        newRect.setRight(R.left() + truncated(R.width() * fraction));
        movedRect.setLeft(newRect.right());
    } else {
        newRect.setLeft(R.left() + truncated((1.0 - fraction) * R.width()));
        movedRect.setRight(newRect.left());
    }
    auto* frame = new ovFrame(newRect, host);
    auto* leaf = new ovFrameTreeNode(frame);
    frame->addPanel(pane, true);
    frame->setRect(newRect);

    node->splitDirection = vertical ? ovFrameTreeNode::kStacked : ovFrameTreeNode::kSideBySide;
    node->rect = R;
    // The first child is the upper or left one, because the split amount is measured from the top
    // or left edge. A new frame above or left therefore goes first, and one below or right goes
    // second.
    const bool newFirst = kind == 1 || kind == 3;
    node->first = newFirst ? leaf : moved;
    node->second = newFirst ? moved : leaf;
    const ovRect& firstRect = newFirst ? newRect : movedRect;
    node->splitAmount = vertical ? firstRect.height() : firstRect.width();

    if (moved->isLeaf()) {
        placeLeaf(moved, movedRect);
        if (moved->frame != nullptr) moved->frame->invalidate();
    } else {
        // scaleAway needs the whole old rectangle R, not the reduced one, because it scales
        // relative to R's fixed side. The exact rectangle is then set on the top node so that
        // rounding there cannot disagree with the new leaf.
        scaleAway(moved, 1.0 - fraction, kind, R);
        moved->rect = movedRect;
        ovFrameTree walk;
        walk.root_ = moved;
        walk.preOrder([](ovFrameTreeNode* n) {
            if (n->frame != nullptr) n->frame->redraw();
            return true;
        });
        // The temporary tree only borrows the subtree for the walk. Without this reset its
        // destructor would delete nodes that belong to this tree.
        walk.root_ = nullptr;
    }
    frame->invalidate();
}

// Tries the simple cases first: no usable frame makes a new root leaf, and a single empty frame
// just takes the pane. Otherwise the frames are rated against the target, and the pane docks at
// the chosen frame or along a side of the whole workspace.
void ovFrameTree::insertPane(ovPanel* pane, const ovRect& target, ovWindow* host) {
    if (pane == nullptr) return;
    if (root_ == nullptr || (root_->isLeaf() && root_->frame == nullptr)) {
        auto* frame = new ovFrame(target, host);
        setRoot(new ovFrameTreeNode(frame));
        frame->addPanel(pane, true);
        return;
    }
    if (root_->isLeaf() && root_->frame->panelCount() == 0) {
        root_->frame->addPanel(pane, true);
        return;
    }
    const ovPanelChild* content = pane->child();
    const int contentWidth = content != nullptr ? content->contentWidth() : 0;
    const int contentHeight = content != nullptr ? content->contentHeight() : 0;
    ovRect wanted = target, best;
    ovFrameTreeNode* candidate = nullptr;
    int candidateKind = 0;
    double candidateFraction = 0.5;
    // Each frame is rated with the same best rectangle passed along, and the last one accepted is
    // kept. Kind 0 means adding a tab; the other kinds are handed to splitNode.
    preOrder([&](ovFrameTreeNode* node) {
        if (node->frame == nullptr) return true;
        int kind = 0;
        double fraction = 0.5;
        if (node->frame->rateDropRect(wanted, contentWidth, contentHeight, best, kind, fraction)) {
            candidate = node;
            candidateKind = kind;
            candidateFraction = fraction;
        }
        return true;
    });
    if (candidate == nullptr) {
        ovMessageBox("\rInsert Panel Error. Please contact Orvalis. And try again.", nullptr);
        return;
    }
    auto dockAtCandidate = [&] {
        if (candidateKind == 0)
            candidate->frame->addPanel(pane, true);
        else
            splitNode(candidateKind, candidate, pane, candidateFraction);
    };
    // When the areas differ by less than a tenth, the pane docks at the candidate at once, ahead
    // of the full-width test. A target of 95000 against a frame of 100000 gives 0.05 and passes; a
    // zero area is skipped to avoid dividing by it.
    const double candidateArea = static_cast<double>(candidate->currentRect().area());
    if (candidateArea > 0 && std::abs(1.0 - wanted.area() / candidateArea) < 0.1) {
        dockAtCandidate();
        return;
    }
    const ovRect Q = root_->currentRect();
    // A target at least 95% as wide as the workspace becomes a strip on the nearer of its top and
    // bottom sides. A content height of 96 in a workspace 400 high asks for 100 / 400 = 0.25.
    // Content taller than the workspace gives 1 or more, which splitNode turns into one half.
    if (Q.width() > 0 && double(wanted.width()) / Q.width() >= 0.95) {
        const double fraction = contentHeight < 1 ? 0.5 : double(contentHeight + 4) / Q.height();
        const bool below = Q.bottom() - wanted.bottom() < wanted.top() - Q.top();
        splitNode(below ? 2 : 1, root_, pane, fraction);
    } else if (Q.height() > 0 && double(wanted.height()) / Q.height() >= 0.95) {
        const double fraction = contentWidth < 1 ? 0.5 : double(contentWidth + 8) / Q.width();
        const bool leftSide = wanted.left() - Q.left() < Q.right() - wanted.right();
        splitNode(leftSide ? 3 : 4, root_, pane, fraction);
    } else {
        dockAtCandidate();
    }
}

// Looks for the leaf whose drop zone holds the point, clearing the highlight of each leaf it
// passes. A source frame that gives away its last panel stays in the tree as an empty leaf until
// removeEmptyFrames runs.
void ovFrameTree::dropPaneOnFrame(ovFrame* source, int tabIndex, const ovPoint& point) {
    if (source == nullptr || source->panelAt(tabIndex) == nullptr) return;
    postOrder([&](ovFrameTreeNode* node) {
        if (node->frame == nullptr || !node->isLeaf()) return true;
        ovFrame* frame = node->frame;
        frame->clearDropHighlight();
        const int zone = frame->dropZone(point, frame == source);
        if (zone == ovFrame::kOutside) return true;
        const ovRect& r = node->currentRect();
        const bool sideways = zone == ovFrame::kLeftEdge || zone == ovFrame::kRightEdge;
        // A split at one half needs more than two minimums along its direction: over 100 wide or
        // over 50 high. This is tested before the pane leaves its source, so a refused drop
        // changes no frame's panels.
        if (zone != ovFrame::kInside &&
            (sideways ? r.width() <= 2 * kMinimumWidth : r.height() <= 2 * kMinimumHeight)) {
            ovMessageBox("\rThere is not enough room to split this frame here.", nullptr);
            return false;
        }
        ovPanel* pane = source->removePanelAt(tabIndex);
        switch (zone) {
        case ovFrame::kInside: frame->addPanel(pane, true); break;
        case ovFrame::kLeftEdge: splitNode(3, node, pane, 0.5); break;
        case ovFrame::kRightEdge: splitNode(4, node, pane, 0.5); break;
        case ovFrame::kTopEdge: splitNode(1, node, pane, 0.5); break;
        default: splitNode(2, node, pane, 0.5); break;
        }
        return false;
    });
}

// The match is exact along the split: a node with left 100 and split amount 200 is listed only for
// x 300. hitRail is wider here and accepts dividers up to 3 away.
void ovFrameTree::collectDividers(int x, int y, DynArray<ovFrameTreeNode*>& list) {
    preOrder([&](ovFrameTreeNode* node) {
        if (node->isLeaf()) return true;
        const ovRect& r = node->rect;
        const bool onDivider = node->splitDirection == ovFrameTreeNode::kSideBySide
                                   ? r.left() + node->splitAmount == x && r.top() <= y && y <= r.bottom()
                                   : r.top() + node->splitAmount == y && r.left() <= x && x <= r.right();
        if (onDivider) list.append(node);
        return true;
    });
}

void ovFrameTree::hitRail(int x, int y, DynArray<ovFrameTreeNode*>& list) {
    // The first walk finds how far the rail reaches from the point in each direction, using nodes
    // with an edge or divider exactly on it. Ends are pulled in by 1 so that a neighbour that only
    // touches is left out: a node from 0 to 200 gives 1 to 199, which does not overlap one
    // starting at 200.
    int vTop = y, vBottom = y, hLeft = x, hRight = x;
    preOrder([&](ovFrameTreeNode* node) {
        if (node->isLeaf()) return true;
        const ovRect& r = node->rect;
        const bool side = node->splitDirection == ovFrameTreeNode::kSideBySide;
        if ((r.left() == x || r.right() == x || (side && r.left() + node->splitAmount == x)) && r.top() <= y &&
            y <= r.bottom()) {
            vTop = std::min(vTop, r.top() + 1);
            vBottom = std::max(vBottom, r.bottom() - 1);
        }
        if ((r.top() == y || r.bottom() == y || (!side && r.top() + node->splitAmount == y)) && r.left() <= x &&
            x <= r.right()) {
            hLeft = std::min(hLeft, r.left() + 1);
            hRight = std::max(hRight, r.right() - 1);
        }
        return true;
    });
    auto overlaps = [](int a0, int a1, int b0, int b1) { return a0 <= b1 && b0 <= a1; };
    postOrder([&](ovFrameTreeNode* node) {
        // Flags are reset on every node, leaves included, so marks from an earlier drag cannot
        // reach clampRailPoint or applyRailPoint.
        node->dragFlags = 0;
        if (node->isLeaf()) return true;
        const ovRect& r = node->rect;
        const bool vertical = overlaps(r.top(), r.bottom(), vTop, vBottom);
        const bool horizontal = overlaps(r.left(), r.right(), hLeft, hRight);
        uint32_t flags = 0;
        if (r.left() == x && vertical) flags |= ovFrameTreeNode::kLeftOnRail;
        if (r.right() == x && vertical) flags |= ovFrameTreeNode::kRightOnRail;
        if (r.top() == y && horizontal) flags |= ovFrameTreeNode::kTopOnRail;
        if (r.bottom() == y && horizontal) flags |= ovFrameTreeNode::kBottomOnRail;
        if (node->splitDirection == ovFrameTreeNode::kSideBySide
                ? std::abs(r.left() + node->splitAmount - x) <= kRailTolerance && vertical
                : std::abs(r.top() + node->splitAmount - y) <= kRailTolerance && horizontal)
            flags |= ovFrameTreeNode::kDividerIsRail;
        node->dragFlags = flags;
        if (flags != 0) list.append(node);
        return true;
    });
}

// Works from the flags left by hitRail, so it must run after it and before applyRailPoint. A
// caller with several marked nodes passes the same point through each in turn, narrowing it step
// by step.
void ovFrameTree::clampRailPoint(const ovFrameTreeNode* node, ovPoint& point) {
    const ovRect& r = node->rect;
    const uint32_t f = node->dragFlags;
    const bool side = node->splitDirection == ovFrameTreeNode::kSideBySide;
    const bool stacked = node->splitDirection == ovFrameTreeNode::kStacked;
    int x = point.x(), y = point.y();
    if (f & ovFrameTreeNode::kTopOnRail) {
        y = std::min(y, r.bottom() - kMinimumHeight);
        // The split amount stays the same when the top edge moves, so the divider moves along and
        // the lower child shrinks. With bottom 400 and amount 150, y may go no further than 400 -
        // 150 - 25 = 225.
        if (stacked) y = std::min(y, r.bottom() - node->splitAmount - kMinimumHeight);
    }
    if (f & ovFrameTreeNode::kBottomOnRail) {
        y = std::max(y, r.top() + kMinimumHeight);
        if (stacked) y = std::max(y, r.top() + node->splitAmount + kMinimumHeight);
    }
    if (f & ovFrameTreeNode::kLeftOnRail) {
        x = std::min(x, r.right() - kMinimumWidth);
        if (side) x = std::min(x, r.right() - node->splitAmount - kMinimumWidth);
    }
    if (f & ovFrameTreeNode::kRightOnRail) {
        x = std::max(x, r.left() + kMinimumWidth);
        if (side) x = std::max(x, r.left() + node->splitAmount + kMinimumWidth);
    }
    if ((f & ovFrameTreeNode::kDividerIsRail) && (node->first->isLeaf() || node->second->isLeaf())) {
        // The upper bound is raised to the lower one when the node is narrower than two minimums,
        // because std::clamp is undefined for crossed bounds. In that case x is held at left + 50.
        if (side)
            x = std::clamp(x, r.left() + kMinimumWidth, std::max(r.left() + kMinimumWidth, r.right() - kMinimumWidth));
        if (stacked)
            y = std::clamp(y, r.top() + kMinimumHeight,
                           std::max(r.top() + kMinimumHeight, r.bottom() - kMinimumHeight));
    }
    point.set(x, y);
}

void ovFrameTree::applyRailPoint(ovFrameTreeNode* node, const ovPoint& point) {
    const uint32_t f = node->dragFlags;
    if (f == 0) return;
    // A reference, so the edges change in the node itself. They are set before the split amount,
    // which is measured from the new left or top edge.
    ovRect& r = node->rect;
    if (f & ovFrameTreeNode::kTopOnRail) r.setTop(point.y());
    if (f & ovFrameTreeNode::kBottomOnRail) r.setBottom(point.y());
    if (f & ovFrameTreeNode::kLeftOnRail) r.setLeft(point.x());
    if (f & ovFrameTreeNode::kRightOnRail) r.setRight(point.x());
    if (f & ovFrameTreeNode::kDividerIsRail)
        node->splitAmount = std::max(0, node->splitDirection == ovFrameTreeNode::kSideBySide ? point.x() - r.left()
                                                                                             : point.y() - r.top());
    // The frames below follow their parents at the next layout.
    ovFrameTree walk;
    walk.root_ = node;
    // Parents are visited before children, so each pair is cut from a rectangle that is already up
    // to date. Leaf frames are only marked here; layoutMarkedFrames moves them.
    walk.preOrder([](ovFrameTreeNode* n) {
        if (!n->isLeaf()) {
            n->first->rect = n->firstRect();
            n->second->rect = n->secondRect();
        } else if (n->frame != nullptr) {
            n->frame->setLaidOut(true);
        }
        return true;
    });
    walk.root_ = nullptr;
}

void ovFrameTree::removePane(ovPanel* pane) {
    preOrder([&](ovFrameTreeNode* node) {
        if (node->frame == nullptr || !node->frame->holdsPane(pane, nullptr)) return true;
        node->frame->removePanel(pane);
        return false;
    });
    removeEmptyFrames();
}

// Hides the frame at once but defers its deletion to deleteRetiredFrames or the tree's destructor,
// so a pointer to it stays valid until then.
void ovFrameTree::retire(ovFrame* frame) {
    if (frame == nullptr) return;
    frame->hide();
    retired_.append(frame);
}

// Looks at inner nodes only, so a root that is a single empty leaf stays. If both children are
// empty the first goes and the second survives. Clearing several empty frames takes repeated calls
// until the answer is false.
bool ovFrameTree::removeEmptyFrames() {
    bool removed = false;
    postOrder([&](ovFrameTreeNode* node) {
        if (node->isLeaf()) return true;
        ovFrameTreeNode* gone = frameIsEmpty(node->first)    ? node->first
                                : frameIsEmpty(node->second) ? node->second
                                                             : nullptr;
        if (gone == nullptr) return true;
        ovFrameTreeNode* survivor = gone == node->first ? node->second : node->first;
        // The survivor must grow while the removed leaf's rectangle and the survivor's own nodes
        // are still in place; after that its content moves up into the parent node, which keeps
        // its address for the nodes above.
        growInto(survivor, gone->currentRect());
        retire(gone->frame);
        // The frame now belongs to the retired list, so the leaf lets go of it before being
        // deleted.
        gone->frame = nullptr;
        node->first = node->second = nullptr;
        node->frame = nullptr;
        node->takeOver(*survivor);
        node->rect = survivor->rect;
        delete gone;
        delete survivor;
        removed = true;
        return false;
    });
    return removed;
}

void ovFrameTree::selectPane(ovPanel* pane) {
    preOrder([&](ovFrameTreeNode* node) {
        if (node->frame != nullptr && node->frame->holdsPane(pane, nullptr)) node->frame->selectPanel(pane);
        return true;
    });
}

// Makes one leaf listing kinds 0 to panelCount - 1 and leaves an existing tree alone. No frame
// exists until createFrames runs.
void ovFrameTree::buildDefault(int panelCount, const ovRect& rect, ovWindow*) {
    if (root_ != nullptr) return;
    root_ = new ovFrameTreeNode;
    root_->rect = rect;
    root_->splitAmount = rect.width() / 2;
    for (int kind = 0; kind < panelCount; ++kind) root_->panelKinds.append(kind);
}

// Turns stored leaves into live ones. Leaves that already have a frame are only attached to the
// host, so calling it again builds nothing twice.
void ovFrameTree::createFrames(ovWindow* host) {
    preOrder([&](ovFrameTreeNode* node) {
        if (node->isLeaf() && node->frame == nullptr && node->panelKinds.count() > 0) {
            node->frame = new ovFrame(node->rect, host);
            for (int i = 0; i < node->panelKinds.count(); ++i) {
                ovPanel* panel = panelLookup() != nullptr ? panelLookup()(node->panelKinds[i], false) : nullptr;
                if (panel == nullptr) continue;
                node->frame->addPanel(panel, false);
                panel->show();
            }
            // Kinds without an open panel are skipped, so the frame can have fewer tabs than the
            // stored list. With five kinds stored, index 4 selected and three panels found, tab 0
            // is chosen instead.
            const bool exists = node->selectedPanel >= 0 && node->selectedPanel < node->frame->panelCount();
            node->frame->selectTab(exists ? node->selectedPanel : 0, false);
            // From now on the frame is the record of its panels. Kinds left here would be
            // preferred by copyNode and would hide later changes to the tabs.
            node->panelKinds.clear();
        }
        if (node->frame != nullptr) node->frame->attachTo(host);
        return true;
    });
}

// Needs the parent-first walk: each inner node cuts its children's rectangles from its own before
// they are visited, so a change at the root reaches every frame in one pass.
void ovFrameTree::layoutFrames() {
    preOrder([](ovFrameTreeNode* node) {
        if (node->isLeaf()) {
            if (node->frame != nullptr) node->frame->setRect(node->rect);
            return true;
        }
        node->first->rect = node->firstRect();
        node->second->rect = node->secondRect();
        return true;
    });
}

void ovFrameTree::layoutMarkedFrames() {
    // Inner nodes always pass their rectangles on; only marked frames are moved.
    preOrder([](ovFrameTreeNode* node) {
        if (node->isLeaf()) {
            if (node->frame != nullptr && node->frame->laidOut()) node->frame->setRect(node->rect);
            return true;
        }
        node->first->rect = node->firstRect();
        node->second->rect = node->secondRect();
        return true;
    });
}

void ovFrameTree::refreshFrames(bool clearHighlights) {
    preOrder([&](ovFrameTreeNode* node) {
        if (node->frame == nullptr) return true;
        if (clearHighlights) node->frame->clearDropHighlight();
        node->frame->redraw();
        return true;
    });
}

void ovFrameTree::refreshDirtyFrames(bool clearHighlights) {
    preOrder([&](ovFrameTreeNode* node) {
        if (node->frame == nullptr || !node->frame->laidOut()) return true;
        if (clearHighlights) node->frame->clearDropHighlight();
        node->frame->redraw();
        return true;
    });
}

void ovFrameTree::deleteRetiredFrames() {
    for (int i = retired_.count() - 1; i >= 0; --i) delete retired_[i];
    retired_.clear();
}

// Copies the nodes only: the name, tree type and 3D settings of the copy keep their defaults. The
// caller owns the result, which is an empty tree when the source has no root.
ovFrameTree* ovFrameTree::copyScaled(const ovFrameTree& source, double sx, double sy, const ovRect& reference) {
    auto* copy = new ovFrameTree;
    if (source.root_ != nullptr) copy->root_ = copyNode(source.root_, sx, sy, reference);
    return copy;
}

// Here a live frame's panels win over the leaf's stored kinds. The given leaf is only read, and
// the caller owns the new tree.
ovFrameTree* ovFrameTree::fromLeaf(ovFrameTreeNode& leaf, const ovRect& rect) {
    auto* tree = new ovFrameTree;
    tree->root_ = new ovFrameTreeNode;
    tree->root_->rect = rect;
    if (leaf.frame != nullptr) {
        for (int i = 0; i < leaf.frame->panelCount(); ++i)
            tree->root_->panelKinds.append(leaf.frame->panelAt(i)->kind());
        tree->root_->selectedPanel = leaf.frame->selectedIndex();
    } else {
        tree->root_->panelKinds.appendAll(leaf.panelKinds);
        tree->root_->selectedPanel = leaf.selectedPanel;
    }
    return tree;
}
