// ovTabs: a strip of picture tabs that reports the tab released over.
#include "toolkit/ovTabs.h"

#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"

// Paints the strip as one picture chosen by the selected index, and turns a completed click into a
// notification that carries the tab's index.
ovTabs::ovTabs(const ovRect& rect, ovWindow* parent, int command) : ovControl(rect, parent, "", command) {
    create();
}

ovTabs::~ovTabs() = default;

void ovTabs::addTab(int pictureResourceId, int width) {
    tabs_.push_back({std::make_unique<ovPicture>(pictureResourceId), width});
    redraw();
}

void ovTabs::setSelected(int index) {
    if (index < 0 || index >= tabCount()) return;
    selected_ = index;
    redraw();
}

int ovTabs::tabAt(int x) const {
    for (int i = 0; i < tabCount(); ++i) {
        // Taking off each width in turn finds the tab: with widths 40 and 60, x = 70 becomes 30,
        // then -30, so the answer is 1.
        x -= tabs_[i].width;
        if (x < 0) return i;
    }
    return -1;
}

bool ovTabs::onMouseUp(ovEvent& event) {
    // Read before the base handler deals with the release, so it tells the state at the moment of
    // release.
    const bool click = isPressedInside();
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    suppressReleaseNotification(false);
    const int tab = tabAt(event.position.x());
    if (click && tab >= 0) {
        setSelected(tab);
        notifyOwner(tab, kNotifyKind);
    }
    return false;
}

bool ovTabs::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    paintBackground(device);
    // With no tabs selected_ is still 0; the test keeps an empty strip from reading tabs_[0].
    if (selected_ < tabCount()) tabs_[selected_].picture->draw(device, 0, 0, 0, 0, 0);
    device.copyTo(&paint);
    return false;
}
