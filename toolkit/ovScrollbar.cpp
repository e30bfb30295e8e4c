// ovScrollbar: the toolkit's own scroll bar, with arrow buttons, a track, a proportional thumb and timed repeat.
#include "toolkit/ovScrollbar.h"

#include <algorithm>

#include "toolkit/ovBrush.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovTickSource.h"

namespace {

// Bars shorter than this show two half-length arrows and nothing else.
constexpr int kTooSmall = 32;

// One clock for all bars: a press on one delays the next repeat of another.
uint32_t lastStep = 0;

// Multiplying by 257 spreads an 8-bit level over the 16-bit range: 255 becomes 65535.
ovBrush grey(int n) {
    const int v = n * 257;
    return ovBrush(v, v, v);
}

// A raised box: a grey-225 highlight along the top and left, a grey-119 shadow along the bottom and right.
void drawRaised(ovDevice& device, const ovRect& box, int face) {
    device.fillRect(box, grey(face));
    device.fillRect(ovRect(box.left(), box.top(), box.right(), box.top() + 1), grey(225));
    device.fillRect(ovRect(box.left(), box.top(), box.left() + 1, box.bottom()), grey(225));
    // The shadow is drawn after the highlight and so takes the two corners they share, bottom left
    // and top right.
    device.fillRect(ovRect(box.left(), box.bottom() - 1, box.right(), box.bottom()), grey(119));
    device.fillRect(ovRect(box.right() - 1, box.top(), box.right(), box.bottom()), grey(119));
}

// A black triangle pointing out of the bar, centred in its button.
void drawArrow(ovDevice& device, const ovRect& box, bool vertical, bool backward) {
    const int across = vertical ? box.width() : box.height();
    // The number of rows in the triangle, at most 5: a button 16 across gets 5, one 10 across gets
    // 3, and below 6 no arrow is drawn.
    const int reach = across < 6 ? 0 : std::min(5, (across - 4) / 2);
    const int cx = (box.left() + box.right()) / 2, cy = (box.top() + box.bottom()) / 2;
    const ovBrush black(0, 0, 0);
    for (int row = 0; row < reach; ++row) {
        // Row 0 is the tip; each row further from it is one pixel wider on each side.
        const int along = (backward ? -reach / 2 + row : reach / 2 - row);
        if (vertical)
            device.fillRect(ovRect(cx - row, cy + along, cx + row + 1, cy + along + 1), black);
        else
            device.fillRect(ovRect(cx + along, cy - row, cx + along + 1, cy + row + 1), black);
    }
}

} // namespace

// Does not call create(), unlike the constructor below.
ovScrollbar::ovScrollbar(const ovRect& bounds, ovWindow* parent, int controlId, int orientation)
    : ovControl(bounds, parent, "", controlId), orientation_(orientation) {}

ovScrollbar::ovScrollbar(const ovRect& bounds, ovWindow* parent, int controlId, bool vertical, int minimum, int maximum,
                         int position)
    : ovControl(bounds, parent, "", controlId), orientation_(vertical ? kVertical : kHorizontal), position_(position),
      minimum_(minimum), maximum_(maximum), page_(1) {
    create();
    // Brings a starting position outside the range to its nearest end: 50 in 0 to 10 becomes 10.
    clampPosition();
}

// Like the other setters here, this keeps the position in range but neither redraws nor notifies
// the owner.
void ovScrollbar::setMinimum(int n) {
    minimum_ = n;
    clampPosition();
}

void ovScrollbar::setMaximum(int n) {
    maximum_ = n;
    clampPosition();
}

void ovScrollbar::setPosition(int n) {
    position_ = n;
    clampPosition();
}

// Both ends are stored before clamping, so the position is never cut to a mixture of the old and
// new ranges.
void ovScrollbar::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    clampPosition();
}

void ovScrollbar::setRangeAndPosition(int minimum, int maximum, int position) {
    // Stored unclamped, because the old range may not hold it. Going from 0 to 10 over to 20 to 30
    // with position 25, clamping first would cut it to 10 and then lift it to 20.
    position_ = position;
    setRange(minimum, maximum);
}

