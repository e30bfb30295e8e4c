// ovColorDialogHook: the hook handed to the system colour dialog.
#include "toolkit/ovColorDialogHook.h"

#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"

// Centres the dialog once, as it initialises, from the size it has then: 420 wide on a 1920 screen
// puts its left edge at 750. When the rectangle can't be read, the dialog stays where it is.
UINT_PTR ovCenterColorDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return 0;
    RECT frame;
    if (!GetWindowRect(dialog, &frame)) return 0;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}
