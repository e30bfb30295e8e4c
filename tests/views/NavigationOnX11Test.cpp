// The scene view's keyboard and mouse with real X input on a private Xvfb display (views_on_x11): xdotool types
// the tool letters and holds Space, Alt and Ctrl while it drags, as a user would. Skipped on other back-ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchUntil.h"
#include "SceneViewFixture.h"
#include "X11Tools.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

using namespace ToolShelfId;
using viewtest::dispatchUntil;
using viewtest::SceneViewFixture;
namespace kw = kinemora::win;

namespace {

constexpr int kLeft = 120, kTop = 90, kViewWidth = 320, kViewHeight = 240, kShelfHeight = 36;

class NavigationOnX11 : public SceneViewFixture {
protected:
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
        SceneViewFixture::SetUp();
        orbitCamera("|CamAlt1");
        window = std::make_unique<ovWindow>(ovRect(kLeft, kTop, kLeft + kViewWidth, kTop + kShelfHeight + kViewHeight),
                                            nullptr, "navigation", ovWindowOptions{.popup = true});
        window->create();
        shelf = std::make_unique<VellToolShelf>(ovRect(0, 0, kViewWidth, kShelfHeight), window.get(), 1,
                                                VellToolShelf::Options{});
        for (int id : {0, 3, 1, 4, 5, 6, 8, 11, 13, 9}) shelf->addTool(id);
        view = std::make_unique<VellSceneView>(context, ovRect(0, kShelfHeight, kViewWidth, kShelfHeight + kViewHeight),
                                               window.get(), 8, "|CamAlt1", true);
        view->setToolShelf(shelf.get());
        shelf->addView(view.get());
        shelf->selectMode(kModeObject);
        shelf->selectTool(kScale, -1, true);
        window->show();
        // Mapped, and the X keyboard focus on it.
        ASSERT_TRUE(toolkittest::runTool(
            {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^navigation$", "windowfocus", "--sync"}));
        // The pointer rests on the view, which has the keyboard.
        ASSERT_TRUE(pointAt(kViewWidth / 2, kShelfHeight + kViewHeight / 2));
        ovSetFocus(view.get());
        ASSERT_TRUE(dispatchUntil([&] { return ovFocusedWindow() == view.get(); }));
    }
    // Moves the pointer to a point of the window (wherever the display placed it).
    static bool pointAt(int x, int y) {
        return toolkittest::runTool({"xdotool", "search", "--onlyvisible", "--name", "^navigation$", "mousemove",
                                     "--window", "%1", std::to_string(x), std::to_string(y)});
    }
    void TearDown() override {
        if (!view) return;
        toolkittest::runTool({"xdotool", "keyup", "space", "alt", "ctrl"});
        kw::dispatchPending();
        shelf.reset();
        view.reset();
        window.reset();
        SceneViewFixture::TearDown();
    }

    // Space with the other held keys while a drag goes over the view: the camera moves with the manipulator's
    // tool, and the view has the shelf's tool again once the keys are up.
    void navigate(const std::vector<std::string>& held, int manipulatorTool) {
        ASSERT_TRUE(pointAt(kViewWidth / 2, kShelfHeight + 60));
        std::vector<std::string> press = {"xdotool"};
        for (const std::string& key : held) press.insert(press.end(), {"keydown", key});
        ASSERT_TRUE(toolkittest::runTool(press));
        // The held keys have reached the window layer before the button goes down.
        ASSERT_TRUE(dispatchUntil([&] {
            bool all = (GetAsyncKeyState(VK_SPACE) & 0x8000) != 0;
            for (const std::string& key : held)
                if (key != "space") all = all && (GetAsyncKeyState(key == "alt" ? VK_MENU : VK_CONTROL) & 0x8000) != 0;
            return all;
        }));
        // Press, drag and release, each seen by the view before the next.
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mousedown", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return view->manipulator()->inGesture(); }));
        ASSERT_TRUE(toolkittest::runTool(
            {"xdotool", "mousemove_relative", "--", "30", "25", "mousemove_relative", "--", "20", "15"}));
        ASSERT_TRUE(dispatchUntil([&] { return view->manipulator()->gestureDrags() >= 1; }));
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mouseup", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return !view->manipulator()->inGesture(); }));
        EXPECT_EQ(view->manipulator()->gestureMode(), 2) << "the camera moves";
        EXPECT_EQ(view->manipulator()->gestureTool(), manipulatorTool);
        std::vector<std::string> release = {"xdotool"};
        for (auto key = held.rbegin(); key != held.rend(); ++key) release.insert(release.end(), {"keyup", *key});
        ASSERT_TRUE(toolkittest::runTool(release));
        // Space's release ends the navigation.
        EXPECT_TRUE(dispatchUntil([&] { return !view->inputState().spaceNavigating; }));
        EXPECT_FALSE(view->inputState().navigationOverride);
        EXPECT_EQ(view->currentTool(), kScale) << "the shelf's tool is back";
    }

    std::unique_ptr<ovWindow> window;
    std::unique_ptr<VellToolShelf> shelf;
    std::unique_ptr<VellSceneView> view;
};

} // namespace

TEST_F(NavigationOnX11, TypedLettersSelectToolsAndModes) {
    const struct {
        const char* key;
        int tool, mode;
    } cases[] = {{"t", kTumble, kModeObject}, {"shift+r", kRoll, kModeObject}, {"m", kTrack, kModeObject},
                 {"d", kDolly, kModeObject},  {"v", kArrow, kModeObject},      {"z", kZoom, kModeObject},
                 {"c", kZoom, kModeCamera},   {"o", kZoom, kModeObject}};
    for (const auto& c : cases) {
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", c.key}));
        EXPECT_TRUE(dispatchUntil([&] { return shelf->currentTool() == c.tool && shelf->currentMode() == c.mode; }))
            << c.key << ": tool " << shelf->currentTool() << " mode " << shelf->currentMode();
    }
}

// One window each: a second press at the first one's place soon after it is a double click.
TEST_F(NavigationOnX11, SpaceDragsTrack) {
    navigate({"space"}, 2);
}

TEST_F(NavigationOnX11, SpaceAndAltDragsTumble) {
    navigate({"space", "alt"}, 0);
}

TEST_F(NavigationOnX11, SpaceAndCtrlDragsDolly) {
    navigate({"space", "ctrl"}, 3);
}

TEST_F(NavigationOnX11, SpaceAltAndCtrlDragsRoll) {
    navigate({"space", "alt", "ctrl"}, 1);
}
