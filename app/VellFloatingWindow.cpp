// VellFloatingWindow: the picture shown while a long preparation runs.
#include "app/VellFloatingWindow.h"

#include "toolkit/ovMessageLoop.h"

namespace {

// Room for the frame the picture sits in.
constexpr int kFrameAllowance = 6;

ovRect grown(const ovRect& rect) {
    return ovRect(rect.left(), rect.top(), rect.left() + rect.width() + kFrameAllowance,
                  rect.top() + rect.height() + kFrameAllowance);
}

} // namespace

VellFloatingWindow::VellFloatingWindow(const ovRect& rect, const char* title, int pictureId)
    : ovWindow(grown(rect), nullptr, title, {.initiallyVisible = false, .popup = true}) {
    create();
    setBackgroundPicture(pictureId);
    ovSetFocus(this);
    show();
    invalidate();
    ovRepaintAll();
}

bool VellFloatingWindow::onPaint(ovEvent& event) {
    ovWindow::onPaint(event);
    return false;
}
