// The program's Forces panel: found as panel kind 13 once the set-up window is open, it edits the document's
// forces, each edit one step that Edit > Undo takes back, and the 3D Preview hears of every change.
#include "tests/app/ObjectManagerFixture.h"

#include "effects/VellForcesManager.h"
#include "panels/Vell3DPanel.h"
#include "panels/VellForcesPanel.h"
#include "toolkit/ovSlider.h"

namespace kinds = setup_panels;

namespace {

// Drives the gravity slider the way a drag does, by sending the panel commands between changes of
// the slider's value, and follows the result in the forces manager, the preview's counter and the
// undo history.
class ForcesPanelInProgram : public ObjectManagerTest {};

TEST_F(ForcesPanelInProgram, AGravityDragIsOneStepThatUndoTakesBack) {
    openPanels();
    auto* forcesPanel = dynamic_cast<VellForcesPanel*>(app.frameManager()->findPanel(kinds::kForces));
    ASSERT_NE(forcesPanel, nullptr) << "kind 13 is the Forces panel";
    auto* preview = dynamic_cast<Vell3DPanel*>(app.frameManager()->findPanel(kinds::k3DPreview));
    ASSERT_NE(preview, nullptr);
    VellForcesManager& forces = app.sceneManager().forcesManager();
    // The model is set directly, so the panel must be refreshed before its slider shows 9.8.
    forces.gravity = 9.8;
    forcesPanel->refreshFromModel();
    ASSERT_NE(forcesPanel->slider(VellForcesPanel::kGravitySlider), nullptr) << "the controls are built";
    const int previewRefreshes = preview->selectionChanges();
    const double frame = app.trackManager().currentFrame();
    // The first command arrives while gravity is still 9.8. The two moves after it, to 4 and then
    // 3, belong to the same step.
    forcesPanel->sendCommand(VellForcesPanel::kGravitySlider, -12345, 21);
    forcesPanel->slider(VellForcesPanel::kGravitySlider)->setValue(4);
    forcesPanel->sendCommand(VellForcesPanel::kGravitySlider, 0, 21);
    forcesPanel->slider(VellForcesPanel::kGravitySlider)->setValue(3);
    forcesPanel->sendCommand(VellForcesPanel::kGravitySlider, 0, 21);
    EXPECT_DOUBLE_EQ(forces.gravity, 3);
    EXPECT_GT(preview->selectionChanges(), previewRefreshes) << "the 3D Preview shows the flags at once";
    EXPECT_EQ(app.trackManager().currentFrame(), frame) << "the frame stays";
    EXPECT_GE(app.sceneManager().undo(), 0);
    // Had each move been a step of its own, one undo would have stopped at 4.
    EXPECT_DOUBLE_EQ(forces.gravity, 9.8) << "the whole drag was one step";
    // The test doesn't refresh the panel here; the undo itself has to.
    EXPECT_DOUBLE_EQ(forcesPanel->slider(VellForcesPanel::kGravitySlider)->value(), 9.8) << "the panel follows";
    EXPECT_GE(app.sceneManager().redo(), 0);
    EXPECT_DOUBLE_EQ(forces.gravity, 3);
}

} // namespace
