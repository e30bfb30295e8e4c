#pragma once

#include "platform/win/WinTypes.h"
#include "toolkit/ovWindow.h"

// The tooltip of a window: the text shown (the tip, then its help text below a rule), the help text on its own,
// and the native tooltip control that shows them. The window owns the control and destroys it.
struct ovWindowToolTips {
    char toolTip[ovWindow::kToolTipSize] = {};
    char helpText[ovWindow::kHelpTextSize] = {};
    HWND control = nullptr;
    // The window the tip was given to, whose control is made when the pointer first comes. A tip given before the
    // window had its native window names none and is never made, as the control made at once could not have a
    // tool then either.
    HWND tool = nullptr;
};
