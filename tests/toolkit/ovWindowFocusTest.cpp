// Tests of the focus hooks: a window hears once of each gain and loss of the keyboard focus, whether the native
// focus moves (ovSetFocus, or the activation of a top-level window) or not (a window drawn in its host).
#include <gtest/gtest.h>

#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovWindow.h"

namespace kw = kinemora::win;

namespace {

struct FocusCountingWindow : ovWindow {
    using ovWindow::ovWindow;
    int gains = 0;
    int losses = 0;
    // Where a gained focus goes on, as a dialog hands it to its editor.
    ovWindow* passOnTo = nullptr;
    void onFocusGained() override {
        ++gains;
        if (passOnTo != nullptr) ovSetFocus(passOnTo);
    }
    void onFocusLost() override { ++losses; }
};

struct WindowFocus : ::testing::Test {
    FocusCountingWindow top{ovRect(0, 0, 200, 100), nullptr, "top", {.popup = true}};
    FocusCountingWindow child{ovRect(10, 10, 60, 40), &top, "child"};
    FocusCountingWindow drawn{ovRect(70, 10, 120, 40), &top, "drawn", {.windowless = true}};
    void SetUp() override {
        top.create();
        child.create();
        drawn.create();
        kw::dispatchPending();
        SetFocus(nullptr);
        for (FocusCountingWindow* w : {&top, &child, &drawn}) w->gains = w->losses = 0;
    }
    void TearDown() override { SetFocus(nullptr); }
};

} // namespace

TEST_F(WindowFocus, EachGainAndLossIsToldOnceWhetherTheNativeFocusMovesOrNot) {
    struct Step {
        const char* what;
        ovWindow* focus; // null: the native focus moves to the top window by itself
        int topGains, topLosses, childGains, childLosses, drawnGains, drawnLosses;
    } steps[] = {
        {"the child", &child, 0, 0, 1, 0, 0, 0},
        {"the top window", &top, 1, 0, 1, 1, 0, 0},
        {"the child again", &child, 1, 1, 2, 1, 0, 0},
        {"the child while it has the focus", &child, 1, 1, 3, 1, 0, 0},
        {"the top window natively", nullptr, 2, 1, 3, 2, 0, 0},
        {"the window drawn in the top window", &drawn, 2, 2, 3, 2, 1, 0},
    };
    for (const Step& step : steps) {
        if (step.focus != nullptr)
            ovSetFocus(step.focus);
        else
            SetFocus(top.nativeHandle());
        EXPECT_EQ(top.gains, step.topGains) << step.what;
        EXPECT_EQ(top.losses, step.topLosses) << step.what;
        EXPECT_EQ(child.gains, step.childGains) << step.what;
        EXPECT_EQ(child.losses, step.childLosses) << step.what;
        EXPECT_EQ(drawn.gains, step.drawnGains) << step.what;
        EXPECT_EQ(drawn.losses, step.drawnLosses) << step.what;
    }
}

TEST_F(WindowFocus, AWindowThatPassesTheFocusOnLeavesItWithTheOneItChose) {
    top.passOnTo = &child;
    for (bool natively : {false, true}) {
        SetFocus(nullptr);
        natively ? (void)SetFocus(top.nativeHandle()) : ovSetFocus(&top);
        EXPECT_EQ(GetFocus(), child.nativeHandle()) << natively;
        EXPECT_EQ(ovFocusedWindow(), &child) << natively;
    }
    EXPECT_EQ(child.gains, 2);
    EXPECT_EQ(child.losses, 1);
    EXPECT_EQ(top.losses, 2);
}
