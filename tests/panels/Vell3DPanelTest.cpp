// The 3D Preview built into a window: a shelf over a multi-view of four views with camera bars, the split and grid
// menus, Render Test, the cameras each split layout keeps, and the clipping of the preview cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "ToolkitTestWindows.h"
#include "document/DefaultScene.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "panels/Vell3DPanelCameras.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovWindow.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellSceneViewTopMenu.h"
#include "views/VellToolShelf.h"

namespace {

// Each test builds a real preview panel on a default scene, drives it by selecting menu items and
// sending the commands a menu would send, then reads back the views, cameras, menus and scene
// settings. SetUp makes the scene current before the context is handed on, since the panel reaches
// the scene through the manager in that context. The build step leaves the panel in the four-view
// layout, so a test of another layout has to switch first. The panel is a local of the test, so it
// is gone before the fixture lets go of its window and scene.
class Preview3DPanel : public ::testing::Test {
protected:
    void SetUp() override {
        scene.reset(createDefaultScene("Untitled", true));
        scenes.setCurrentScene(scene.get());
        // The setup works on the current scene, so it has to follow setCurrentScene.
        scenes.ensureSceneSetup();
        context.scenes = &scenes;
        context.showMessage = [this](const char* message) { messages.emplace_back(message); };
    }
    // A panel built into a window of that size.
    std::unique_ptr<Vell3DPanel> build(int width = 407, int height = 336) {
        // This destroys the window of an earlier build, so a test that builds repeatedly must drop
        // the old panel first, as the loop over panel sizes does by keeping each panel inside its
        // iteration.
        parent.reset(toolkittest::makePopup(width, height));
        auto panel = std::make_unique<Vell3DPanel>(ovRect(0, 0, width, height), parent.get(), "3D Preview", context);
        // The panel builds its children inside itself once its window exists and is sized.
        panel->create();
        // The size event is left at its defaults and onSize is called by hand, so the children
        // exist before the first expectation reads them.
        ovEvent size;
        panel->onSize(size);
        EXPECT_EQ(panel->splitMode(), Vell3DPanel::kOne) << "a new panel shows the single view";
        EXPECT_STREQ(panel->viewCameraName(0).cString(), "dflt_cam");
        EXPECT_FALSE(panel->renderTestButton()->isHidden());
        panel->setSplitMode(Vell3DPanel::kFour);
        return panel;
    }
    // Selecting the item changes the menu alone; the command that follows makes the panel act on
    // it. The same mode number goes to both.
    void choose(Vell3DPanel& panel, int mode) {
        panel.splitMenu()->selectItem(mode);
        panel.sendCommand(Vell3DPanel::kSplitMenuId, mode, 21);
    }
    // Reads only the first count views, because a layout with fewer views hides the rest.
    std::vector<std::string> cameras(const Vell3DPanel& panel, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.emplace_back(panel.viewCameraName(i).cString());
        return names;
    }

    // The manager holds a plain pointer to the scene, so it is cleared while both are still alive.
    void TearDown() override { scenes.setCurrentScene(nullptr); }

