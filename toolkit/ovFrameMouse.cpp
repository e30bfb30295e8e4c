// The mouse on frames: selecting, reordering and closing tabs, scrolling the tab row, dragging
// frame edges, and tearing a tab out to drop it on another frame or on an edge of the workspace.
#include <algorithm>

#include "foundation/BusyCursor.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPanel.h"

namespace {

// The painting code places the close box with the same two numbers, kEndWidth from the tab's left
// end and kCloseBox wide, so both places must change together or clicks miss the drawn box.
constexpr int kEndWidth = 10;
constexpr int kCloseBox = 6;

} // namespace

// A frame sits in a holder whose parent is the frame window, hence the two steps up. The result is
// null for a frame without a parent or under another kind of window, so callers test it.
ovFrameWindow* ovFrame::frameWindow() const {
    return parent() != nullptr ? dynamic_cast<ovFrameWindow*>(parent()->parent()) : nullptr;
}

ovPoint ovFrame::toHolder(const ovPoint& point) const {
    ovRect bounds;
    getBounds(bounds);
    return ovPoint(point.x() + bounds.left(), point.y() + bounds.top());
}

// Both ends of a tab count as hits. With no scroll, a first tab 60 wide covers x 3 to 63 and the
// next starts at 64, so the one-pixel gap leaves no dead column. The height is not checked here,
// and tabLeft stays untouched when the answer is -1.
int ovFrame::tabAt(int x, int* tabLeft) const {
    int left = kBorder - tabRowScroll();
    for (int i = 0; i < panels_.count(); ++i) {
        const int right = left + tabWidth(i);
        if (x >= left && x <= right) {
            if (tabLeft != nullptr) *tabLeft = left;
            return i;
        }
        left = right + kTabGap;
    }
    return -1;
}

bool ovFrame::reorderTowards(int x) {
    const int pressed = pressedTab_;
    if (pressed < 0 || pressed >= panels_.count()) return false;
    int left = kBorder - tabRowScroll();
    for (int i = 0; i < panels_.count(); ++i) {
        const int width = tabWidth(i);
        if (i != pressed && x >= left && x <= left + width) {
            const bool leftHalf = x <= left + width / 2;
            // The left half of the next tab or the right half of the previous one means the place
            // the pressed tab already has, so nothing moves and no repaint is asked for.
            if ((leftHalf && i == pressed + 1) || (!leftHalf && i == pressed - 1)) return false;
            ovPanel* moved = panels_[pressed];
            ovPanel* selectedPanel = panelAt(selected_);
            panels_.removeAt(pressed, 1);
            // Removing the pressed tab shifts the later ones down by one. With A B C D, A pressed
            // and x on the right half of C, i is 2 and target 1, which gives B C A D.
            const int target = i > pressed ? i - 1 : i;
            panels_.insertAfter(moved, leftHalf ? target - 1 : target);
            // The indices have shifted, so both are looked up again by panel; the next mouse move
            // relies on pressedTab_ still naming the dragged tab.
            pressedTab_ = panels_.indexOf(moved);
            selected_ = panels_.indexOf(selectedPanel);
            return true;
        }
        left += width + kTabGap;
    }
    return false;
}

