// The beep rings the display's bell; every beep is counted, so that a run without a display shows it too.
#include <gtest/gtest.h>

#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

namespace kw = kinemora::win;

TEST(Beep, EveryBeepIsCounted) {
    const int before = kw::beepCount();
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(kw::beepCount(), before + 2);
}
