#pragma once

#include "panels/animation/TimelinePanelHost.h"

class OrvalisApp;

// The Animation Timeline panel inside the application: the application's track manager and current scene, the
// frame manager's panels and frame window, the 3D Preview's motion-path display and the object manager's
// selection.
class AppTimelineHost : public TimelinePanelHost {
public:
    explicit AppTimelineHost(OrvalisApp& app) : app_(app) {}

    VellTrackManager* trackManager() override;
    SceneX* scene() override;
    ovPanelChild* findPanel(int kind) override;
    void frameKeyDown(ovEvent& event) override;
    void frameKeyUp(ovEvent& event) override;
    void focusFrameWindow() override;
    int motionPathMode() override { return motionPathMode_; }
    void setMotionPathMode(int mode) override;
    SceneMember* sceneCamera() override;
    void syncSelection(bool forced) override;
    ObjectScrap* objectScrap() override;
    std::unique_ptr<VellLayerListHost> makeLayerListHost() override;

private:
    OrvalisApp& app_;
    int motionPathMode_ = 3;
};
