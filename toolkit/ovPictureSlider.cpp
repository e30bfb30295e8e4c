// ovPictureSlider: a slider over a picture or a picture chooser.
#include "toolkit/ovPictureSlider.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPictureChooser.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovRegion.h"

namespace {

// Turns a value into a thumb position and a pointer position back into a value; painting and hit
// tests share thumbX(). A press records how the drag begins, moves change value_, and the release
// settles whether the owner still has to hear of it. The slider may be gone after a notification,
// so the handlers hold a Watch and leave without touching members once it says so.
constexpr const char* kChooserLabel = "Image or Movie Selected: ";
constexpr int kThumbDragged = 0xC4C4, kThumbResting = 0xE4E4;

ovPictureButtonPlacement trackPlacement(const ovRect& rect) {
    return {.offsetX = 5, .offsetY = 5, .tileWidth = rect.width() - 10, .tileHeight = rect.height() - 5};
}

} // namespace

ovPictureSlider::ovPictureSlider(const ovRect& rect, ovWindow* parent, int command, double minimum, double maximum,
                                 double value, bool withChooser)
    : ovPictureButton(rect, parent, command, 0, trackPlacement(rect)) {
    minimum_ = minimum;
    maximum_ = maximum;
    default_ = value_ = value;
    if (withChooser)
        chooser_ = new ovPictureChooser(ovRect(kTrackInset, kTrackInset, rect.width() - kTrackInset, rect.bottom()),
                                        this, command, kChooserLabel);
}

ovPictureSlider::~ovPictureSlider() {
    delete chooser_;
}

void ovPictureSlider::setValue(double value) {
    value_ = value;
    redraw();
}

void ovPictureSlider::setMinimum(double minimum) {
    minimum_ = minimum;
    default_ = std::max(default_, minimum);
    value_ = std::max(value_, minimum);
    redraw();
}

void ovPictureSlider::setMaximum(double maximum) {
    maximum_ = maximum;
    default_ = std::min(default_, maximum);
    value_ = std::min(value_, maximum);
    redraw();
}

int ovPictureSlider::trackRight() const {
    ovRect client;
    getClientRect(client);
    return client.width() - kTrackInset;
}

int ovPictureSlider::trackWidth() const {
    ovRect client;
    getClientRect(client);
    return client.width() - 11;
}

int ovPictureSlider::thumbX() const {
    // An empty range has no positions along the track: the thumb rests at its start.
    const double span = range();
    // With a client 211 wide the track is 200: in a range of 0 to 10 the value 2.5 gives 2.5 * 200
    // / 10 + 5 = 55.
    const int x = span != 0.0 ? static_cast<int>((value_ - minimum_) * trackWidth() / span + kTrackInset) : kTrackInset;
    // setValue() stores values beyond the limits, so the pixel is held here. The inner max keeps
    // the upper bound from falling below the lower in a very narrow client, which std::clamp does
    // not allow.
    return std::clamp(x, trackLeft(), std::max(trackLeft(), trackRight()));
}

double ovPictureSlider::valueFromThumb(int x) const {
    const int width = trackWidth();
    // A client of 11 pixels or fewer leaves no track to divide by.
    if (width <= 0) return minimum_;
    return range() * (x - trackLeft()) / width + minimum_;
}

void ovPictureSlider::setSliderToolTip(const char* text) {
    setToolTip(text);
    if (chooser_ != nullptr) chooser_->setToolTip(text);
}

void ovPictureSlider::redrawChooser() {
    if (chooser_ != nullptr) chooser_->redraw();
}

void ovPictureSlider::drawThumb(ovDevice& device) {
    const int x = thumbX();
    const ovPoint corners[3] = {ovPoint(x, kThumbTop), ovPoint(x + 5, 0), ovPoint(x - 5, 0)};
    ovRegion thumb(corners, 3);
    const int fill = dragging_ ? kThumbDragged : kThumbResting;
    device.fillRegion(thumb, ovBrush(ovColor(fill, fill, fill)));
    device.frameRegion(thumb, ovBrush(0, 0, 0));
}

bool ovPictureSlider::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    ovPaintParentBackground(*this, device, client);
    if (chooser_ != nullptr)
        chooser_->redraw();
    else
        drawContent(device);
    if (!isDisabled()) drawThumb(device);
    device.copyTo(&paint);
    return false;
}

bool ovPictureSlider::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    Watch watch(this);
    notifyOwner(kChangeStarts, kNotifyKind);
    if (watch.gone()) return false;
    pressX_ = event.position.x();
    // Both bounds are exclusive, so the zone runs from x - 5 to x + 5, the width of the drawn
    // triangle.
    const bool onThumb = pressX_ > thumbLeft() && pressX_ < thumbRight();
    dragStarted_ = !onThumb;
    // Keeps the pointer's distance from the centre: gripping a thumb at 55 from 58 stores -3, so
    // moving to 78 puts the thumb at 75 without a jump.
    grabOffset_ = onThumb ? thumbX() - pressX_ : 0;
    ovControl::onMouseDown(event);
    dragging_ = true;
    // Beside the thumb dragStarted_ is already true, so this call moves the value at once; on the
    // thumb the position equals pressX_ and the value stays.
    onMouseMove(event);
    if (watch.gone()) return false;
    redraw();
    redrawChooser();
    return false;
}

bool ovPictureSlider::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseMove(event);
    if (isPressed()) {
        if (event.position.x() != pressX_) dragStarted_ = true;
        if (dragStarted_) {
            const double before = value_;
            // Ordering the limits lets a reversed range, such as 10 down to 0, be clamped too.
            value_ = std::clamp(valueFromThumb(event.position.x() + grabOffset_), std::min(minimum_, maximum_),
                                std::max(minimum_, maximum_));
            if (value_ != before) {
                redraw();
                if (ovReportsDragStep(event.shift)) notifyOwner(kActionDone, kNotifyKind);
            }
        }
    }
    redrawChooser();
    return false;
}

bool ovPictureSlider::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    dragging_ = false;
    Watch watch(this);
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    if (watch.gone()) return false;
    suppressReleaseNotification(false);
    // The reverse of the test in onMouseMove(): while the setting and Shift stay the same, a drag
    // is reported step by step or once here. A press on the thumb without movement gives no
    // report.
    if (dragStarted_ && !ovReportsDragStep(event.shift)) notifyOwner(kActionDone, kNotifyKind);
    if (watch.gone()) return false;
    dragStarted_ = false;
    redraw();
    redrawChooser();
    return false;
}

bool ovPictureSlider::onCommand(ovEvent& event) {
    Watch watch(this);
    const int value = event.value;
    // For these three values the owner first hears kChangeStarts, as it does before a drag; a
    // disabled slider skips that but still passes the value on.
    if ((value == 1 || value == 2 || value == kChangeStarts) && !isDisabled()) notifyOwner(kChangeStarts, kNotifyKind);
    if (watch.gone()) return true;
    redraw();
    notifyOwner(value, kNotifyKind);
    return true;
}
