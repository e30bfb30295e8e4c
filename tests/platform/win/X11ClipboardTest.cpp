// The clipboard on the X11 back-end against xclip, another X program: text that xclip puts on
// the CLIPBOARD selection is read by the layer, and text the layer puts there is what xclip reads.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/WinClipboard.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace kw = kinemora::win;

namespace {

// Runs a program with its standard input and output on files, dispatching the layer's messages
// (and so answering the program's requests to the display) until it ends; true when it exits with 0.
bool runWithFiles(std::vector<std::string> args, const std::string& input, const std::string& output) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!input.empty()) posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    const bool spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    if (!spawned) return false;
    int status = 0;
    const DWORD end = GetTickCount() + 5000;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (GetTickCount() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        kw::dispatchPending();
        Sleep(5);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

struct X11ClipboardTest : ::testing::Test {
    std::string in = ::testing::TempDir() + "clipboard-in.txt";
    std::string out = ::testing::TempDir() + "clipboard-out.txt";
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
        if (!runWithFiles({"xclip", "-version"}, "", "/dev/null")) GTEST_SKIP() << "needs xclip";
    }
    // xclip takes the selection, answers requests in the background and ends when it loses it.
    void xclipOffers(const std::string& utf8) {
        std::ofstream(in, std::ios::binary) << utf8;
        ASSERT_TRUE(runWithFiles({"xclip", "-selection", "clipboard", "-i"}, in, ""));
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
    ASSERT_TRUE(runWithFiles({"xclip", "-selection", "clipboard", "-o"}, "", out));
    EXPECT_EQ(fileText(out), "to xclip \xC3\xA9");
    ASSERT_TRUE(runWithFiles({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"}, "", out));
    EXPECT_NE(fileText(out).find("UTF8_STRING"), std::string::npos);
    std::string back;
    ASSERT_TRUE(kw::clipboardText(back));
    EXPECT_EQ(back, "to xclip \xE9");
}