// A press starts at most one drag, tried in the order divider, scroll thumb, tab. All drag state
// is reset first, and the mouse is captured at the end so that moves and the release still arrive
// from outside the frame.
bool ovFrame::onMouseDown(ovEvent& event) {
    ovSetFocus(this);
    pressPoint_ = event.position;
    tabPressed_ = reordering_ = tearingOut_ = false;
    pressedTab_ = -1;
    railDragging_ = false;
    railNodes_.clear();
    ovRect bounds;
    getBounds(bounds);
    const int x = event.position.x(), y = event.position.y();
    ovFrameWindow* window = frameWindow();
    // A press on an edge inside the workspace takes hold of the dividers that run along it.
    if (window != nullptr && !window->isNearOuterEdge(toHolder(event.position))) {
        const ovPoint holderPoint = toHolder(event.position);
        const bool nearLeft = x<kBorder, nearRight = x> bounds.width() - kBorder;
        const bool nearTop = y<kBorder, nearBottom = y> bounds.height() - kBorder;
        const bool onEdge = nearLeft || nearRight || nearTop || nearBottom;
        // A corner holds the rail of both its edges; an edge the rail through the press.
        const int railX = nearLeft ? bounds.left() : nearRight ? bounds.right() : holderPoint.x();
        const int railY = nearTop ? bounds.top() : nearBottom ? bounds.bottom() : holderPoint.y();
        railAnchor_.set(railX, railY);
        railOnLeft_ = nearLeft;
        railOnTop_ = nearTop;
        if (onEdge) {
            // Without Ctrl the dividers through the point move; with Ctrl the whole rail.
            railWithCtrl_ = event.control;
            if (railWithCtrl_)
                window->tree()->hitRail(railAnchor_.x(), railAnchor_.y(), railNodes_);
            else
                window->tree()->collectDividers(railAnchor_.x(), railAnchor_.y(), railNodes_);
            // An edge with no divider under it starts no drag, so the press can still reach the
            // thumb or a tab.
            railDragging_ = railNodes_.count() > 0;
        }
    }
    thumbDragging_ = false;
    if (!railDragging_ && tabsOverflow() && y >= kBorder + 2 && y <= kBorder + 2 + kScrollBandHeight) {
        const int track = bounds.width() - 2 * kBorder;
        const int at = x - kBorder;
        if (at >= thumbPosition_ && at <= thumbPosition_ + thumbWidth_) {
            thumbDragging_ = true;
            thumbAtPress_ = thumbPosition_;
        } else {
            // A press beside the thumb pages by one thumb width, kept on the track: with a track
            // of 300, a thumb of 100 at 150 and a press to its right, 250 is cut to 200.
            thumbPosition_ =
                std::clamp(thumbPosition_ + (at < thumbPosition_ ? -thumbWidth_ : thumbWidth_), 0, track - thumbWidth_);
            redraw();
        }
    }
    const int top = tabRowTop();
    if (!railDragging_ && !thumbDragging_ && event.position.y() >= top && event.position.y() <= top + kTabRowHeight) {
        int left = 0;
        const int tab = tabAt(event.position.x(), &left);
        // A press in the close box columns of the selected tab arms no drag; closing waits for the
        // release.
        const bool onCloseBox = tab == selected_ && event.position.x() >= left + kEndWidth &&
                                event.position.x() <= left + kEndWidth + kCloseBox;
        if (tab >= 0 && !onCloseBox) {
            pressedTab_ = tab;
            tabPressed_ = true;
        }
    }
    captureMouse();
    return false;
}

void ovFrame::followEdgesWithCursor(const ovPoint& point) {
    ovRect bounds;
    getBounds(bounds);
    const ovFrameWindow* window = frameWindow();
    const bool nearX = point.x() < kBorder || point.x() > bounds.width() - kBorder;
    const bool nearY = point.y() < kBorder || point.y() > bounds.height() - kBorder;
    int cursor = -1;
    if (window != nullptr && window->isNearOuterEdge(toHolder(point)))
        cursor = -1;
    else if (nearX && nearY)
        cursor = kCornerCursor;
    else if (nearX)
        cursor = kSideCursor;
    else if (nearY)
        cursor = kTopCursor;
    setCursorResource(cursor);
}

