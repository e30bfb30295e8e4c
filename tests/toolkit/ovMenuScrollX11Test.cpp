// The pop-up menu control and the scroll bar on the X11 back-end, driven by xdotool: an item of
// the pop-up picked with the mouse and one picked with keys reach the owner as the same keys do
// headless, and the track held down with the real button pages a text list to its end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "X11Tools.h"
#include "platform/win/WinDialogs.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTextList.h"

using toolkittest::ControlOwner;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pointerTo;
using toolkittest::runTool;
using toolkittest::settle;
namespace kw = kinemora::win;

namespace {

constexpr int kCommand = 77;

struct MenuAndBarOnX11 : ::testing::Test {
    void SetUp() override {
        if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    }
    void TearDown() override { kw::setDialogResponder(nullptr); }
};

void fill(ovMenu& menu) {
    menu.addItem("Alpha", 40000);
    menu.addItem("Beta", -40000);
    menu.addItem("Gamma", 3);
}

} // namespace

TEST_F(MenuAndBarOnX11, AnItemPickedWithTheMouseOrWithKeysReachesTheOwner) {
    ControlOwner owner(300, 200, 100, 100);
    ovMenu menu(ovRect(10, 10, 150, 30), &owner, kCommand, 0, nullptr, false);
    fill(menu);
    owner.show();
    settle();
    // The mouse: the second row of the pop-up, whose rows share its height.
    kw::setDialogResponder([](HWND popup) {
        settle(); // the pop-up is mapped and drawn before the pointer goes to it
        RECT r{};
        GetWindowRect(popup, &r);
        const int rowHeight = (r.bottom - r.top) / 3;
        pointerTo(POINT{(r.left + r.right) / 2, r.top + rowHeight + rowHeight / 2});
        runTool({"xdotool", "click", "1"});
    });
    pointerTo(onScreen(&menu, 20, 10));
    runTool({"xdotool", "click", "1"});
    settle();
    ASSERT_FALSE(owner.heard.empty());
    EXPECT_EQ(owner.heard.back(), std::make_pair(kCommand, -40000));

    // Keys: what xdotool types into the pop-up picks what the same keys pick when injected.
    const std::vector<int> keys = {VK_TAB, VK_TAB, VK_RETURN};
    std::vector<std::pair<int, int>> headless, real;
    kw::setDialogResponder([&](HWND) {
        for (int key : keys) kw::injectKeyStroke(key);
    });
    owner.heard.clear();
    pointerTo(onScreen(&menu, 20, 10));
    Sleep(700);
    runTool({"xdotool", "click", "1"});
    settle();
    headless = owner.heard;
    kw::setDialogResponder([](HWND) {
        settle();
        runTool({"xdotool", "key", "--delay", "30", "Tab", "Tab", "Return"});
    });
    owner.heard.clear();
    Sleep(700); // a click, not the second half of a double-click
    runTool({"xdotool", "click", "1"});
    settle();
    real = owner.heard;
    ASSERT_FALSE(headless.empty());
    EXPECT_EQ(real, headless);
}

// Holding the track below the thumb with the real button pages a text list on every quarter second,
// also after the thumb has passed the pointer, until the list has scrolled to its end.
TEST_F(MenuAndBarOnX11, AHeldTrackPagesATextListToItsEnd) {
    ControlOwner owner(300, 200, 100, 100);
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("Line " + std::to_string(i));
    ovTextList list(ovRect(10, 10, 210, 162), &owner, 9, lines);
    ovScrollbar& bar = *list.verticalBar();
    owner.show();
    settle();
    pointerTo(onScreen(&bar, 8, 60));
    runTool({"xdotool", "mousedown", "1"});
    // The application loop's idle ticks, with the real clock.
    const DWORD end = GetTickCount() + 4000;
    while (GetTickCount() < end && bar.position() < bar.maximum()) {
        kw::dispatchPending();
        owner.broadcastIdle();
        Sleep(20);
    }
    runTool({"xdotool", "mouseup", "1"});
    settle();
    EXPECT_EQ(bar.position(), 95);
    const int reached = bar.position();
    Sleep(300);
    owner.broadcastIdle();
    EXPECT_EQ(bar.position(), reached) << "no step after the release";
}
