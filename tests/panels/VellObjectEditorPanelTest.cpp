// The Object Drawing panel built into a window: its two canvas cameras, the objects each selection change hands
// the canvases, the shelf's strip on resizing, and its look stored and applied through its saved state.
#include "ToolkitTestWindows.h"

#include "document/StandardViews.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "panels/VellObjectEditorPanel.h"
#include "panels/VellObjectEditorPanelUIState.h"
#include "scene/Group.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneViewProfile.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr uint32_t kSelectsAsUnit = kObjectSelectsAsUnit;

// Each test gets a real popup window, one scene and one built panel. The panel reaches the scene
// through the manager in the context, so a test can change the scene directly and then tell the
// panel about it with selectionChanged or refreshFromModel.
class ObjectDrawingPanel : public testing::Test {
protected:
    void SetUp() override {
        // The window comes first because the panel's constructor takes it as its parent.
        window.reset(toolkittest::makePopup(500, 400));
        scene = new SceneX("Drawing");
        // The scene has to be current before build, which leaves the two canvas cameras in it; the
        // first test counts them without any further call.
        scenes.setCurrentScene(scene);
        context.scenes = &scenes;
        panel = std::make_unique<VellObjectEditorPanel>(ovRect(0, 0, 500, 400), window.get(), "Object Drawing");
        panel->build(context);
    }
    void TearDown() override {
        // Teardown runs against the order of use: the panel goes while its window and scene still
        // exist, the manager lets go of the scene before it is deleted, and the window goes last.
        panel.reset();
        scenes.setCurrentScene(nullptr);
        delete scene;
        window.reset();
    }
    // Counts every match instead of stopping at the first, so a camera made twice under one name
    // shows up as 2.
    int camerasNamed(const char* name) {
        int count = 0;
        for (int i = 0; i < scene->cameraCount(); ++i)
            if (std::strcmp(scene->cameraAt(i)->name(), name) == 0) ++count;
        return count;
    }

    std::unique_ptr<ovWindow> window;
    VellSceneManager scenes;
    SceneX* scene = nullptr;
    SceneViewContext context;
    std::unique_ptr<VellObjectEditorPanel> panel;
};

TEST_F(ObjectDrawingPanel, MakesBothCanvasCamerasOnceAtTheFrontView) {
    for (const char* name : {VellObjectEditorPanel::kCanvasCamera, VellObjectEditorPanel::kBevelCamera}) {
        ASSERT_EQ(camerasNamed(name), 1) << name;
        // The reference camera goes through the same standard view call, so the expected eye
        // position is computed here and not written down as a number.
        CameraX front(scene, "reference");
        applyStandardCameraView(&front, kViewFront);
        auto* camera = static_cast<CameraX*>(scene->findCamera(name));
        EXPECT_NEAR(camera->eye().z, front.eye().z, 1e-9) << name;
        EXPECT_NEAR(camera->eye().x, front.eye().x, 1e-9) << name;
        EXPECT_EQ(camera->projection(), Camera::kOrthographic) << name;
        // The reference is a local object that joined the scene in its constructor. It has to
        // leave before the loop body ends, or the scene would keep a pointer to a destroyed
        // camera.
        scene->removeMember(&front, kMemberCamera);
    }
    panel->refreshFromModel();
    // Refreshing and preparing again are two more occasions to make the cameras. Both must find
    // the existing ones by name, so the counts stay at 1.
    VellObjectEditorPanel::prepareCameras(scene, nullptr);
    EXPECT_EQ(camerasNamed(VellObjectEditorPanel::kCanvasCamera), 1);
    EXPECT_EQ(camerasNamed(VellObjectEditorPanel::kBevelCamera), 1);
    EXPECT_STREQ(panel->vectorCanvas()->cameraName(), VellObjectEditorPanel::kCanvasCamera);
    EXPECT_STREQ(panel->bevelCanvas()->cameraName(), VellObjectEditorPanel::kBevelCamera);
    EXPECT_EQ(panel->multiView()->layout(), VellObjectEditorPanel::kInsetLayout);
    EXPECT_EQ(panel->shelf()->currentTool(), ToolShelfId::kArrow);
}

