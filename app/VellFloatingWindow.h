#pragma once

#include "toolkit/ovWindow.h"

// A borderless pop-up that shows a picture while a long preparation runs; it runs no loop of its own, and its
// caller hides and deletes it when the work is done.
class VellFloatingWindow : public ovWindow {
public:
    // Sized to the rectangle's width and height plus 6, shown and painted at once.
    VellFloatingWindow(const ovRect& rect, const char* title, int pictureId);

    const char* className() const override { return "VellFloatingWindow"; }
    bool onPaint(ovEvent& event) override;
};
