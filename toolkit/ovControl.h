#pragma once

#include "toolkit/ovWindow.h"

// The base of every control: a visible child window with a control id by which its owner
// knows it. The pressed, hover and disabled states, hit testing and tab order grow here.
class ovControl : public ovWindow {
public:
    ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId);

    const char* className() const override { return "ovControl"; }
    int id() const override { return controlId_; }

private:
    int controlId_ = 0;
};
