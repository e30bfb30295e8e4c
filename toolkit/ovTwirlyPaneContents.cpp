// ovTwirlyPaneContents: the controls' window inside a collapsible pane.
#include "toolkit/ovTwirlyPaneContents.h"

#include "toolkit/ovColor.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovTwirlyPane.h"

// Gives the pane's controls a window of their own, whose commands and open-state drawing go back
// through pane_. The pane creates this window and deletes it in its destructor, so pane_ outlives
// it.
ovTwirlyPaneContents::ovTwirlyPaneContents(const ovRect& rect, ovTwirlyPane* pane)
    : ovTabbedWindow(rect, pane, ""), pane_(pane) {
    create();
    setBackgroundColor(ovTwirlyPane::paneGrey(), false);
}

ovTwirlyPaneContents::~ovTwirlyPaneContents() = default;

bool ovTwirlyPaneContents::onCommand(ovEvent& event) {
    return pane_->onCommand(event);
}

bool ovTwirlyPaneContents::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    paintBackground(device);
    if (pane_->isOpen()) pane_->drawContents(device);
    return false;
}
