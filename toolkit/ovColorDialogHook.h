#pragma once

#include "platform/win/WinTypes.h"

// The hook handed to the system colour dialog: on WM_INITDIALOG it centres the dialog on the screen without
// resizing it. It answers 0 for every message, so the dialog's own processing goes on.
UINT_PTR ovCenterColorDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
