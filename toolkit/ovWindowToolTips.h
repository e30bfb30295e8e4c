#pragma once

#include "platform/win/WinTypes.h"
#include "toolkit/ovWindow.h"

// The tooltip of a window: the text shown (the tip, then its help text below a rule), the help text on its own,
// and the native tooltip control that shows them. The window owns the control and destroys it.
struct ovWindowToolTips {
    char toolTip[ovWindow::kToolTipSize] = {};
    char helpText[ovWindow::kHelpTextSize] = {};
    HWND control = nullptr;
};
