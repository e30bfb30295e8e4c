// Tests of ovDisplayHooks: the arrow set below the toolkit becomes the window systems cursor.
#include <gtest/gtest.h>

#include "foundation/BusyCursor.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovDisplayHooks.h"

namespace {

// The wait cursor of code below the toolkit reaches the window system once the toolkit installed its hooks.
TEST(ovDisplayHooks, TheArrowSetBelowTheToolkitBecomesTheWindowSystemsCursor) {
    ovInstallDisplayHooks();
    SetCursor(nullptr);
    restoreArrowCursor();
    EXPECT_EQ(SetCursor(nullptr), LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    EXPECT_EQ(shownCursorResource(), -1);
    warningBeep();
}

} // namespace
