// ovPanel: hosts one panel child and scrolls it.
#include "toolkit/ovPanel.h"

#include <cmath>
#include <new>

#include "toolkit/ovBrush.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPanelChild.h"
#include "toolkit/ovScrollbar.h"

namespace {

// Fits a child larger than its panel behind up to two scroll bars. layout decides which bars are
// needed, has placeBar create, place or retire them, then shifts the child by the bars' positions.
// Bar commands and wheel turns change a bar's position and then call relayout, so the child
// follows through layout. The panel deletes its child, bars and caption holder when it is
// destroyed.
constexpr int kGrey = 197 * 257;

} // namespace

ovPanel::ovPanel(const ovRect& bounds, ovWindow* parent, const char* title, int kind)
    : ovTabbedWindow(bounds, parent, title, {.initiallyVisible = false}), kind_(kind) {
    create();
    titleWidth_ = measureText(title, true);
}

ovPanel::~ovPanel() {
    delete captionHolder_;
    delete horizontalBar_;
    delete verticalBar_;
    delete child_;
}

void ovPanel::setCaptionHolder(CaptionHolder* holder) {
    delete captionHolder_;
    captionHolder_ = holder;
}

// The texts are copied to the caption holder here, so the holder has to be set before the child
// for them to show; a null child leaves the old texts standing.
void ovPanel::setChild(ovPanelChild* child) {
    if (captionHolder_ != nullptr && child != nullptr) {
        char title[kTitleSize], second[kTitleSize];
        child->titleText().copyTo(title, sizeof title);
        child->secondText().copyTo(second, sizeof second);
        captionHolder_->showTexts(title, second);
    }
    child_ = child;
    if (child != nullptr) child->setParent(this);
}

void ovPanel::setFrameFractions(double left, double top, double right, double bottom) {
    frameFractions_[0] = left;
    frameFractions_[1] = top;
    frameFractions_[2] = right;
    frameFractions_[3] = bottom;
}

void ovPanel::setScrollable(bool horizontal, bool vertical) {
    allowHorizontal_ = horizontal;
    allowVertical_ = vertical;
}

// Resets the bars' positions; the child's offset is worked out from them in layout.
void ovPanel::scrollToStart() {
    if (horizontalBar_ != nullptr) horizontalBar_->setPosition(0);
    if (verticalBar_ != nullptr) verticalBar_->setPosition(0);
}

bool ovPanel::isShownBar(const ovScrollbar* bar) {
    return bar != nullptr && !bar->isHidden();
}

ovScrollbar* ovPanel::placeBar(ovScrollbar* bar, const BarPlacement& place, bool createMissing) {
    const ovRect& at = place.at;
    if (place.needed) {
        if (bar == nullptr && createMissing) {
            bar = new (std::nothrow)
                ovScrollbar(at, this, place.id, place.vertical ? ovScrollbar::kVertical : ovScrollbar::kHorizontal);
            if (bar != nullptr) {
                bar->create();
                bar->setPage(ovScrollbar::kDefaultPage);
            }
        }
        if (bar == nullptr) return nullptr;
        const int length = place.vertical ? at.height() : at.width();
        // Rounds up to whole scroll units so that the last step still reaches the end: content of
        // 500 in a length of 430 leaves 70, and (70 + 19) / 20 gives 4 steps, or 80 pixels.
        bar->setRange(0, (place.content - length + kScrollUnit - 1) / kScrollUnit);
        bar->setBounds(at);
        if (createMissing && bar->isHidden()) bar->show();
        return bar;
    }
    if (bar != nullptr) {
        // A bar no longer needed is kept for reuse and parked outside the panel. Its position goes
        // back to 0 only when it is hidden here, so a layout without createMissing keeps it.
        bar->setBounds(ovRect(-500, -500, -484, -484));
        if (createMissing && !bar->isHidden()) {
            bar->hide();
            bar->setPosition(0);
        }
    }
    return bar;
}

