// Tests of Dialog: typing replaces the selected text and enter presses the default button.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

// Modal dialogs and message boxes are run here without a user. A test first installs a responder,
// then makes the call that blocks; the responder gets the open window and injects the keys or
// clicks that end it. The dialog procedure askName fills field 12 from the call's last argument
// and copies the field into entered when OK or Cancel arrives, so the test can check both the
// returned button and the text.
void registerTestResources();

namespace kw = kinemora::win;

namespace {

// The responder is global to the layer, so TearDown clears it; otherwise the next test's dialog
// would be answered by the previous test's keys.
struct DialogTest : ::testing::Test {
    void SetUp() override { registerTestResources(); }
    void TearDown() override { kw::setDialogResponder(nullptr); }
};

// Carries the text out of the dialog procedure, since the field is gone once the call has
// returned.
std::string entered;

INT_PTR askName(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, 12, reinterpret_cast<const char*>(lParam));
        // The low word of -65536 is 0 and the high word 0xFFFF, which mean start 0 and end -1: the
        // whole text is selected, and the first typed key replaces it.
        SendDlgItemMessageA(dialog, 12, EM_SETSEL, 0, -65536);
        SetFocus(GetDlgItem(dialog, 12));
        // FALSE tells the dialog code that the focus was already set here; TRUE would let it
        // choose the control itself.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            char text[256];
            GetDlgItemTextA(dialog, 12, text, sizeof text);
            entered = text;
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

TEST_F(DialogTest, TypingReplacesTheSelectedTextAndEnterPressesTheDefaultButton) {
    // With "old text" selected the field goes through "1", "12", "12A", back to "12" and then
    // "12B"; enter presses the default button, which sends IDOK.
    kw::setDialogResponder([](HWND) {
        kw::injectKeyStroke('1');
        kw::injectKeyStroke('2');
        kw::injectKeyStroke('A', {.shift = true});
        kw::injectKeyStroke(VK_BACK);
        kw::injectKeyStroke('B', {.shift = true});
        kw::injectKeyStroke(VK_RETURN);
    });
    const INT_PTR result =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(60), nullptr, askName, reinterpret_cast<LPARAM>("old text"));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(entered, "12B");
}

TEST_F(DialogTest, EscapeCancelsAndClickingAButtonSendsItsCommand) {
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(60), nullptr, askName, reinterpret_cast<LPARAM>("x")),
              IDCANCEL);
    kw::setDialogResponder([](HWND dialog) {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        RECT r;
        GetClientRect(cancel, &r);
        kw::injectClick(cancel, r.right / 2, r.bottom / 2);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(60), nullptr, askName, reinterpret_cast<LPARAM>("x")),
              IDCANCEL);
    // A failure to create the dialog is reported as -1, which cannot be confused with a button id.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(61), nullptr, askName, 0), -1);
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRuns) {
    WNDCLASSA wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DialogOwnerTest";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "DialogOwnerTest", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    // The responder has no captures, so the values it shares with the test must be static.
    static bool ownerEnabledInside = true;
    static HWND theOwner = owner;
    // A static is initialised only once per process, so this assignment supplies the new window
    // when the test is repeated.
    theOwner = owner;
    kw::setDialogResponder([](HWND) {
        ownerEnabledInside = IsWindowEnabled(theOwner);
        kw::injectKeyStroke(VK_ESCAPE);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(60), owner, askName, reinterpret_cast<LPARAM>(""));
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(DialogTest, AQuitDuringADialogEndsItAndStaysQueuedForTheOuterLoop) {
    kw::setDialogResponder([](HWND) { PostQuitMessage(5); });
    // The quit ends the dialog as if cancelled, yet WM_QUIT with its code 5 must still be in the
    // queue, or the outer loop would never learn of it.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(60), nullptr, askName, reinterpret_cast<LPARAM>("")), IDCANCEL);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 5u);
}

TEST_F(DialogTest, MessageBoxesAnswerWithTheirButtons) {
    kw::setDialogResponder([](HWND box) {
        char caption[32];
        GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ(caption, "Attention !");
        kw::injectKeyStroke(VK_ESCAPE);
    });
    // A box with only an OK button answers escape with IDOK; once there is a Cancel button, escape
    // gives IDCANCEL.
    EXPECT_EQ(MessageBoxA(nullptr, "\rSomething happened.", "Attention !", MB_OK), IDOK);
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_ESCAPE); });
    EXPECT_EQ(MessageBoxA(nullptr, "Go on?", "Question", MB_OKCANCEL), IDCANCEL);
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_RETURN); });
    EXPECT_EQ(MessageBoxA(nullptr, "Go on?", "Question", MB_YESNO), IDYES);
}
