// VellBasePanel: the base of the object tab pages.
#include "panels/object_tabs/VellBasePanel.h"

#include "toolkit/ovControl.h"
#include "toolkit/ovPaintDevice.h"

VellBasePanel::VellBasePanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host)
    : VellTabBase(rect, pane), host_(host) {}

// The page paints nothing but its background here: its captions, fills and controls are windows of
// their own.
bool VellBasePanel::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    paintBackground(device);
    return false;
}

// The three updates do nothing here, so a page overrides just those it needs and a caller may
// still call them on every page.
void VellBasePanel::updateForObject(Object*) {}

void VellBasePanel::updateForProfile(Profile*) {}

void VellBasePanel::enablePage(bool) {}

void showWindow(ovWindow* window, bool shown) {
    if (window == nullptr) return;
    if (shown)
        window->show();
    else
        window->hide();
}

void enableControl(ovControl* control, bool on) {
    if (control == nullptr) return;
    if (on)
        control->enable();
    else
        control->disable();
}
