// ovFrame: one tile of the workspace: a row of tabs, one per panel it holds, and the selected panel below them.
#include "toolkit/ovFrame.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/ovEvent.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"

namespace {

// The workspace's root rectangle lies this far inside the frame holder.
constexpr int kWorkspaceInset = 4;

} // namespace

// Keeps an ordered list of panels and the index of the selected one, with -1 standing for none.
// Changes to the list or the size pass through setRect, which measures the tab row first and then
// derives from it the panel area, the panels' layout and the caption positions. When the tabs are
// wider than the frame, a scroll thumb position decides which part of the row shows. The drop
// methods at the end rate where a dragged panel would land.
ovFrame::ovFrame(const ovRect& rect, ovWindow* host) : ovControl(rect, host, "", 0) {
    create();
    setRect(rect);
}

// Panels outlive the frame: those still parented here move to the frame's own parent instead of
// staying children of a window that is going away. A panel already moved elsewhere is left alone.
ovFrame::~ovFrame() {
    for (int i = 0; i < panels_.count(); ++i)
        if (panels_[i]->parent() == this) handBack(panels_[i]);
}

// Hides the panel and its caption holder and gives both to the frame's parent. The holder needs
// its own step because placeCaptionHolders made it a direct child of the frame.
void ovFrame::handBack(ovPanel* panel) {
    panel->hide();
    panel->setParent(parent());
    if (ovPanel::CaptionHolder* holder = panel->captionHolder()) {
        holder->hide();
        holder->setParent(parent());
    }
}

// Walks the tabs from left to right, starting from the scrolled origin. A panel without a holder
// still takes up its tab's width. The command ids follow the current order, so this has to run
// again after panels are added or removed; setRect sees to that.
void ovFrame::placeCaptionHolders() {
    const int top = tabRowTop();
    int left = kBorder - tabRowScroll();
    for (int i = 0; i < panels_.count(); ++i) {
        if (ovPanel::CaptionHolder* holder = panels_[i]->captionHolder()) {
            holder->setParent(this);
            holder->setBounds(
                ovRect(left + 20, top + 2, left + 20 + panels_[i]->titleWidth(), top + 2 + kTabRowHeight));
            holder->setId(kFirstCaptionCommand + i);
            holder->show();
        }
        left += tabWidth(i) + kTabGap;
    }
}

bool ovFrame::onCommand(ovEvent& event) {
    // A caption holder asks to be placed again.
    if (event.commandId >= kFirstCaptionCommand) {
        placeCaptionHolders();
        return true;
    }
    return ovControl::onCommand(event);
}

int ovFrame::tabWidth(int index) const {
    return kTabChrome + panels_[index]->titleWidth();
}

// Sets the row width and the thumb, which is to the track as the track is to the row: a track of
// 200 with tabs totalling 400 gives 100, raised to the minimum if that is larger. When the tabs
// fit, thumb and scroll return to zero.
void ovFrame::computeTabMetrics() {
    tabRowWidth_ = 0;
    for (int i = 0; i < panels_.count(); ++i) tabRowWidth_ += tabWidth(i) + (i > 0 ? kTabGap : 0);
    ovRect bounds;
    getBounds(bounds);
    const int track = bounds.width() - 2 * kBorder;
    if (tabRowWidth_ > track && track > 0) {
        const int proportional = static_cast<int>(static_cast<double>(track) * track / tabRowWidth_);
        thumbWidth_ = std::min(track, std::max(kMinimumThumb, proportional));
        thumbPosition_ = std::clamp(thumbPosition_, 0, track - thumbWidth_);
    } else {
        thumbWidth_ = 0;
        thumbPosition_ = 0;
        scroll_ = 0;
    }
}

int ovFrame::tabRowScroll() const {
    ovRect bounds;
    getBounds(bounds);
    const int track = bounds.width() - 2 * kBorder;
    // No room for the thumb to move means no scrolling, which also avoids a division by zero
    // below.
    if (!tabsOverflow() || track - thumbWidth_ <= 0) return 0;
    // Maps thumb travel to hidden tab width: with a track of 200, a row of 400 and a thumb of 100,
    // position 60 gives 60 / 100 * 200 = 120 pixels.
    return static_cast<int>(static_cast<double>(thumbPosition_) / (track - thumbWidth_) * (tabRowWidth_ - track));
}

