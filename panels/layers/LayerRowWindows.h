// Showing and hiding a row's windows by their own visibility style: one look-up of the window, where asking
// whether it is visible on screen walks up every window that holds it.
#pragma once

#include "platform/win/WinUser.h"
#include "toolkit/ovWindow.h"

namespace layer_row_windows {

inline bool isShownItself(const ovWindow* window) {
    return (GetWindowLongPtrA(window->nativeHandle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

inline void showControl(ovWindow* control) {
    if (!isShownItself(control)) control->show();
}

inline void hideControl(ovWindow* control) {
    if (isShownItself(control)) control->hide();
}

} // namespace layer_row_windows
