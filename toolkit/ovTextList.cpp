// ovTextList: a read-only box of text lines that scrolls both ways.
#include "toolkit/ovTextList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovScrollbar.h"

namespace {

// Measures the lines once at construction, derives the bars' ranges and page sizes from the size
// of the box, and paints the rows that the bar positions select. setBounds keeps the visible rows
// and ranges in step with the size, while commands and the wheel change just a bar's position and
// ask for a repaint. The constructor must create both bars before it calls setBounds, which uses
// them.
constexpr int kBarThickness = 16;
constexpr int kTextInset = 5;
// The horizontal bar stops when the widest line's end is this share of the bar's width into view.
constexpr double kWidestLineInView = 0.9;

ovBrush greyBrush(int n) {
    // The factor 257 spreads an 8-bit grey over 16 bits: 128 becomes 32896 and 255 becomes 65535.
    const int v = n * 257;
    return ovBrush(v, v, v);
}

} // namespace

ovTextList::ovTextList(const ovRect& rect, ovWindow* parent, int command, std::vector<std::string> lines)
    : ovControl(rect, parent, "ovTextList", command), lines_(std::move(lines)) {
    create();
    {
        // Measured with the same font kind that onPaint selects; another font would make the
        // horizontal range disagree with the drawn text.
        ovOffscreenDevice device(this);
        ovFont font(kFontKind);
        font.select(&device);
        for (const std::string& line : lines_) widest_ = std::max(widest_, device.textWidth(line.c_str()));
        font.deselect();
    }
    vertical_ = new ovScrollbar(ovRect(0, 0, kBarThickness, kBarThickness), this, kVerticalBarId, true, 0, 0, 0);
    horizontal_ = new ovScrollbar(ovRect(0, 0, kBarThickness, kBarThickness), this, kHorizontalBarId, false, 0, 0, 0);
    setBackgroundColor(ovColor(56540, 56540, 56540), false);
    setBounds(rect);
}

ovTextList::~ovTextList() {
    delete vertical_;
    delete horizontal_;
}

void ovTextList::setBounds(const ovRect& rect) {
    ovControl::setBounds(rect);
    const int w = rect.width(), h = rect.height();
    vertical_->setBounds(ovRect(w - kBarThickness, 1, w, 1 + h - 18));
    visibleRows_ = std::max(0, (h - 2) / kRowHeight);
    vertical_->setPageSize(visibleRows_);
    // With h = 152 there are 150 / 15 = 10 visible rows, so 30 lines give a range of 0 to 30 - 10
    // + 5 = 25.
    vertical_->setRange(0, std::max(0, lineCount() - visibleRows_ + kScrollPastEnd));
    const int barWidth = w - 17;
    horizontal_->setBounds(ovRect(1, h - 17, 1 + barWidth, h - 1));
    // A widest line of 500 over a bar of 300 gives 500 - 270 = 230; a line within 90% of the bar's
    // width gives 0.
    horizontal_->setRange(0, std::max(0, static_cast<int>(widest_ - kWidestLineInView * barWidth)));
    horizontal_->setPageSize(barWidth - 5);
    invalidate();
}

const char* ovTextList::lineInRow(int row) const {
    const int line = vertical_->position() + row;
    return row >= 0 && line >= 0 && line < lineCount() ? lines_[line].c_str() : nullptr;
}

bool ovTextList::onCommand(ovEvent& event) {
    ovScrollbar* bar = event.commandId == kVerticalBarId     ? vertical_
                       : event.commandId == kHorizontalBarId ? horizontal_
                                                             : nullptr;
    if (bar == nullptr) return true;
    switch (event.eventKind) {
    case ovEvent::kLineDown: bar->stepBy(1); break;
    case ovEvent::kLineUp: bar->stepBy(-1); break;
    case ovEvent::kPageDown: bar->stepPages(1); break;
    case ovEvent::kPageUp: bar->stepPages(-1); break;
    case ovEvent::kThumbPosition: bar->setPosition(event.value); break;
    default: return true;
    }
    invalidate();
    bar->invalidate();
    return true;
}

bool ovTextList::onWheel(float, float dy) {
    // A positive dy moves towards the first line, in whole lines: 1.6 becomes a step of -2.
    vertical_->stepBy(static_cast<int>(std::lround(-dy)));
    invalidate();
    return true;
}

bool ovTextList::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(device);
    device.frameRect(client, greyBrush(128));
    ovFont font(kFontKind);
    font.select(&device);
    const int shift = horizontal_->position();
    for (int row = 0; row < visibleRows_; ++row) {
        const char* line = lineInRow(row);
        if (line == nullptr) break;
        // The left edge goes below zero as the bar moves right, which slides the text left under a
        // fixed right edge.
        const ovRect box(kTextInset - shift, kRowHeight * row, client.width(), kRowHeight * (row + 1));
        device.drawText(line, box, 0, true);
    }
    font.deselect();
    // Fills the corner where the two bars meet, which the bounds set in setBounds leave free.
    device.fillRect(ovRect(client.right() - kBarThickness, client.bottom() - 17, client.right(), client.bottom() - 1),
                    greyBrush(128));
    return false;
}
