// Tests of ovColorDialogHook: centres on init dialog only.
#include <gtest/gtest.h>

#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovColorDialogHook.h"

// Sends the hook two messages on a real 200 x 100 popup and reads the window's place after each.
// WM_PAINT must leave it where it was; WM_INITDIALOG must centre it on the screen and keep its
// size.
TEST(ovColorDialogHook, CentresOnInitDialogOnly) {
    WNDCLASSA wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ColorHookTest";
    RegisterClassA(&wc);
    HWND dialog = CreateWindowExA(0, "ColorHookTest", "Color", WS_POPUP | WS_VISIBLE, 3, 4, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    // A hook's 0 leaves the message to the dialog's own procedure.
    EXPECT_EQ(ovCenterColorDialogHook(dialog, WM_PAINT, 0, 0), 0u);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(ovCenterColorDialogHook(dialog, WM_INITDIALOG, 0, 0), 0u);
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 100) / 2);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 100);
    DestroyWindow(dialog);
}
