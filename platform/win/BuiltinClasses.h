// The window classes the layer itself provides: the MDI client, push buttons, static texts,
// one-line edit fields, tooltips and dialogs.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

void registerBuiltinClasses();
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kToolTipClass = "tooltips_class32";
inline constexpr const char* kMdiClientClass = "MDICLIENT";
// The font the built-in controls and dialogs draw with.
HFONT dialogFont();
// How far a push button's text stands in from its left edge when the button is BS_LEFT.
inline constexpr int kLeftButtonTextMargin = 6;
// Shows and hides system tooltips as the pointer moves onto a window.
void toolTipsFollowPointer(HWND target);

} // namespace kinemora::win
