// The clipboard on the X11 back-end against xclip, another X program: text that xclip puts on
// the CLIPBOARD selection is read by the layer, and text the layer puts there is what xclip reads.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinClipboard.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "tests/platform/win/PumpedChildProcess.h"

namespace kw = kinemora::win;

namespace {

using wintest::fileText;
using wintest::runToolPumping;

struct X11ClipboardTest : ::testing::Test {
    std::string in = ::testing::TempDir() + "clipboard-in.txt";
    std::string out = ::testing::TempDir() + "clipboard-out.txt";
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
        if (!runToolPumping({"xclip", "-version"}, "", "/dev/null")) GTEST_SKIP() << "needs xclip";
    }
    // xclip takes the selection, answers requests in the background and ends when it loses it.
    void xclipOffers(const std::string& utf8) {
        std::ofstream(in, std::ios::binary) << utf8;
        ASSERT_TRUE(runToolPumping({"xclip", "-selection", "clipboard", "-i"}, in, ""));
    }
};

} // namespace

TEST_F(X11ClipboardTest, TextAnotherProgramCopiedIsReadInTheProgramsOwnBytes) {
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {{"from xclip", "from xclip"},
                 {"caf\xC3\xA9 \xE2\x82\xAC"
                  "5",
                  "caf\xE9 \x80"
                  "5"},
                 {"\xE2\x98\x83", "?"}};
    for (const Case& c : cases) {
        xclipOffers(c.utf8);
        // xclip's background half takes the selection a moment after its first half ends.
        std::string text;
        const DWORD end = GetTickCount() + 3000;
        while (!(kw::clipboardText(text) && text == c.ansi) && GetTickCount() < end) Sleep(10);
        EXPECT_EQ(text, c.ansi);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    }
}

TEST_F(X11ClipboardTest, TextTheProgramCopiedIsWhatAnotherProgramReads) {
    ASSERT_TRUE(kw::putClipboardText("to xclip \xE9"));
    ASSERT_TRUE(runToolPumping({"xclip", "-selection", "clipboard", "-o"}, "", out));
    EXPECT_EQ(fileText(out), "to xclip \xC3\xA9");
    ASSERT_TRUE(runToolPumping({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"}, "", out));
    EXPECT_NE(fileText(out).find("UTF8_STRING"), std::string::npos);
    std::string back;
    ASSERT_TRUE(kw::clipboardText(back));
    EXPECT_EQ(back, "to xclip \xE9");
}