bool ovFrame::onMouseMove(ovEvent& event) {
    if (!railDragging_ && !thumbDragging_ && !tabPressed_) {
        ovRect bounds;
        getBounds(bounds);
        const ovPoint& p = event.position;
        if (p.x() < 0 || p.y() < 0 || p.x() > bounds.width() || p.y() > bounds.height())
            setCursorResource(-1);
        else
            followEdgesWithCursor(p);
        return false;
    }
    if (railDragging_) {
        ovFrameWindow* window = frameWindow();
        if (window == nullptr) return false;
        // The rail is worked out from the whole distance since the press, not from the last move,
        // so clamped steps add up to no drift.
        ovPoint rail(railAnchor_.x() + event.position.x() - pressPoint_.x(),
                     railAnchor_.y() + event.position.y() - pressPoint_.y());
        bool moved = false;
        if (railWithCtrl_) {
            // Every node limits the shared point before any node takes it; with a single loop the
            // early nodes would get a position that later ones still narrow.
            for (int i = 0; i < railNodes_.count(); ++i) ovFrameTree::clampRailPoint(railNodes_[i], rail);
            for (int i = 0; i < railNodes_.count(); ++i) window->tree()->applyRailPoint(railNodes_[i], rail);
            moved = railNodes_.count() > 0;
        } else {
            // dragDivider stands before the || so that it runs for each node; the other way round,
            // the first success would skip the rest.
            for (int i = 0; i < railNodes_.count(); ++i)
                moved = window->tree()->dragDivider(railNodes_[i], rail) || moved;
        }
        if (moved) {
            window->tree()->layoutMarkedFrames();
            window->tree()->refreshDirtyFrames(true);
        }
        // The pointer's positions are taken in this frame, which moves with a rail on its left or
        // top edge: the anchor follows the edge, so the rail keeps its offset under the pointer.
        ovRect now;
        getBounds(now);
        // For example, a press at x 1 on a left edge at 200 moves to x 11: the rail goes to 210,
        // the frame follows, and the same pointer now reads x 1. With the anchor at 210 the rail
        // stays there.
        railAnchor_.set(railOnLeft_ ? now.left() : railAnchor_.x(), railOnTop_ ? now.top() : railAnchor_.y());
        followEdgesWithCursor(event.position);
        return false;
    }
    if (thumbDragging_) {
        ovRect bounds;
        getBounds(bounds);
        const int room = bounds.width() - 2 * kBorder - thumbWidth_;
        // The upper limit is kept at 0 or more because std::clamp is undefined when it lies below
        // the lower one.
        thumbPosition_ = std::clamp(thumbAtPress_ + event.position.x() - pressPoint_.x(), 0, std::max(0, room));
        redraw();
        return false;
    }
    // Only a sideways move starts a tab drag; once it has started, coming back to the pressed x
    // does not end it.
    if (!tabPressed_ || (event.position.x() == pressPoint_.x() && !reordering_ && !tearingOut_)) return false;
    ovRect client;
    getClientRect(client);
    // The area begins at the border, so the scroll band above the tabs still counts as reordering.
    // Each move decides afresh, and the last mode decides what the release does.
    const bool overTabRow = event.position.x() >= kBorder && event.position.x() <= client.width() - kBorder &&
                            event.position.y() >= kBorder && event.position.y() <= tabRowTop() + kTabRowHeight;
    reordering_ = overTabRow;
    tearingOut_ = !overTabRow;
    setCursorResource(reordering_ ? kReorderCursor : kTearOutCursor);
    if (reordering_) {
        trackDrop(toHolder(event.position), false);
        if (reorderTowards(event.position.x())) redraw();
        return false;
    }
    if (ovFrameWindow* window = frameWindow()) window->trackDrag(this, toHolder(event.position));
    return false;
}

bool ovFrame::onMouseUp(ovEvent& event) {
    releaseMouse();
    setCursorResource(-1);
    // The moves have already applied the new position, so only the state is dropped.
    if (railDragging_ || thumbDragging_) {
        railDragging_ = thumbDragging_ = false;
        railNodes_.clear();
        return false;
    }
    // The state is copied and cleared before the window is called, so the frame no longer reports
    // tearing out while the panel is dropped.
    const int pressed = pressedTab_;
    const bool tore = tearingOut_, reordered = reordering_;
    tabPressed_ = reordering_ = tearingOut_ = false;
    pressedTab_ = -1;
    if (tore) {
        if (ovFrameWindow* window = frameWindow()) window->dropPanel(this, pressed, toHolder(event.position));
        return false;
    }
    if (reordered) {
        clearDropHighlight();
        return false;
    }
    const int top = tabRowTop();
    int left = 0;
    // A plain click acts on the tab under the release, not on the one pressed.
    const int tab = tabAt(event.position.x(), &left);
    if (tab < 0) return false;
    // Unlike the press, the release also checks the height: the box spans top + 6 to top + 12,
    // where it is painted.
    const bool onCloseBox = tab == selected_ && event.position.x() >= left + kEndWidth &&
                            event.position.x() <= left + kEndWidth + kCloseBox && event.position.y() >= top + 6 &&
                            event.position.y() <= top + 12;
    if (onCloseBox) {
        removePanelAt(tab);
        if (panels_.count() == 0)
            if (ovFrameWindow* window = frameWindow()) window->removeEmptyFrames();
    } else if (event.position.y() >= top && event.position.y() <= top + kTabRowHeight && tab != selected_) {
        selectTab(tab, true);
    }
    return false;
}