// Finds the scroll that brings the tab into view, then stores it as a thumb position, the inverse
// of tabRowScroll. A tab that is already visible changes nothing.
void ovFrame::scrollTabIntoView(int index) {
    ovRect bounds;
    getBounds(bounds);
    const int track = bounds.width() - 2 * kBorder;
    if (!tabsOverflow()) {
        thumbPosition_ = 0;
        scroll_ = 0;
        return;
    }
    int scroll = tabRowScroll();
    int left = kBorder - scroll;
    for (int i = 0; i < index && i < panels_.count(); ++i) left += tabWidth(i) + kTabGap;
    if (index < 0 || index >= panels_.count()) return;
    const int right = left + tabWidth(index);
    if (left <= kBorder)
        scroll -= kBorder - left;
    else if (right > track)
        scroll += right - track - 1;
    else
        return;
    scroll = std::clamp(scroll, 0, tabRowWidth_ - track);
    const int room = track - thumbWidth_;
    // tabsOverflow was true above, so the divisor is positive. Adding 0.5 rounds to the nearest
    // pixel: a scroll of 120 out of 200 with 100 pixels of room gives 60.
    thumbPosition_ = std::clamp(static_cast<int>(double(room) * scroll / (tabRowWidth_ - track) + 0.5), 0, room);
}

// Compares with the width stored by computeTabMetrics, so that must run after a change of panels
// before this answer, or the layout built on it, is right.
bool ovFrame::tabsOverflow() const {
    ovRect bounds;
    getBounds(bounds);
    return tabRowWidth_ > bounds.width() - 2 * kBorder;
}

int ovFrame::tabRowTop() const {
    return tabsOverflow() ? kBorder + kScrollBandHeight + 2 * kTabRowInset : kBorder + kTabRowInset;
}

// In the frame's own coordinates, not its parent's: what remains below the tab row and, when the
// tabs overflow, below the scroll band too.
ovRect ovFrame::panelArea() const {
    ovRect bounds;
    getBounds(bounds);
    const int top = kBorder + kTabRowHeight + (tabsOverflow() ? kScrollBandHeight + 2 * kTabRowInset : kTabRowInset);
    return ovRect(kBorder, top, bounds.width() - kBorder, bounds.height() - kBorder);
}

void ovFrame::setRect(const ovRect& rect) {
    setBounds(rect);
    // Must come before panelArea, whose top edge depends on whether the tabs overflow.
    computeTabMetrics();
    const ovRect area = panelArea();
    for (int i = 0; i < panels_.count(); ++i) panels_[i]->layout(area, i == selected_);
    // The frame's place as fractions of the workspace, from which a closed panel reopens there.
    ovRect root(0, 0, 1, 1);
    if (parent() != nullptr) {
        parent()->getClientRect(root);
        root.moveToOrigin();
        root.inset(kWorkspaceInset, kWorkspaceInset);
        // An empty or collapsed workspace becomes a unit square, so the divisions below stay
        // defined.
        if (root.width() <= 0 || root.height() <= 0) root.set(0, 0, 1, 1);
    }
    // With a root running from 4 to 804, a frame whose left edge is at 204 gets 200 / 800 = 0.25.
    double f[4] = {double(rect.left() - root.left()) / root.width(), double(rect.top() - root.top()) / root.height(),
                   double(rect.right() - root.left()) / root.width(),
                   double(rect.bottom() - root.top()) / root.height()};
    // One negative fraction discards all four, so the panels never receive a partly valid place.
    if (f[0] < 0 || f[1] < 0 || f[2] < 0 || f[3] < 0) f[0] = f[1] = f[2] = f[3] = 0;
    for (int i = 0; i < panels_.count(); ++i) panels_[i]->setFrameFractions(f[0], f[1], f[2], f[3]);
    placeCaptionHolders();
    laidOut_ = true;
    invalidateNow();
}

