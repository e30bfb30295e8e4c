// Checks on the X11 back-end with outside tools: a screenshot taken by ImageMagick shows what
// the window drew, and clicks and keys sent by xdotool arrive as messages.
#include <cairo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "BellListener.h"
#include "WinTestWindow.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "tests/support/ScratchPath.h"

// Drives the layer's windows, input and bell on a real X display and judges them from outside: a
// root window screenshot is compared with what was drawn, and input made by xdotool is looked for
// in the received messages and the key state. The tools are started by run, which blocks this
// thread without dispatching anything. Messages a tool causes therefore wait until settle or a
// test's own loop dispatches them. The loops that wait for input have a deadline, so input that
// does not arrive fails a check instead of hanging the test.
extern char** environ;

using namespace wintest;
namespace kw = kinemora::win;

namespace {

// Runs a program with arguments, without a shell; true when it exits with 0.
bool run(std::vector<std::string> args) {
    // The pointers lead into the strings of args, which is taken by value and so stays alive and
    // writable until the call ends. The closing null is what tells posix_spawnp where the list
    // stops.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code, so it counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Dispatches messages for a while, so that the display catches up.
void settle(int milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
        kw::dispatchPending();
        Sleep(5);
    }
}

struct X11Test : ::testing::Test {
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
    }
};

} // namespace

// The child covers 100 to 159 across and 20 to 79 down in the parent. Window point (120, 40)
// therefore falls on the child's blue, (20, 20) on the parent's red square, and (80, 100) on
// neither, where the background must show.
TEST_F(X11Test, AScreenshotOfTheRootWindowShowsWhatTheWindowDrew) {
    HWND top = makeTopLevel(40, 50, 200, 120);
    HWND child = makeChild(top, 1, 100, 20, 60, 60);
    settle(200);
    HDC dc = GetDC(top);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{10, 10, 60, 60};
    FillRect(dc, &r, red);
    ReleaseDC(top, dc);
    dc = GetDC(child);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, 60, 60};
    FillRect(dc, &all, blue);
    ReleaseDC(child, dc);
    // The drawing has to reach the display before the screenshot, since run dispatches nothing
    // while import works.
    settle(200);
    const ScratchPath shot("kinemora-x11-root", ".png");
    ASSERT_TRUE(run({"import", "-window", "root", shot.str()}));
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels. The
    // mask drops the top byte, which is no part of the colour.
    auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(40 + 20, 50 + 20), 0xFF0000u);
    EXPECT_EQ(pixel(40 + 120, 50 + 40), 0x0000FFu);
    EXPECT_EQ(pixel(40 + 80, 50 + 100), 0xC8C8C8u);
    cairo_surface_destroy(image);
    DeleteObject(red);
    DeleteObject(blue);
    DestroyWindow(top);
    settle(50);
}

TEST_F(X11Test, XdotoolClicksAndKeysArriveAsMessages) {
    HWND top = makeTopLevel(300, 200, 200, 100);
    settle(200);
    SetFocus(top);
    // Whatever creation and focus have brought in is dropped, so that downs[0] and chars[0] below
    // come from xdotool.
    clearReceived();
    // Screen point (350, 230) less the window's origin (300, 200) gives the (50, 30) expected in
    // lParam.
    ASSERT_TRUE(run({"xdotool", "mousemove", "350", "230", "click", "1"}));
    ASSERT_TRUE(run({"xdotool", "key", "Escape", "shift+a"}));
    const DWORD end = GetTickCount() + 3000;
    // Two characters are awaited because Escape yields one as well: 27 first, then the A.
    while (GetTickCount() < end && (receivedOf(WM_LBUTTONUP).empty() || receivedOf(WM_CHAR).size() < 2)) {
        kw::dispatchPending();
        Sleep(5);
    }
    const auto downs = receivedOf(WM_LBUTTONDOWN);
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs[0].window, top);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 30);
    bool escape = false;
    // The shifted letter brings key-down messages of its own, so Escape is searched for among them
    // all.
    for (const auto& k : receivedOf(WM_KEYDOWN)) escape = escape || k.wParam == VK_ESCAPE;
    EXPECT_TRUE(escape);
    const auto chars = receivedOf(WM_CHAR);
    ASSERT_GE(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 27u);
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>('A'));
    DestroyWindow(top);
    settle(50);
}

// A loop that reads no events (a long flag simulation) still sees Escape held: the key's state is asked of the
// display, as the system's call asks the keyboard.
TEST_F(X11Test, AKeyHeldShowsWithoutItsEventsBeingRead) {
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    ASSERT_TRUE(run({"xdotool", "keydown", "Escape"}));
    const DWORD end = GetTickCount() + 3000;
    while (GetTickCount() < end && (GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0) Sleep(5);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    ASSERT_TRUE(run({"xdotool", "keyup", "Escape"}));
    settle(50);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
}

// The bell must be heard on the display and the layer's own count must rise by exactly one.
TEST_F(X11Test, TheWarningBeepRingsTheDisplaysBell) {
    const int before = kw::beepCount();
    const BellHeard heard = listenForBell([] { MessageBeep(0x30); }); // the warning sound
    if (heard == BellHeard::cannotListen) GTEST_SKIP() << "the display has no keyboard extension";
    EXPECT_EQ(heard, BellHeard::rang);
    EXPECT_EQ(kw::beepCount(), before + 1);
}
