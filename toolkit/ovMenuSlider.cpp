// ovMenuSlider: a pop-up menu with slider strips above and below it.
#include "toolkit/ovMenuSlider.h"

#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovSlider.h"

namespace {

ovSlider* makeStrip(ovWindow* parent, int y, int width, int id, double minimum, double maximum, double value) {
    return new ovSlider("", ovRect(0, y, width, y + ovMenuSlider::kStripHeight), parent, id,
                        {.minimum = minimum, .maximum = maximum, .value = value});
}

} // namespace

ovMenuSlider::ovMenuSlider(const ovRect& rect, ovWindow* parent, int id, double minimum, double maximum, double value,
                           bool topSlider, bool bottomSlider)
    : ovControl(rect, parent, "ovMenuSlider", id) {
    create();
    ovRect client;
    getClientRect(client);
    const int w = client.width();
    int y = 0;
    if (topSlider) {
        top_ = makeStrip(this, 0, w, kTopSliderId, minimum, maximum, value);
        // The compact look: the track on the strip's bottom edge, the thumb pointing down at the menu.
        top_->setThumbsBelowTrack(false);
        y = kStripHeight;
    }
    menu_ = new ovMenu(ovRect(kMenuInset, y, w - kMenuInset, y + kMenuHeight), this, kMenuId, 0, nullptr, false);
    if (bottomSlider) bottom_ = makeStrip(this, y + kMenuHeight, w, kBottomSliderId, minimum, maximum, value);
}

ovMenuSlider::~ovMenuSlider() {
    deleteParts();
}

void ovMenuSlider::deleteParts() {
    delete top_;
    delete menu_;
    delete bottom_;
    top_ = bottom_ = nullptr;
    menu_ = nullptr;
}

double ovMenuSlider::sliderValue(bool top) const {
    const ovSlider* strip = top ? top_ : bottom_;
    return strip != nullptr ? strip->value() : 0.0;
}

void ovMenuSlider::setSliderValue(double x, bool top) {
    ovSlider* strip = top ? top_ : bottom_;
    if (strip != nullptr)
        strip->setValue(x);
    else
        redraw();
}

void ovMenuSlider::setSliderMinimum(double x) {
    if (top_ != nullptr) top_->setMinimum(x);
    if (bottom_ != nullptr) bottom_->setMinimum(x);
    redraw();
}

void ovMenuSlider::setSliderMaximum(double x) {
    if (top_ != nullptr) top_->setMaximum(x);
    if (bottom_ != nullptr) bottom_->setMaximum(x);
    redraw();
}

void ovMenuSlider::setPartsToolTip(const char* text) {
    if (top_ != nullptr) top_->setToolTip(text);
    if (menu_ != nullptr) menu_->setToolTip(text);
    if (bottom_ != nullptr) bottom_->setToolTip(text);
}

bool ovMenuSlider::onPaint(ovEvent&) {
    // The layer composes every window's surface before it shows it, so drawing straight into
    // the paint is as free of flicker as a private buffer, without the extra copy.
    ovPaintDevice device(this);
    paintBackground(device);
    for (ovControl* part :
         {static_cast<ovControl*>(top_), static_cast<ovControl*>(menu_), static_cast<ovControl*>(bottom_)})
        if (part != nullptr) part->redraw();
    return false;
}

bool ovMenuSlider::onCommand(ovEvent& event) {
    // Only a strip starts a drag; a menu item numbered like the mark is still a pick.
    if (event.value == kChangeStarts && event.commandId != kMenuId)
        notifyOwner(kChangeStarts, kNotifyKind);
    else
        notifyOwner(event.commandId, kNotifyKind);
    return true;
}

void ovMenuSlider::resetState() {
    ovControl::resetState();
    deleteParts();
}
