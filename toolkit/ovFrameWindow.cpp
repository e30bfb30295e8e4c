#include "toolkit/ovFrameWindow.h"

#include "toolkit/ovAlert.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"

ovFrameWindow::ovFrameWindow(const ovRect& rect, ovWindow* parent, const char* title, const ovFrameTree* layout)
    : ovWindow(rect, parent, title, {.popup = parent == nullptr}) {
    create();
    setBackgroundColor(ovWorkspaceGrey(), false);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    holder_ = new ovFrameHolderWindow(client, this);
    holder_->show();
    if (layout != nullptr && layout->root() != nullptr) {
        tree_ = ovFrameTree::copyScaled(*layout, 1, 1, layout->root()->rect);
        tree_->createFrames(holder_);
    } else {
        tree_ = new ovFrameTree;
        const ovRect area = workspaceArea();
        tree_->splitNode(0, new ovFrameTreeNode(new ovFrame(area, holder_)), nullptr, 0);
    }
    makeResizable();
}

ovFrameWindow::~ovFrameWindow() {
    delete tree_;
    delete holder_;
}

ovRect ovFrameWindow::workspaceArea() const {
    ovRect area;
    holder_->getClientRect(area);
    area.moveToOrigin();
    area.inset(kWorkspaceInset, kWorkspaceInset);
    return area;
}

void ovFrameWindow::applyLayout(const ovFrameTree& stored) {
    if (stored.root() == nullptr) return;
    const ovRect area = workspaceArea();
    const ovRect& from = stored.root()->rect;
    const double sx = from.width() > 0 ? double(area.width()) / from.width() : 1.0;
    const double sy = from.height() > 0 ? double(area.height()) / from.height() : 1.0;
    ovFrameTree* replacement = ovFrameTree::copyScaled(stored, sx, sy, area);
    delete tree_;
    tree_ = replacement;
    tree_->createFrames(holder_);
    invalidate();
}

ovRect ovFrameWindow::rootRect() const {
    return tree_->root() != nullptr ? tree_->root()->currentRect() : ovRect(0, 0, 1, 1);
}

bool ovFrameWindow::isNearOuterEdge(const ovPoint& point) const {
    ovRect client;
    holder_->getClientRect(client);
    return point.x() < kOuterEdge || point.x() >= client.width() - kOuterEdge || point.y() < kOuterEdge ||
           point.y() >= client.height() - kOuterEdge;
}

void ovFrameWindow::trackEdge(const ovPoint& point) {
    ovRect client;
    holder_->getClientRect(client);
    int edge = kNoEdge;
    if (point.x() < kWorkspaceInset)
        edge = kLeftEdge;
    else if (point.x() > client.width() - 5)
        edge = kRightEdge;
    else if (point.y() < kWorkspaceInset)
        edge = kTopEdge;
    else if (point.y() > client.height() - 5)
        edge = kBottomEdge;
    if (edge != edgeHighlight_ || edge != kNoEdge) holder_->invalidateNow();
    edgeHighlight_ = edge;
}

void ovFrameWindow::trackDrag(ovFrame* source, const ovPoint& point) {
    trackEdge(point);
    tree_->preOrder([&](ovFrameTreeNode* node) {
        if (node->frame != nullptr) node->frame->trackDrop(point, node->frame == source);
        return true;
    });
}

void ovFrameWindow::dropPanel(ovFrame* source, int tabIndex, const ovPoint& point) {
    if (source == nullptr || source->panelAt(tabIndex) == nullptr) return;
    if (edgeHighlight_ != kNoEdge) {
        ovRect client;
        getClientRect(client);
        const bool sideways = edgeHighlight_ == kLeftEdge || edgeHighlight_ == kRightEdge;
        if (sideways ? client.width() <= 2 * ovFrameTree::kMinimumWidth
                     : client.height() <= 2 * ovFrameTree::kMinimumHeight) {
            ovMessageBox("\rThere is not enough room to split this frame here.", nullptr);
            edgeHighlight_ = kNoEdge;
            holder_->invalidateNow();
            return;
        }
        const ovRect root = rootRect();
        ovPanel* pane = source->panelAt(tabIndex);
        const ovPanelChild* content = pane->child();
        double fraction = 0.5;
        if (sideways) {
            const int w = content != nullptr ? content->contentWidth() : 0;
            if (w > 0 && 2 * (w + 8) < root.width()) fraction = double(w + 8) / root.width();
        } else {
            const int ch = content != nullptr ? content->contentHeight() : 0;
            const int h = ch + 16 + 4;
            if (ch > 0 && 2 * h < root.height()) fraction = double(h) / root.height();
        }
        source->removePanelAt(tabIndex);
        const int kind = edgeHighlight_ == kLeftEdge    ? 3
                         : edgeHighlight_ == kRightEdge ? 4
                         : edgeHighlight_ == kTopEdge   ? 1
                                                        : 2;
        tree_->splitNode(kind, tree_->root(), pane, fraction);
        edgeHighlight_ = kNoEdge;
        holder_->invalidateNow();
    } else {
        tree_->dropPaneOnFrame(source, tabIndex, point);
    }
    removeEmptyFrames();
    invalidate();
}

void ovFrameWindow::removeEmptyFrames() {
    tree_->removeEmptyFrames();
    tree_->refreshFrames(true);
}

void ovFrameWindow::reopenPanel(ovPanel* panel) {
    if (panel == nullptr) return;
    const ovRect root = rootRect();
    const double* f = panel->frameFractions();
    const ovRect target(
        root.left() + static_cast<int>(root.width() * f[0]), root.top() + static_cast<int>(root.height() * f[1]),
        root.left() + static_cast<int>(root.width() * f[2]), root.top() + static_cast<int>(root.height() * f[3]));
    tree_->insertPane(panel, target, holder_);
    invalidate();
    tree_->refreshFrames(true);
}

void ovFrameWindow::layoutFrames() {
    tree_->layoutFrames();
}

bool ovFrameWindow::onSize(ovEvent&) {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (holder_ == nullptr) return true;
    holder_->setBounds(client);
    tree_->resize(workspaceArea());
    invalidate();
    return true;
}

bool ovFrameWindow::onPaint(ovEvent&) {
    // Frames taken out of the layout go now, when none of their handlers can be running.
    tree_->deleteRetiredFrames();
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paint.fillRect(client, ovBrush(ovWorkspaceGrey()));
    return false;
}
