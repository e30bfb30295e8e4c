#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovWindow.h"

class ovControl;

// A window that keeps an ordered list of tab stops (controls it does not own) and passes the
// keyboard focus among them when one of them asks for it with a tab command (value 2). A control
// deleted before the window leaves the list, and a window deleted first lets its controls go, so
// the list never holds a control that is gone.
class ovTabbedWindow : public ovWindow {
public:
    using ovWindow::ovWindow;
    ~ovTabbedWindow() override;

    // Appends a control; -1 for null or for a control whose id and window id equal those of one
    // already listed, else 0.
    virtual int addTabStop(ovControl* control);
    // Takes a control out of the tab order; false when it was not listed.
    bool removeTabStop(ovControl* control);

    const char* className() const override { return "ovTabbedWindow"; }
    // Tab commands (value 2) move the focus on from the control that sent them, forwards or, with
    // Shift held, backwards, wrapping and skipping hidden and disabled stops.
    bool onCommand(ovEvent& event) override;

    const DynArray<ovControl*>& tabStops() const { return tabStops_; }

private:
    DynArray<ovControl*> tabStops_{0, 10};
};