void ovPanel::layout(const ovRect& rect, bool createMissing) {
    setBounds(rect);
    if (child_ == nullptr) return;
    const int w = rect.width(), h = rect.height();
    const int cw = child_->contentWidth(), ch = child_->contentHeight();
    bool needH = allowHorizontal_ && cw > 0 && w < cw;
    bool needV = allowVertical_ && ch > 0 && h < ch;
    // A bar takes room from the other direction, which can make the other bar needed too.
    if (allowHorizontal_ && needV && cw > 0 && w - kBarThickness < cw) needH = true;
    // needH may have changed just above, but then needV was already true, so one pass settles
    // both. A 300 by 200 panel with content of 290 by 400 needs the vertical bar, which leaves a
    // width of 285 and so brings in the horizontal one.
    if (allowVertical_ && needH && ch > 0 && h - kBarThickness < ch) needV = true;

    const int barW = w - (needV ? kBarThickness : 0);
    const int barH = h - (needH ? kBarThickness : 0);
    horizontalBar_ = placeBar(horizontalBar_,
                              {.id = kHorizontalBarId,
                               .vertical = false,
                               .needed = needH,
                               .at = ovRect(0, h - kBarThickness, barW, h),
                               .content = cw},
                              createMissing);
    verticalBar_ = placeBar(verticalBar_,
                            {.id = kVerticalBarId,
                             .vertical = true,
                             .needed = needV,
                             .at = ovRect(w - kBarThickness, 0, w, barH),
                             .content = ch},
                            createMissing);
    if (horizontalBar_ != nullptr) horizontalBar_->invalidate();
    if (verticalBar_ != nullptr) verticalBar_->invalidate();
    // Without createMissing the child keeps its old bounds and gets no size event.
    if (!createMissing) return;

    // The child covers its whole content; its visible part fills the panel beside the bars.
    const int dx = needH && horizontalBar_ != nullptr ? horizontalBar_->position() * kScrollUnit : 0;
    const int dy = needV && verticalBar_ != nullptr ? verticalBar_->position() * kScrollUnit : 0;
    // Scrolling moves only the left and top edges: at position 2 the child starts at -40 but still
    // ends at barW, so it is barW + 40 wide.
    child_->setBounds(ovRect(-dx, -dy, barW, barH));
    ovEvent sized;
    child_->onSize(sized);
}

void ovPanel::relayout() {
    ovRect bounds;
    getBounds(bounds);
    layout(bounds, !isHidden());
    if (child_ != nullptr) child_->invalidate();
}

// Commands with other ids go to the base class. A bar's command counts as handled even when that
// bar does not exist.
bool ovPanel::onCommand(ovEvent& event) {
    ovScrollbar* bar = event.commandId == kHorizontalBarId ? horizontalBar_
                       : event.commandId == kVerticalBarId ? verticalBar_
                                                           : nullptr;
    if (event.commandId != kHorizontalBarId && event.commandId != kVerticalBarId)
        return ovTabbedWindow::onCommand(event);
    if (bar != nullptr) {
        switch (event.eventKind) {
        case ovEvent::kLineDown: bar->lineBy(1); break;
        case ovEvent::kLineUp: bar->lineBy(-1); break;
        case ovEvent::kPageDown: bar->pageBy(1); break;
        case ovEvent::kPageUp: bar->pageBy(-1); break;
        case ovEvent::kThumbPosition: bar->setPosition(event.value); break;
        default: break;
        }
    }
    relayout();
    show();
    return true;
}

bool ovPanel::onWheel(float dx, float dy) {
    // The sign is turned so that a positive delta moves back toward the start; a delta that rounds
    // to 0, such as 0.4, does not scroll.
    if (horizontalBar_ != nullptr) horizontalBar_->lineBy(static_cast<int>(std::lround(-dx)));
    if (verticalBar_ != nullptr) verticalBar_->lineBy(static_cast<int>(std::lround(-dy)));
    relayout();
    show();
    return horizontalBar_ != nullptr || verticalBar_ != nullptr;
}

bool ovPanel::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (child_ == nullptr) {
        ovOffscreenDevice device(this);
        device.fillRect(client, ovBrush(kGrey, kGrey, kGrey));
        device.copyTo(&paint);
    } else if (isShownBar(horizontalBar_) && isShownBar(verticalBar_)) {
        // Neither bar covers the square where they meet, because layout ends the horizontal one at
        // barW and the vertical one at barH.
        const ovRect corner(client.right() - kBarThickness, client.bottom() - kBarThickness, client.right(),
                            client.bottom());
        paint.fillRect(corner, ovBrush(kGrey, kGrey, kGrey));
    }
    return false;
}