// An object needs both a parent group and the unit flag to be handed over. Letter has both, Loose
// has the flag but no group, and Free has the group but not the flag, so the list holds Letter
// alone.
TEST_F(ObjectDrawingPanel, SelectionKindsHandTheCanvasesTheNestedUnitObjects) {
    new Group(scene, "Logo");
    auto* nested = new ObjectX(scene, "Letter");
    nested->setParentByName("Logo");
    nested->setObjectFlag(kSelectsAsUnit, true);
    auto* loose = new ObjectX(scene, "Loose");
    loose->setObjectFlag(kSelectsAsUnit, true);
    auto* free = new ObjectX(scene, "Free");
    free->setParentByName("Logo");
    free->setObjectFlag(kSelectsAsUnit, false);

    panel->selectionChanged(2);
    const DynArray<NameRef>& shown = panel->vectorCanvas()->editedObjects();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_STREQ(shown[0].name(), "Letter");

    // Kind 1 only redraws: the lists stay as they are even when the scene changed.
    nested->setObjectFlag(kSelectsAsUnit, false);
    panel->selectionChanged(1);
    EXPECT_EQ(panel->vectorCanvas()->editedObjects().count(), 1);
    // Kind 3 gathers the list afresh. Letter lost its flag above, so no object qualifies any more
    // and the count drops from 1 to 0.
    panel->selectionChanged(3);
    EXPECT_EQ(panel->vectorCanvas()->editedObjects().count(), 0);
    EXPECT_EQ(panel->lastSelectionMode(), 0) << "kind 3 runs kind 0 after it";
}

// The shelf keeps its height at all three sizes: it starts at 5, is 67 high and so ends at 72, and
// the canvases begin 5 further down at 77. In a panel 400 high they run from 77 to 400.
TEST_F(ObjectDrawingPanel, ResizingKeepsTheShelfStripAndGivesTheRestToTheCanvases) {
    for (const auto& [width, height] : {std::pair{500, 400}, std::pair{300, 250}, std::pair{900, 700}}) {
        panel->setBounds(ovRect(0, 0, width, height));
        panel->layout();
        ovRect shelf, canvases;
        panel->shelf()->getBounds(shelf);
        panel->multiView()->getBounds(canvases);
        EXPECT_EQ(shelf.top(), 5);
        EXPECT_EQ(shelf.height(), 67) << width;
        EXPECT_EQ(canvases.top(), 77) << width;
        EXPECT_EQ(canvases.bottom(), height) << width;
        EXPECT_EQ(canvases.width(), width) << width;
    }
}

TEST_F(ObjectDrawingPanel, ItsLookGoesThroughTheSavedState) {
    panel->shelf()->selectTool(ToolShelfId::kPen, -1, true);
    panel->bevelCanvas()->setInsetLeft(0.5);
    // Maximised after the inset was set, so the stored 0.5 can only be the remembered position and
    // not the edge the inset has while it fills the view.
    panel->bevelCanvas()->toggleMaximised();
    VellObjectEditorPanelUIState state;
    panel->storeUIState(state);
    EXPECT_EQ(state.tool, ToolShelfId::kPen);
    EXPECT_DOUBLE_EQ(state.insetLeft, 0.5) << "a maximised inset stores where it will return to";
    EXPECT_EQ(static_cast<int>(state.lastSubTools.size()), panel->shelf()->buttonCount());

    // A second panel on the same window and scene starts with the default look, so what it shows
    // afterwards came from the state.
    VellObjectEditorPanel other(ovRect(0, 0, 500, 400), window.get(), "Object Drawing");
    other.build(context);
    other.applyUIState(state);
    EXPECT_EQ(other.shelf()->currentTool(), ToolShelfId::kPen);
    EXPECT_DOUBLE_EQ(other.bevelCanvas()->insetLeft(), 0.5);
    // This edge was never changed, so it must arrive as the default 0.65 even though the inset was
    // maximised when the state was stored.
    EXPECT_DOUBLE_EQ(other.bevelCanvas()->insetTop(), 0.65);
    panel->clearBackgroundImage(state);
    EXPECT_TRUE(state.backgroundImage.empty());
}

} // namespace
