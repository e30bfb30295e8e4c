// What the Animation Controls panel reaches of the application.
#include "app/AnimControlsHost.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "document/VellSceneManager.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "shading/Camera.h"
#include "toolkit/ovControl.h"

namespace kinds = setup_panels;

namespace {

class AnimControlsHost : public VellAnimControlHost {
public:
    explicit AnimControlsHost(OrvalisApp& app) : app_(app) {}

    VellTrackManager* trackManager() override { return &app_.trackManager(); }
    bool advancedMode() override { return app_.sceneManager().advancedAnimationWindow(); }
    void setAdvancedMode(bool advanced) override { app_.sceneManager().setAdvancedAnimationWindow(advanced); }
    SceneMember* sceneCamera() override { return app_.sceneManager().sceneCamera(); }
    void refreshPreview() override { tellSelectionChanged(kinds::k3DPreview, 1); }
    void setTimelineTime(int frame) override {
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline))
            timeline->setTime(frame, false);
    }
    void sendTimelineCommand(int command, int value) override {
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline))
            timeline->sendCommand(command, value, ovControl::kNotifyKind);
    }

private:
    OrvalisApp& app_;
};

} // namespace

std::unique_ptr<VellAnimControlHost> makeAnimControlsHost(OrvalisApp& app) {
    return std::make_unique<AnimControlsHost>(app);
}