    std::unique_ptr<SceneX> scene;
    std::unique_ptr<ovWindow> parent;
    VellSceneManager scenes;
    SceneViewContext context;
    std::vector<std::string> messages;
};

TEST_F(Preview3DPanel, BuildsFourViewsWithTheirDefaultCamerasAndTheMenus) {
    auto panel = build();
    ASSERT_NE(panel->multiView(), nullptr);
    EXPECT_EQ(panel->splitMode(), Vell3DPanel::kFour);
    EXPECT_EQ(panel->multiView()->layout(), 4);
    EXPECT_EQ(panel->shelf()->currentTool(), ToolShelfId::kTumble);
    EXPECT_NE(panel->backgroundChooser(), nullptr) << "the shelf carries the background chooser";
    EXPECT_EQ(cameras(*panel, 4), (std::vector<std::string>{"|CamTop", "dflt_cam", "|CamFront", "|CamRight"}));
    EXPECT_EQ(panel->mainCameraView(), panel->view(1));
    // The texts are compared exactly, including the space that ends "Two Vertical ". Positions
    // count from 0 but item numbers from 1, so position 3 carries number 4.
    const char* const splits[] = {"No Split", "Two Vertical ", "Two Horizontal", "Four Views"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(panel->splitMenu()->itemText(i), splits[i]);
        EXPECT_EQ(panel->splitMenu()->itemNumber(i), i + 1);
    }
    EXPECT_EQ(panel->gridMenu()->shownText(), "Grids");
    EXPECT_EQ(panel->cameraMenu()->itemCount(), 4) << "one Render Test item per shown view";
    EXPECT_TRUE(panel->renderTestButton()->isHidden());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Preview3DPanel, TheGridMenuCountsItsSeparatorInItsPositions) {
    auto panel = build();
    // The separator takes position 2 but no id: Alpha Checkers is position 1 with id 10004, and
    // Action Safe is position 3 with id 10005. Code that derives a position from an id must
    // therefore add one after the second item.
    const struct {
        int position, id;
        const char* text;
    } items[] = {{0, 10003, "Floor"},         {1, 10004, "Alpha Checkers"}, {3, 10005, "Action Safe"},
                 {4, 10006, "Title Safe"},    {5, 10007, "Lower Third"},    {6, 10008, "Upper Third"},
                 {7, 10009, "12 Field Grid"}, {8, 10010, "4:3 Inside 16:9"}};
    for (const auto& item : items) {
        EXPECT_EQ(panel->gridMenu()->itemNumber(item.position), item.id) << item.text;
        EXPECT_STREQ(panel->gridMenu()->itemText(item.position), item.text);
    }
    EXPECT_EQ(panel->gridMenu()->itemNumber(2), ovMenu::kSeparatorNumber);
}

TEST_F(Preview3DPanel, ChoosingALayoutKeepsTheCamerasOfTheLayoutItLeaves) {
    auto panel = build();
    // The user turns the first of the four views to the back camera with its bar.
    panel->multiView()->topMenu(0)->sendCommand(VellSceneViewTopMenu::kCameraMenu, 5, 21);
    EXPECT_STREQ(panel->viewCameraName(0).cString(), "|CamBack");
    choose(*panel, Vell3DPanel::kTwoVertical);
    EXPECT_EQ(panel->multiView()->layout(), 2);
    EXPECT_EQ(cameras(*panel, 2), (std::vector<std::string>{"dflt_cam", "|CamTop"}));
    // The layouts share one list of camera slots. The two vertical views use slots 1 and 2, and
    // slot 5 is view 0 of the four-view layout, so the back camera waits there until that layout
    // returns.
    EXPECT_EQ(panel->layoutCamera(5), "|CamBack") << "the four-view slots kept what the views showed";
    EXPECT_TRUE(panel->view(2)->isHidden());
    EXPECT_EQ(panel->cameraMenu()->itemCount(), 2);
    choose(*panel, Vell3DPanel::kFour);
    EXPECT_EQ(cameras(*panel, 4), (std::vector<std::string>{"|CamBack", "dflt_cam", "|CamFront", "|CamRight"}));
    choose(*panel, Vell3DPanel::kOne);
    EXPECT_FALSE(panel->renderTestButton()->isHidden()) << "a single view shows the Render Test button";
    EXPECT_TRUE(panel->cameraMenu()->isHidden());
}

TEST_F(Preview3DPanel, AViewCameraChangesOnlyWhereTheLayoutShowsTheView) {
    auto panel = build();
    panel->setSplitMode(Vell3DPanel::kTwoVertical);
    // The cases run in order on one panel. View 2 is hidden in this layout and keeps |CamFront
    // from the four views, the unknown name leaves view 0 on dflt_cam, and the indexes 4 and -1
    // lie outside the four views and give an empty name.
    const struct {
        int view;
        const char* name;
        const char* shown;
    } cases[] = {{2, "|CamLeft", "|CamFront"}, {1, "|CamLeft", "|CamLeft"}, {0, "no such camera", "dflt_cam"},
                 {0, "|CamAlt1", "|CamAlt1"},  {4, "|CamLeft", ""},         {-1, "|CamLeft", ""}};
    for (const auto& c : cases) {
        panel->setViewCamera(c.view, c.name);
        EXPECT_STREQ(panel->viewCameraName(c.view).cString(), c.shown) << c.view << " " << c.name;
    }
    // Slot 2 belongs to view 1 of the two vertical views, the second case above.
    EXPECT_EQ(panel->layoutCamera(2), "|CamLeft") << "the view's change is kept for its layout";
}

TEST_F(Preview3DPanel, AnUnknownLayoutCameraShowsTheMainCamera) {
    auto panel = build();
    // The name is stored unchecked while four views are shown; it is looked up only when the
    // two-view layout is chosen.
    panel->setLayoutCamera(1, "Somebody's Camera");
    choose(*panel, Vell3DPanel::kTwoVertical);
    EXPECT_STREQ(panel->viewCameraName(0).cString(), "dflt_cam");
    // Slot 1 is the main camera and also the answer for a name that is not found, so a result of 1
    // does not prove a match.
    EXPECT_EQ(previewCameraSlot("Somebody's Camera"), 1);
    EXPECT_EQ(previewCameraSlot("|camtop"), 1) << "names compare exactly";
    EXPECT_STREQ(previewCameraLabel(10, false), "");
    EXPECT_STREQ(previewCameraLabel(1, true), "Comp Camera (Locked)");
}

TEST_F(Preview3DPanel, TheCameraMenuNamesTheLockedCompCamera) {
    auto panel = build();
    bool locked = true;
    Vell3DPanelHooks hooks;
    // The lambda refers to the local flag, so a changed flag shows in the menu at the next
    // rebuild.
    hooks.compCameraLocked = [&locked] { return locked; };
    panel->setHooks(hooks);
    panel->rebuildCameraMenu();
    // Item 1 stands for view 1, which shows dflt_cam in the four-view layout; the lock changes the
    // label of that camera only.
    EXPECT_STREQ(panel->cameraMenu()->itemText(1), "Comp Camera (Locked)");
    EXPECT_STREQ(panel->cameraMenu()->itemText(0), "Top Camera");
    locked = false;
    panel->rebuildCameraMenu();
    EXPECT_STREQ(panel->cameraMenu()->itemText(1), "Main Camera");
}

TEST_F(Preview3DPanel, RenderTestRendersTheChosenViewAndResetsTheMenuTitle) {
    auto panel = build();
    std::vector<VellSceneView*> rendered;
    Vell3DPanelHooks hooks;
    hooks.renderTest = [&rendered](VellSceneView* view) {
        rendered.push_back(view);
        return true;
    };
    panel->setHooks(hooks);
    panel->cameraMenu()->selectItem(3);
    // With several views the command value counts from 1, so 3 renders view 2.
    panel->sendCommand(Vell3DPanel::kRenderTestCommand, 3, 21);
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_EQ(rendered[0], panel->view(2));
    EXPECT_EQ(panel->cameraMenu()->shownText(), "Render Test");
    choose(*panel, Vell3DPanel::kOne);
    // The value 0 comes from the Render Test button, which has no item to name; the single view is
    // meant.
    panel->sendCommand(Vell3DPanel::kRenderTestCommand, 0, 21);
    ASSERT_EQ(rendered.size(), 2u);
    EXPECT_EQ(rendered[1], panel->view(0)) << "a single view renders view 0";
    // Without an Output panel nothing renders; the title is reset all the same.
    panel->setHooks(Vell3DPanelHooks{});
    choose(*panel, Vell3DPanel::kFour);
    panel->sendCommand(Vell3DPanel::kRenderTestCommand, 1, 21);
    EXPECT_EQ(rendered.size(), 2u);
    EXPECT_EQ(panel->cameraMenu()->shownText(), "Render Test");
}

TEST_F(Preview3DPanel, TheBottomRowKeepsFixedPlacesInASmallPanel) {
    // The expected places follow the panel's size down to a floor. The button stands at width -
    // 105 but no further left than 215: 407 gives 302, while 300 would give 195 and stays at 215.
    // The row stands at height - 21 but no higher than 45: 336 gives 315, while 50 would give 29
    // and stays at 45.
    const struct {
        int width, height, buttonX, rowY;
    } cases[] = {{407, 336, 302, 315}, {300, 336, 215, 315}, {407, 50, 302, 45}, {320, 66, 215, 45}};
    for (const auto& c : cases) {
        auto panel = build(c.width, c.height);
        choose(*panel, Vell3DPanel::kOne);
        ovRect button, split;
        panel->renderTestButton()->getBounds(button);
        panel->splitMenu()->getBounds(split);
        EXPECT_EQ(button.left(), c.buttonX) << c.width << " x " << c.height;
        EXPECT_EQ(split.top(), c.rowY) << c.width << " x " << c.height;
    }
}

TEST_F(Preview3DPanel, GridChecksReachTheSceneSettingsAndEveryView) {
    auto panel = build();
    // Checks are set by position, whereas the command below carries the id: position 4 is Title
    // Safe, id 10006.
    panel->gridMenu()->setChecked(4, true);
    panel->gridMenu()->setChecked(0, false);
    // A single command, naming Title Safe, has to bring over the floor's cleared check too.
    panel->sendCommand(Vell3DPanel::kGridMenuId, 10006, 21);
    const RenderSettingsRecord& settings = scenes.renderSettings();
    EXPECT_TRUE(settings.overlays[2]) << "Title Safe";
    EXPECT_FALSE(settings.overlays[1]);
    EXPECT_FALSE(settings.groundPlaneOn);
    EXPECT_FALSE(scenes.preferences().groundPlaneOn);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(panel->view(i)->displayState().gridTitleSafe) << i;
        EXPECT_FALSE(panel->view(i)->displayState().showFloor) << i;
    }
}