void ovScrollbar::clampPosition() {
    if (position_ > maximum_) position_ = maximum_;
    // The minimum is applied last and so wins when the range is reversed.
    if (position_ < minimum_) position_ = minimum_;
}

void ovScrollbar::notifyPosition() {
    notifyOwner(position_, ovEvent::kThumbPosition);
}

// Measured afresh at each call, so thumb, hit tests and painting follow a resize.
int ovScrollbar::length() const {
    ovRect client;
    getClientRect(client);
    return isVertical() ? client.height() : client.width();
}

// Pixels per unit of position. The track is shared among span + 1 positions, one of them covered
// by the thumb: a 200 pixel track over 0 to 9 gives 20 each, provided that is not below
// kMinimumThumb. Otherwise the thumb has a fixed length and the remaining travel is divided by
// span. An empty range gives 0.
double ovScrollbar::scale() const {
    const int span = maximum_ - minimum_;
    if (span <= 0) return 0;
    const double s = static_cast<double>(length() - 2 * kArrowLength) / (span + 1);
    return s < kMinimumThumb ? static_cast<double>(length() - 3 * kArrowLength) / span : s;
}

int ovScrollbar::thumbLength() const {
    if (maximum_ <= minimum_) return 0;
    // The same quotient and limit as in scale(); the two have to change together, or the thumb's
    // length and its travel no longer match.
    const double s = static_cast<double>(length() - 2 * kArrowLength) / (maximum_ - minimum_ + 1);
    return s < kMinimumThumb ? kMinimumThumb : static_cast<int>(s);
}

int ovScrollbar::thumbStart() const {
    const int offset = static_cast<int>((position_ - minimum_) * scale());
    // The cap keeps the thumb's far end from passing the end of the bar.
    return std::min(offset, length() - thumbLength() - kArrowLength) + kArrowLength;
}

// Turns a stretch along the bar into a rectangle over its full breadth, which lets callers ignore
// the orientation: 100 to 120 in a vertical bar 16 wide is (0, 100, 16, 120).
ovRect ovScrollbar::spanRect(int from, int to) const {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (isVertical()) return ovRect(0, from, client.width(), to);
    return ovRect(from, 0, to, client.height());
}

ovRect ovScrollbar::thumbRect() const {
    const int start = thumbStart();
    return spanRect(start, start + std::min(thumbLength(), length() - 2 * kArrowLength));
}

int ovScrollbar::along(const ovEvent& event) const {
    return isVertical() ? event.position.y() : event.position.x();
}

// The tests run from the ends inwards, and what is left over is the thumb. An empty range answers
// kNone, so such a bar does not react; a short bar has only its two arrow halves.
ovScrollbar::Part ovScrollbar::partAt(int c) const {
    const int bar = length();
    if (maximum_ <= minimum_) return kNone;
    if (bar < kTooSmall) return c < bar / 2 ? kLineBack : kLineForward;
    if (c <= kArrowLength) return kLineBack;
    if (c >= bar - kArrowLength) return kLineForward;
    const int start = thumbStart();
    if (c < start) return kPageBack;
    if (c > start + thumbLength()) return kPageForward;
    return kThumb;
}

int ovScrollbar::kindOf(int part) {
    switch (part) {
    case kPageBack: return ovEvent::kPageUp;
    case kPageForward: return ovEvent::kPageDown;
    case kLineBack: return ovEvent::kLineUp;
    case kLineForward: return ovEvent::kLineDown;
    default: return ovEvent::kThumbPosition;
    }
}

bool ovScrollbar::onMouseDown(ovEvent& event) {
    if (isHidden()) return false;
    // Restarting the clock here makes the first repeat wait a full interval after the press.
    lastStep = ovTickCount();
    const int c = along(event);
    active_ = partAt(c);
    // The grab keeps the thumb under the same pixel of the pointer while it is dragged.
    if (active_ == kThumb) grabOffset_ = c - static_cast<int>((position_ - minimum_) * scale() + kArrowLength);
    ovControl::onMouseDown(event);
    if (active_ != kNone && active_ != kThumb) {
        clampPosition();
        // The bar does not step itself: the owner receives the kind of step with the current
        // position and has to set the new one. Only dragging the thumb moves the position from
        // here.
        notifyOwner(position_, kindOf(active_));
        redraw();
    }
    return false;
}