bool ovFrame::onSize(ovEvent&) {
    ovRect bounds;
    getBounds(bounds);
    setRect(bounds);
    return true;
}

void ovFrame::showOnlySelected() {
    for (int i = 0; i < panels_.count(); ++i) {
        if (i == selected_) {
            panels_[i]->show();
            if (panels_[i]->child() != nullptr) panels_[i]->child()->show();
        } else {
            panels_[i]->hide();
        }
    }
}

void ovFrame::addPanel(ovPanel* panel, bool select) {
    if (panel == nullptr) return;
    panel->setParent(this);
    panels_.append(panel);
    // The first panel is selected even when the caller does not ask for it. This comes before
    // setRect, which tells each panel whether it is the selected one.
    if (select || selected_ < 0) selected_ = panels_.count() - 1;
    ovRect bounds;
    getBounds(bounds);
    setRect(bounds);
    scrollTabIntoView(selected_);
    showOnlySelected();
}

// Hands the panel back hidden and still alive; an index out of range gives null.
ovPanel* ovFrame::removePanelAt(int index) {
    if (index < 0 || index >= panels_.count()) return nullptr;
    ovPanel* panel = panels_[index];
    panels_.removeAt(index, 1);
    handBack(panel);
    // Keeps the same panel selected when an earlier one goes: with 2 selected, removing 0 gives 1.
    // Removing the selected panel selects the next one, or the previous one if it was last;
    // removing the only panel leaves -1.
    if (selected_ > index || selected_ >= panels_.count()) --selected_;
    if (selected_ < 0 && panels_.count() > 0) selected_ = 0;
    ovRect bounds;
    getBounds(bounds);
    setRect(bounds);
    showOnlySelected();
    return panel;
}

void ovFrame::removePanel(ovPanel* panel) {
    removePanelAt(panels_.indexOf(panel));
}

// Lays out and shows the panel, then sends its content a size event so that it fits the current
// area. With refresh false, the content is not told of the selection and the frame is not redrawn.
void ovFrame::selectTab(int index, bool refresh) {
    if (index < 0 || index >= panels_.count()) return;
    selected_ = index;
    ovPanel* panel = panels_[index];
    panel->layout(panelArea(), true);
    scrollTabIntoView(index);
    showOnlySelected();
    if (ovPanelChild* content = panel->child()) {
        if (refresh) content->selectionChanged();
        ovEvent sized;
        content->onSize(sized);
    }
    if (refresh) redraw();
}

void ovFrame::selectPanel(ovPanel* panel) {
    const int index = panels_.indexOf(panel);
    if (index >= 0) selectTab(index, true);
}

ovPanel* ovFrame::panelAt(int index) const {
    return index >= 0 && index < panels_.count() ? panels_[index] : nullptr;
}

// isSelected is written only when the panel is found, so callers must check the result before
// using it.
bool ovFrame::holdsPane(const ovPanel* panel, bool* isSelected) const {
    for (int i = 0; i < panels_.count(); ++i)
        if (panels_[i] == panel) {
            if (isSelected != nullptr) *isSelected = i == selected_;
            return true;
        }
    return false;
}

// The panels are parented to the frame again, and setRect then recomputes their fractions against
// the new host.
void ovFrame::attachTo(ovWindow* host) {
    setParent(host);
    for (int i = 0; i < panels_.count(); ++i) panels_[i]->setParent(this);
    ovRect bounds;
    getBounds(bounds);
    setRect(bounds);
    show();
    showOnlySelected();
}

// The point uses the same coordinates as the frame's bounds. The side edges are tested first, so
// they win in the corners; on a frame 100 wide the right edge is x 97 to 99. The interior of the
// frame the drag started from counts as outside, but its edges still accept a drop.
int ovFrame::dropZone(const ovPoint& point, bool isSourceFrame) const {
    ovRect bounds;
    getBounds(bounds);
    const int x = point.x() - bounds.left(), y = point.y() - bounds.top();
    const int w = bounds.width(), h = bounds.height();
    const bool withinY = y >= 0 && y < h, withinX = x >= 0 && x < w;
    if (withinY && x >= 0 && x <= kBorder) return kLeftEdge;
    if (withinY && x > w - 4 && x < w) return kRightEdge;
    if (withinX && y >= 0 && y <= kBorder) return kTopEdge;
    if (withinX && y > h - 4 && y < h) return kBottomEdge;
    if (isSourceFrame) return kOutside;
    return withinX && withinY ? kInside : kOutside;
}

