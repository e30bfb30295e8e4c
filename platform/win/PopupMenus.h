// Pop-up menus opened from a window's menu bar: beyond what TrackPopupMenu does, Left and Right leave them for
// the neighbouring titles, as the keyboard walks a menu bar.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

// Which way the keyboard left a menu bar's pop-up.
enum class MenuBarStep { none, previous, next };

// Runs the pop-up of a menu bar title with its rows starting at the screen point; the chosen command, or 0.
// When Left or Right closed it for a neighbouring title, step says which way; otherwise it is none.
UINT trackMenuBarPopup(HMENU menu, int x, int y, HWND owner, MenuBarStep& step);

} // namespace kinemora::win
