#include "toolkit/ovScrollbar.h"

#include <algorithm>

#include "toolkit/ovBrush.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

namespace {

constexpr int kMinimumThumb = 12;

} // namespace

ovScrollbar::ovScrollbar(const ovRect& bounds, ovWindow* parent, int controlId, int orientation)
    : ovControl(bounds, parent, "", controlId), orientation_(orientation) {}

void ovScrollbar::setPosition(int value) {
    position_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    redraw();
}

void ovScrollbar::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

ovRect ovScrollbar::thumbRect() const {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const int length = isVertical() ? client.height() : client.width();
    const int span = maximum_ - minimum_;
    const int thumb = std::clamp(span > 0 ? length / (span + 1) : length, std::min(kMinimumThumb, length), length);
    const int start = span > 0 ? (length - thumb) * (position_ - minimum_) / span : 0;
    if (isVertical()) return ovRect(0, start, client.width(), start + thumb);
    return ovRect(start, 0, start + thumb, client.height());
}

bool ovScrollbar::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    device.fillRect(client, ovBrush(58000, 58000, 58000));
    device.fillRect(thumbRect(), ovBrush(isPressed() ? 30000 : 40000, 40000, 40000));
    device.copyTo(&paint);
    return false;
}

bool ovScrollbar::onMouseDown(ovEvent& event) {
    ovControl::onMouseDown(event);
    const ovRect thumb = thumbRect();
    const int at = isVertical() ? event.position.y() : event.position.x();
    const int before = isVertical() ? thumb.top() : thumb.left();
    const int after = isVertical() ? thumb.bottom() : thumb.right();
    if (parent() != nullptr && (at < before || at >= after))
        parent()->sendCommand(id(), 0, at < before ? ovEvent::kPageUp : ovEvent::kPageDown);
    return false;
}

bool ovScrollbar::onMouseUp(ovEvent& event) {
    // Paging was asked for at the press; the release sends nothing more.
    setSuppressClickNotify(true);
    ovControl::onMouseUp(event);
    setSuppressClickNotify(false);
    return false;
}