void ovFrame::trackDrop(const ovPoint& point, bool isSourceFrame) {
    int highlight = kNoHighlight;
    switch (dropZone(point, isSourceFrame)) {
    case kInside: highlight = kTabArea; break;
    case kLeftEdge: highlight = kLeftStrip; break;
    case kRightEdge: highlight = kRightStrip; break;
    case kTopEdge: highlight = kTopStrip; break;
    case kBottomEdge: highlight = kBottomStrip; break;
    default: break;
    }
    // Repaints only when the highlight changes, not at every mouse move.
    if (highlight != dropHighlight_) {
        dropHighlight_ = highlight;
        invalidateNow();
    }
}

void ovFrame::clearDropHighlight() {
    if (dropHighlight_ == kNoHighlight) return;
    dropHighlight_ = kNoHighlight;
    redraw();
}

// Meant to be asked of one frame after another with the same best, kind and fraction. It answers
// true when this frame takes over as the best place. Kind 0 joins the tabs; 1, 2, 3 and 4 mean
// above, below, left and right, and only these four set fraction.
bool ovFrame::rateDropRect(ovRect& target, int contentWidth, int contentHeight, ovRect& best, int& kind,
                           double& fraction) {
    ovRect bounds;
    getBounds(bounds);
    const int tabBand =
        kTabRowHeight + kBorder + (tabsOverflow() ? kScrollBandHeight + 2 * kTabRowInset : kTabRowInset);
    // A target without width has no position to compare, so this frame is taken as it stands.
    if (target.width() == 0) {
        target = bounds;
        best = bounds;
        kind = 0;
        return true;
    }
    // Copies, because intersectWith shrinks the rectangle it is called on.
    ovRect mine = bounds, theirs = best;
    const bool overlapsMine = mine.intersectWith(target);
    const bool overlapsBest = theirs.intersectWith(target);
    const long long areaMine = overlapsMine ? static_cast<long long>(mine.width()) * mine.height() : 0;
    const long long areaBest = overlapsBest ? static_cast<long long>(theirs.width()) * theirs.height() : 0;
    // An equal overlap keeps the earlier frame, so the order of asking settles ties.
    if (areaBest >= areaMine) return false;
    best = bounds;
    const double boundsArea = static_cast<double>(bounds.width()) * bounds.height();
    // A target covering most of the frame joins its tabs: 80000 of 120000 square pixels is 0.67,
    // above the limit.
    if (boundsArea > 0 && areaMine / boundsArea > 0.6) {
        kind = 0;
        return true;
    }
    const int dx = target.centerX() - bounds.centerX(), dy = target.centerY() - bounds.centerY();
    // The larger centre offset picks the side, and equal offsets count as horizontal.
    if (std::abs(dx) < std::abs(dy)) {
        kind = dy < 0 ? 1 : 2;
        // The content gets its wished height plus the tab band if that leaves more than its own
        // height over: 100 with a band of 30 in a frame of 400 gives 130 / 400 = 0.325. Otherwise
        // the frame is split in half.
        fraction = contentHeight >= 1 && tabBand + 2 * contentHeight < bounds.height()
                       ? double(contentHeight + tabBand) / bounds.height()
                       : 0.5;
    } else {
        kind = dx < 0 ? 3 : 4;
        fraction = contentWidth >= 1 && 6 + 2 * contentWidth < bounds.width()
                       ? double(contentWidth + 6) / bounds.width()
                       : 0.5;
    }
    return true;
}

void ovFrame::redraw() {
    invalidateNow();
    if (ovPanel* panel = panelAt(selected_)) panel->invalidateNow();
}