// Repeats the step while an arrow or the track is held. The part is the one found at the press and
// is not tested again as the pointer moves, so repeats go on until the release.
void ovScrollbar::onIdle() {
    if (active_ == kNone || active_ == kThumb) return;
    const uint32_t now = ovTickCount();
    // Subtracting unsigned ticks gives the right distance even when the counter wraps: from
    // 0xFFFFFFF0 to 5 is 21.
    if (static_cast<int32_t>(now - lastStep) <= static_cast<int32_t>(kRepeatMs)) return;
    lastStep = now;
    clampPosition();
    notifyOwner(position_, kindOf(active_));
    redraw();
}

bool ovScrollbar::onMouseMove(ovEvent& event) {
    if (active_ != kThumb) return false;
    const double s = scale();
    // Guards the division below. The scale is 0 for an empty range and can be negative when the
    // bar is too short for its arrows and thumb.
    if (s <= 0) return false;
    // Undoes the calculation of the grab offset and rounds to the nearest unit. With scale 4,
    // minimum 0 and position 10, dragging 8 pixels gives 12, whichever pixel of the thumb was
    // grabbed.
    const int moved = static_cast<int>((along(event) - grabOffset_ - kArrowLength) / s + 0.5) + minimum_;
    if (moved == position_) return false;
    position_ = moved;
    clampPosition();
    ovControl::onMouseMove(event);
    notifyOwner(position_, ovEvent::kThumbPosition);
    redraw();
    return false;
}

bool ovScrollbar::onMouseUp(ovEvent& event) {
    // This is what ends both the drag and the timed repeat.
    active_ = kNone;
    ovControl::onMouseUp(event);
    return false;
}

bool ovScrollbar::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Everything is drawn off screen and copied in one go at the end, so half-drawn states do not
    // show.
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(device);
    const int bar = length();
    const bool vertical = isVertical();
    auto arrowButton = [&](const ovRect& box, bool backward, int part) {
        drawRaised(device, box, active_ == part ? 128 : 180);
        drawArrow(device, box, vertical, backward);
    };
    // The three cases follow partAt: a plain bar for an empty range, two halves for a short one,
    // otherwise the full set. Changing one of them means changing the other.
    if (maximum_ <= minimum_) {
        device.fillRect(client, grey(102));
    } else if (bar < kTooSmall) {
        arrowButton(spanRect(0, bar / 2), true, kLineBack);
        arrowButton(spanRect(bar / 2, bar), false, kLineForward);
    } else {
        device.fillRect(spanRect(kArrowLength, bar - kArrowLength), grey(102));
        const ovRect thumb = thumbRect();
        drawRaised(device, thumb, 180);
        if (thumbLength() >= kMinimumThumb) {
            // Three grip lines across the middle of the thumb.
            const int mid = vertical ? (thumb.top() + thumb.bottom()) / 2 : (thumb.left() + thumb.right()) / 2;
            for (int k = -1; k <= 1; ++k) {
                // Each grip line is a light pixel row followed by a dark one, three pixels apart:
                // around 50 the light ones are at 46, 49 and 52.
                const int at = mid + 3 * k - 1;
                if (vertical) {
                    device.fillRect(ovRect(thumb.left() + 3, at, thumb.right() - 4, at + 1), grey(225));
                    device.fillRect(ovRect(thumb.left() + 3, at + 1, thumb.right() - 4, at + 2), grey(119));
                } else {
                    device.fillRect(ovRect(at, thumb.top() + 3, at + 1, thumb.bottom() - 4), grey(225));
                    device.fillRect(ovRect(at + 1, thumb.top() + 3, at + 2, thumb.bottom() - 4), grey(119));
                }
            }
        }
        // The arrow buttons come after the thumb, so they cover it wherever the two overlap.
        arrowButton(spanRect(0, kArrowLength), true, kLineBack);
        arrowButton(spanRect(bar - kArrowLength, bar), false, kLineForward);
    }
    device.copyTo(&paint);
    return false;
}