TEST(PreviewClipRange, CorrectsDistancesThatLeaveNoDepth) {
    std::unique_ptr<SceneX> owned(createDefaultScene("Untitled", true));
    VellSceneManager scenes;
    scenes.setCurrentScene(owned.get());
    scenes.ensureSceneSetup();
    SceneX* scene = owned.get();
    // A far distance that is not positive becomes 30000, and a near one that is not positive, or
    // is not a number, becomes 0.1. A near distance at or beyond the far one becomes a thousandth
    // of it: 900 with 40 gives 40 / 1000 = 0.04, and so does 40 with 40. NaN needs its own case
    // because every ordered comparison with it is false.
    const struct {
        double nearClip, farClip, nearSet, farSet;
    } cases[] = {
        {2, 500, 2, 500}, {0, -3, 0.1, 30000}, {900, 40, 0.04, 40}, {40, 40, 0.04, 40}, {std::nan(""), 100, 0.1, 100}};
    // The cases share one scene, so each call must overwrite both distances the previous case left
    // on all three cameras.
    for (const auto& c : cases) {
        setPreviewCameraClipRange(scene, c.nearClip, c.farClip);
        for (const char* name : {"dflt_cam", "|CamAlt1", "|CamAlt2"}) {
            auto* camera = dynamic_cast<Camera*>(scene->findCamera(name));
            ASSERT_NE(camera, nullptr) << name;
            EXPECT_DOUBLE_EQ(camera->nearClip(), c.nearSet) << c.nearClip << " " << name;
            EXPECT_DOUBLE_EQ(camera->farClip(), c.farSet) << c.farClip << " " << name;
        }
    }
    auto* top = dynamic_cast<Camera*>(scene->findCamera("|CamTop"));
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->farClip(), 40) << "the views' built-in cameras keep their own range";
    // Without a scene the call has to return quietly; reaching the next line is the whole check.
    setPreviewCameraClipRange(nullptr, 1, 2);
    // This test has no fixture, so it clears the manager's scene pointer itself.
    scenes.setCurrentScene(nullptr);
}

} // namespace
