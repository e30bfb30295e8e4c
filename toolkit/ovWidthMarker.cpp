// ovWidthMarker: a triangle dragged along a ruler to set a width.
#include "toolkit/ovWidthMarker.h"

#include <cmath>

#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPoint.h"
#include "toolkit/ovRegion.h"

namespace {

// Draws value_ as a triangle at value_ minus origin_ and turns a mouse x back into a value by
// adding origin_. A press starts the drag, notifies the owner and runs the move code, which
// clamps, redraws and notifies again; the release ends the drag. An owner may destroy the marker
// while being notified, so members are used afterwards only once the marker is known to exist.
constexpr int kDraggedGrey = 48059;
constexpr int kRestingGrey = 56797;
constexpr int kOutlinePreset = 9;

} // namespace

ovWidthMarker::ovWidthMarker(const ovRect& rect, ovWindow* parent, int id, double minimum, double maximum, double value)
    : ovControl(rect, parent, "", id), minimum_(minimum), maximum_(maximum), value_(value) {
    create();
}

void ovWidthMarker::setValue(double x) {
    // Neither clamped nor notified; only the limit setters and dragging hold the value to the
    // range.
    value_ = x;
    redraw();
}

void ovWidthMarker::setMinimum(double x) {
    minimum_ = x;
    if (value_ < x) value_ = x;
    redraw();
}

void ovWidthMarker::setMaximum(double x) {
    maximum_ = x;
    if (value_ > x) value_ = x;
    redraw();
}

int ovWidthMarker::markerX() const {
    // Converting a double too large for int is undefined, so such values, and NaN, count as 0. The
    // fraction is cut: 12.7 with origin 5 gives 7.
    return (std::fabs(value_) < 2e9 ? static_cast<int>(value_) : 0) - origin_;
}

int ovWidthMarker::markerHeight() const {
    ovRect client;
    getClientRect(client);
    return client.height();
}

void ovWidthMarker::drawMarker(ovDevice& device) {
    const int x = markerX();
    // At x 50 the top edge runs from 42 to 58 and the tip is at (50, 10); the first point is
    // repeated to close the outline.
    const ovPoint points[] = {ovPoint(x, 10), ovPoint(x - 8, 1), ovPoint(x + 8, 1), ovPoint(x, 10)};
    const ovRegion region(points, 4);
    const int fill = dragging_ ? kDraggedGrey : kRestingGrey;
    device.fillRegion(region, ovBrush(fill, fill, fill));
    device.frameRegion(region, ovBrush(ovColor(kOutlinePreset)));
}

bool ovWidthMarker::onPaint(ovEvent&) {
    // The layer composes every window's surface before it shows it, so drawing straight into
    // the paint is as free of flicker as a private buffer, without the extra copy.
    ovPaintDevice device(this);
    paintBackground(device);
    if (!isDisabled()) drawMarker(device);
    return false;
}

bool ovWidthMarker::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    pressX_ = event.position.x();
    value_ = event.position.x() + origin_;
    dragging_ = true;
    ovControl::onMouseDown(event);
    // False means the marker is gone, so nothing of it may be touched.
    if (!notifyAndSurvive(kDoubleClicked)) return false;
    // Lets a click without movement clamp, redraw and report like a drag.
    return onMouseMove(event);
}

bool ovWidthMarker::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseMove(event);
    if (!isPressed() || !dragging_) return false;
    value_ = event.position.x() + origin_;
    if (value_ < minimum_) value_ = minimum_;
    if (value_ > maximum_) value_ = maximum_;
    redraw();
    notifyAndSurvive(kActionDone);
    return false;
}

bool ovWidthMarker::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    // Shift held at the end of a drag silences this one release; the setting is cleared below so
    // that the next release notifies again.
    if (dragging_ && event.shift) suppressReleaseNotification(true);
    dragging_ = false;
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (!watch.gone()) suppressReleaseNotification(false);
    return false;
}

void ovWidthMarker::resetState() {
    ovControl::resetState();
    // Leaves a range of 0 to 0, which pins every drag to 0 until the limits are set again.
    value_ = minimum_ = maximum_ = 0.0;
    dragging_ = false;
}
