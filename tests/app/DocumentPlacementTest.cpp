// The frame window's placement from the Prefs file and the offscreen check, on the headless back-end and, in the
// run on a private Xvfb display, as xwininfo and xdotool see and move the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFrameWindow.h"

// Gives each test a started application, a 400 x 300 frame window and a private configuration
// folder, then checks where the window ends up. Two tests write a Prefs file and open an untitled
// document, which applies the stored placement; the third pushes the window to the screen's edge
// and counts the alerts. Window changes may arrive as later events, so settle runs before
// positions are read. On X11 the results are also compared with what xwininfo reports.
extern char** environ;
namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// The third test finds the window by this title, which works because it opens no document; opening
// one renames the window.
constexpr const char* kTitle = "Kinemora placement test";

// A program's standard output, or nothing when it cannot run or fails.
std::string outputOf(std::vector<std::string> args) {
    std::string command;
    // The quotes keep an argument with spaces, such as the window title, in one piece when the
    // shell splits the command.
    for (const std::string& arg : args) command += "'" + arg + "' ";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // A failing program gives an empty string even if it had already printed something.
    return pclose(pipe) == 0 ? out : std::string();
}

// Reads the number after a label: "Width: 892" with the label "Width:" gives 892, as atoi skips
// the spaces. A missing label gives -99999, which matches no expected position or size.
int field(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -99999 : std::atoi(text.c_str() + at + label.size());
}

// Dispatches messages for at least 40 * 5 ms = 200 ms, giving the X server time to answer.
void settle() {
    for (int i = 0; i < 40; ++i) {
        kw::dispatchPending();
        usleep(5000);
    }
}

struct DocumentPlacement : ::testing::Test {
    void SetUp() override {
        char pattern[] = "/tmp/kinemora-placement-XXXXXX";
        folder = mkdtemp(pattern);
        // Kept because the variable belongs to the whole process and later tests rely on its
        // earlier value. An empty value is treated as unset on the way back.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
        // Has to come before initialize, so that the application starts with the private folder.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ASSERT_TRUE(app.initialize());
        window = std::make_unique<ovFrameWindow>(ovRect(0, 0, 400, 300), nullptr, kTitle, false,
                                                 ovWindowOptions{.popup = true}, nullptr);
        app.frameManager()->setFrameWindow(window.get());
        kw::setDialogResponder([this](HWND) {
            ++alerts;
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        // The frame manager was given a bare pointer, so it is cleared before the window is
        // destroyed.
        app.frameManager()->setFrameWindow(nullptr);
        window.reset();
        fs::remove_all(folder);
        if (oldConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    }
    RECT windowRect() {
        RECT r{};
        GetWindowRect(window->nativeHandle(), &r);
        return r;
    }

    std::string folder;
    std::string oldConfig;
    OrvalisApp app;
    std::unique_ptr<ovFrameWindow> window;
    int alerts = 0;
};

TEST_F(DocumentPlacement, ThePrefsFilesPlacementMovesTheFrameWindow) {
    // The stream below creates the file but not its folder.
    fs::create_directories(folder + "/Orvalis");
    std::ofstream(VellSceneManager::prefsFilePath()) << "OuterWindowPos 100 80\nOuterWindowSize 900 600\n";
    ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
    settle();
    const RECT r = windowRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 900);
    EXPECT_EQ(r.bottom - r.top, 600);
    if (std::string(kw::displayName()) != "x11") return;
    // The X window is the window's client area: the window layer draws the frame around it itself.
    RECT client{};
    GetClientRect(window->nativeHandle(), &client);
    POINT origin{0, 0};
    ClientToScreen(window->nativeHandle(), &origin);
    EXPECT_GE(origin.x, 100);
    EXPECT_GE(origin.y, 80);
    // The window is named after the document now.
    char title[256] = {};
    GetWindowTextA(window->nativeHandle(), title, sizeof title);
    EXPECT_STREQ(title, "Untitled");
    // The pattern is anchored at both ends, so a window whose title merely contains "Untitled" is
    // not matched.
    const std::string ids = outputOf({"xdotool", "search", "--name", std::string("^") + title + "$"});
    ASSERT_FALSE(ids.empty());
    const std::string info = outputOf({"xwininfo", "-id", ids.substr(0, ids.find('\n'))});
    EXPECT_EQ(field(info, "Absolute upper-left X:"), origin.x) << info;
    EXPECT_EQ(field(info, "Absolute upper-left Y:"), origin.y) << info;
    EXPECT_EQ(field(info, "Width:"), client.right) << info;
    EXPECT_EQ(field(info, "Height:"), client.bottom) << info;
    // The frame around the client area fills the rest of the stored 900 x 600.
    EXPECT_EQ(field(info, "Width:") + 2 * (origin.x - 100), 900) << info;
}

TEST_F(DocumentPlacement, SizesBelowTheSmallestWindowOrBeyondTheScreenAreNotTrusted) {
    fs::create_directories(folder + "/Orvalis");
    std::ofstream(VellSceneManager::prefsFilePath()) << "OuterWindowPos 10 10\nOuterWindowSize 2 99999\n";
    ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
    settle();
    const RECT r = windowRect();
    // Width and height are limited separately: 2 is raised to 320, while 99999 is cut to the
    // screen's height.
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(DocumentPlacement, AWindowMovedOffTheScreenIsReportedOncePerRun) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // Leaves a strip of 15 pixels on the screen.
    const int x = screenWidth - 15;
    if (std::string(kw::displayName()) == "x11") {
        const std::string id = outputOf({"xdotool", "search", "--name", kTitle});
        ASSERT_FALSE(id.empty());
        outputOf({"xdotool", "windowmove", "--sync", id.substr(0, id.find('\n')), std::to_string(x), "100"});
    } else {
        MoveWindow(window->nativeHandle(), x, 100, 400, 300, TRUE);
    }
    settle();
    // xdotool places the client area, so the window's own left edge lies further left by its
    // border; the limit of 25 instead of 15 leaves 10 pixels for that.
    ASSERT_GT(windowRect().left, screenWidth - 25);
    VellSceneManager& manager = app.sceneManager();
    manager.checkOffscreenWindows();
    EXPECT_EQ(alerts, 1);
    manager.checkOffscreenWindows();
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(manager.offscreenCheckDone());
    // A window on the screen asks nothing, even on a fresh check.
    MoveWindow(window->nativeHandle(), 50, 50, 400, 300, TRUE);
    settle();
    // A new manager has not done its check yet, so an unchanged count here comes from the window's
    // position and not from the once-per-run rule.
    VellSceneManager fresh;
    fresh.setDocumentHost(&manager.documentHost());
    fresh.checkOffscreenWindows();
    EXPECT_EQ(alerts, 1);
}

} // namespace
