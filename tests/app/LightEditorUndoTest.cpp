// The Light Editor inside the program: a drag in its viewer is one undo step, and bringing another panel to the
// front afterwards records none, even when the menu's click reaches the viewer, so one Ctrl+Z takes the turn back.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellLightingViewer.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameWindow.h"

namespace kinds = setup_panels;

namespace {

class LightEditorUndo : public ObjectManagerTest {
protected:
    int undoSteps() {
        int position = 0;
        undoPositionAndCount(scene.get(), &position, nullptr);
        return position;
    }
    void mouse(VellLightingViewer& viewer, bool (VellLightingViewer::*handler)(ovEvent&), int x, int y) {
        ovEvent event;
        event.position.set(x, y);
        (viewer.*handler)(event);
    }
};

} // namespace

TEST_F(LightEditorUndo, BringingThePreviewToTheFrontAfterAViewerDragRecordsNoStep) {
    openPanels();
    app.frameManager()->setupWindow()->show();
    setUndoCapacity(scene.get(), 10);
    VellFrameManager& frames = *app.frameManager();
    if (!frames.isPanelShown(kinds::kLightEditor)) frames.togglePanel(kinds::kLightEditor);
    auto* editor = findOpenPanel<VellLightPanel>(kinds::kLightEditor);
    ASSERT_NE(editor, nullptr);
    editor->refreshFromModel();
    editor->sendCommand(VellLightPanel::kLightMenu, VellLightPanel::kFirstLightItem + 1, ovControl::kNotifyKind);
    auto* light = dynamic_cast<LightX*>(editor->selectedLight());
    ASSERT_NE(light, nullptr);
    ASSERT_TRUE(editor->viewer()->dragEnabled());
    const Vector3 turned = light->transform().rotate();
    const int before = undoSteps();
    VellLightingViewer& viewer = *editor->viewer();
    mouse(viewer, &VellLightingViewer::onMouseDown, 20, 20);
    for (int step = 1; step <= 4; ++step) mouse(viewer, &VellLightingViewer::onMouseMove, 20 + 8 * step, 20 + 4 * step);
    mouse(viewer, &VellLightingViewer::onMouseUp, 52, 36);
    ASSERT_EQ(undoSteps(), before + 1);

    // The Panel menu's click may reach the viewer first, pressed and reported moved where it was pressed.
    mouse(viewer, &VellLightingViewer::onMouseDown, 60, 10);
    mouse(viewer, &VellLightingViewer::onMouseMove, 60, 10);
    mouse(viewer, &VellLightingViewer::onMouseUp, 60, 10);
    frames.togglePanel(kinds::k3DPreview);
    EXPECT_EQ(undoSteps(), before + 1) << "bringing the 3D Preview to the front is no step";
    ASSERT_GE(app.sceneManager().undo(), 0);
    EXPECT_NEAR((light->transform().rotate() - turned).lengthSquared(), 0.0, 1e-12) << "one Ctrl+Z takes it back";
}
