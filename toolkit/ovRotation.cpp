// ovRotation: the rotation ball with its rings and angle fields.
#include "toolkit/ovRotation.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kFieldWidth = 37;
constexpr int kFieldHeight = 16;
constexpr int kFieldStep = 18;
constexpr int kPictureX = 40;
// A press farther than this many radii from the centre misses the ball.
constexpr double kReach = 1.1;
// How near a ring or the rim a press must land, in radii.
constexpr double kRingBand = 0.35;
const char* const kAxisLabels[] = {"X", "Y", "Z"};

} // namespace

ovRotation::ovRotation(const char* name, const ovRect& rect, ovWindow* parent, int id, double x, double y, double z,
                       int titleWidth, bool withFields)
    : ovAxisControl(name, rect, parent, id, {x, y, z}, kFirstPicture), titleWidth_(titleWidth) {
    create();
    ovRect client;
    getClientRect(client);
    // The diameter is the smaller of the client height and the width left of the title, and never
    // negative. A 200 by 80 client at the origin with a 60 pixel title gives radius 40 and centre
    // (91, 41).
    radius_ = std::max(std::min(client.height(), client.width() - titleWidth_), 0) / 2;
    centreX_ = client.left() + titleWidth_ + radius_ - 9;
    centreY_ = client.top() + radius_ + 1;
    if (withFields) {
        fields().make(this, id, centreX_ - 15, centreY_ + radius_ + 4, kFieldWidth, kFieldHeight, kFieldStep);
        updateFields();
    }
}

// The order of the tests decides overlaps: the rings touch the rim, so the rim goes first, and
// where the rings cross the horizontal one wins. With radius 40, presses beyond 44 pixels miss and
// those from about 26 outwards are the rim.
int ovRotation::dragModeAt(int x, int y) const {
    const double dx = x - centreX_, dy = y - centreY_, r = radius_;
    const double d = std::hypot(dx, dy);
    if (d > kReach * r) return kNoDrag;
    if (std::fabs(d - r) <= kRingBand * r) return kRim;
    // Stretching dy by kRingSqueeze turns the flat ellipse back into a circle of the ball's
    // radius. With radius 40, a press 18 pixels below the centre stretches to 40 and hits the
    // ring.
    if (std::fabs(std::hypot(dx, dy * kRingSqueeze) - r) <= kRingBand * r) return kHorizontalRing;
    if (std::fabs(std::hypot(dx * kRingSqueeze, dy) - r) <= kRingBand * r) return kVerticalRing;
    return kBall;
}

// Angles are computed from the values at the press, not the current ones, so repeated moves do not
// add up. They are not wrapped at 360.
void ovRotation::dragTo(int dx, int dy, bool control) {
    switch (dragMode()) {
    case kBall:
        if (control) {
            value(2) = pressValue(2) + dx;
        } else {
            value(0) = pressValue(0) + dy;
            value(1) = pressValue(1) + dx;
        }
        break;
    case kVerticalRing: value(0) = pressValue(0) + dy; break;
    case kHorizontalRing: value(1) = pressValue(1) + dx; break;
    // The rim subtracts: 30 pixels to the right takes Z from 90 to 60, where a Ctrl drag in the
    // ball gives 120.
    case kRim: value(2) = pressValue(2) - dx; break;
    default: break;
    }
}

bool ovRotation::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(device);
    if (isDisabled()) return false;
    if (ovPicture* picture = modePicture()) picture->draw(device, kPictureX, 0, 0, 0, 0);
    updateFields();
    const ovControlFontScope font(device, 0);
    device.drawText(title(), ovRect(2, client.top(), 2 + titleWidth_ + 3, client.bottom()), 0, true);
    if (!fields().exist()) return false;
    for (int axis = 0; axis < 3; ++axis) {
        // Uses the constructor's row step, so labels stay level with their fields; each label ends
        // where the field column begins.
        const int top = centreY_ + radius_ + 6 + axis * kFieldStep;
        device.drawText(kAxisLabels[axis], ovRect(centreX_ - 24, top, centreX_ - 15, top + kFieldHeight), 0, false);
    }
    return false;
}

bool ovRotation::onCommand(ovEvent& event) {
    if (event.commandId == 0) return false;
    if (event.value == kChangeStarts) {
        notifyOwner(kChangeStarts, kNotifyKind);
        return true;
    }
    if (event.value == kTabSeen) {
        if (!isDisabled()) passTabOn();
        return true;
    }
    // Prefilled with the current values, so an entry that read() leaves alone counts as unchanged.
    double read[3] = {x(), y(), z()};
    fields().read(read);
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        if (read[axis] == value(axis)) continue;
        value(axis) = read[axis];
        changed = true;
    }
    // A hidden control still takes the new values over, but neither redraws nor tells the owner.
    if (changed && !isHidden()) {
        redraw();
        notifyOwner(event.value, kNotifyKind);
    }
    return true;
}
