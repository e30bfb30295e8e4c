// The Animation Timeline's new frame in the application's frame: the panels that show the frame hear of it, and
// the Light Editor's lighting viewer looks from the scene camera again while its light menu stays.
#include "tests/app/ObjectManagerFixture.h"

#include "app/VellFrameWindow.h"
#include "toolkit/ovFrameWindow.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellLightingViewer.h"
#include "shading/Camera.h"

#include <algorithm>
#include <string>

namespace {

TEST_F(ObjectManagerTest, ANewFrameAimsTheLightEditorsViewerWithoutRebuildingItsMenu) {
    openPanels();
    // A viewer nobody sees leaves "lighting_cam" as it is: the Light Editor is shown, as in the program.
    VellFrameManager& frames = *app.frameManager();
    frames.setupWindow()->show();
    frames.frameWindow()->selectPanel(frames.panelOfKind(setup_panels::kLightEditor, true));
    frames.frameWindow()->layoutFrames();
    auto* timeline =
        dynamic_cast<VellAnimTimelinePanel*>(app.frameManager()->findPanel(setup_panels::kAnimationTimeline));
    ASSERT_NE(timeline, nullptr);
    auto* light = dynamic_cast<VellPanelStandIn*>(app.frameManager()->findPanel(setup_panels::kLightEditor));
    ASSERT_NE(light, nullptr);
    light->setCallJournal(&journal);
    // Both panels built as showing them builds them: the light panel's own first refresh is not the timeline's.
    timeline->build();
    light->selectionChanged(0);
    // The scene camera of the new frame looks along x: the lighting viewer looks from there, nine units out.
    auto* editor = dynamic_cast<VellLightPanel*>(light);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->viewer(), nullptr);
    ASSERT_FALSE(editor->viewer()->isHidden());
    Camera* camera = app.sceneManager().sceneCamera();
    ASSERT_NE(camera, nullptr);
    camera->setMode(Camera::kLookAt);
    camera->setEye(Vector3(40, 0, 0));
    camera->setTarget(Vector3(10, 0, 0));
    journal.clear();
    timeline->setTime(15, false);
    Camera* lighting = editor->viewer()->lightingCamera();
    ASSERT_NE(lighting, nullptr);
    EXPECT_NEAR(lighting->eye().x, 9.0, 1e-9);
    EXPECT_NEAR(lighting->eye().y, 0.0, 1e-9);
    EXPECT_NEAR(lighting->eye().z, 0.0, 1e-9);
    auto told = [&](const std::string& call) { return std::count(journal.begin(), journal.end(), call); };
    EXPECT_EQ(told("VellLightPanel.selectionChanged(1)"), 1);
    EXPECT_EQ(told("VellLightPanel.selectionChanged(0)"), 0) << "a frame leaves the light menu as it is";
    journal.clear();
    timeline->setTime(15, false);
    EXPECT_EQ(told("VellLightPanel.selectionChanged(1)"), 0) << "the same frame again tells nobody";
}

} // namespace
