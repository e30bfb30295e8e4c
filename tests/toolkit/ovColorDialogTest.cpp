// Tests of ovColorDialog: starts at the colour and ok takes the typed one; escape cancels and keeps the colour.
#include <gtest/gtest.h>

#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovColorDialog.h"

namespace kw = kinemora::win;

namespace {

// Runs the modal colour dialog without a user: a responder gets the dialog's window, fills the
// fields and injects the keys that close it. The tests then check the returned flag and the three
// bytes passed in. TearDown removes the responder, so that none answers a later test's dialog.
struct ColorDialogTest : ::testing::Test {
    void TearDown() override { kw::setDialogResponder(nullptr); }
};

// Types into the focused field after selecting its text.
void typeInto(HWND dialog, int id, const char* text) {
    HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    // Selects the whole text, so the first key replaces it; otherwise "9" would be added to the
    // old "1".
    SendMessageA(field, EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) kw::injectKeyStroke(*c);
}

} // namespace

TEST_F(ColorDialogTest, StartsAtTheColourAndOkTakesTheTypedOne) {
    kw::setDialogResponder([](HWND dialog) {
        char text[16];
        GetDlgItemTextA(dialog, 101, text, sizeof text);
        EXPECT_STREQ(text, "204");
        SetDlgItemTextA(dialog, 101, "255");
        // 300 does not fit a byte: it must stop at 255, not wrap to 300 - 256 = 44.
        SetDlgItemTextA(dialog, 102, "300");
        SetDlgItemTextA(dialog, 103, "7");
        kw::injectKeyStroke(VK_RETURN);
    });
    uint8_t rgb[3] = {204, 10, 20};
    EXPECT_TRUE(ovChooseColor(nullptr, rgb));
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 255); // clamped
    EXPECT_EQ(rgb[2], 7);
}

TEST_F(ColorDialogTest, EscapeCancelsAndKeepsTheColour) {
    kw::setDialogResponder([](HWND dialog) {
        typeInto(dialog, 101, "9");
        kw::injectKeyStroke(VK_ESCAPE);
    });
    uint8_t rgb[3] = {1, 2, 3};
    EXPECT_FALSE(ovChooseColor(nullptr, rgb));
    EXPECT_EQ(rgb[0], 1);
}

TEST_F(ColorDialogTest, AFieldThatIsNoNumberKeepsTheDialogOpen) {
    kw::setDialogResponder([](HWND dialog) {
        SetDlgItemTextA(dialog, 102, "green");
        kw::injectKeyStroke(VK_RETURN);
        // Return must have left the dialog open for this Escape to cancel it.
        kw::injectKeyStroke(VK_ESCAPE);
    });
    uint8_t rgb[3] = {1, 2, 3};
    EXPECT_FALSE(ovChooseColor(nullptr, rgb));
    EXPECT_EQ(rgb[1], 2);
}
