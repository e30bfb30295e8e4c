// The layer's edit window ("edit" class): a one-line field, or a multi-line one with ES_MULTILINE,
// with a caret, a selection made by keys or the mouse, the clipboard keys, a character limit and
// the number-only and upper-case styles.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kinemora::win
