// AppTimelineHost: what the Animation Timeline panel reaches of the application.
#include "app/AppTimelineHost.h"

#include "app/ObjectListHost.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "render/gl/ViewDisplayState.h"
#include "shading/Camera.h"
#include "toolkit/ovFrameWindow.h"
#include "views/VellSceneView.h"

// Answers the timeline panel's requests by passing them on to the application's managers, looked
// up anew on each call. The frame, object and camera managers may be missing, in which case a
// request does nothing or gives null. The one state held here is the motion-path mode, which is
// also pushed into the views of the 3D Preview.
VellTrackManager* AppTimelineHost::trackManager() {
    return &app_.trackManager();
}

SceneX* AppTimelineHost::scene() {
    return app_.sceneManager().currentScene();
}

ovPanelChild* AppTimelineHost::findPanel(int kind) {
    return app_.frameManager() != nullptr ? app_.frameManager()->findPanel(kind) : nullptr;
}

void AppTimelineHost::frameKeyDown(ovEvent& event) {
    if (app_.frameManager() != nullptr && app_.frameManager()->frameWindow() != nullptr)
        app_.frameManager()->frameWindow()->onKeyDown(event);
}

void AppTimelineHost::frameKeyUp(ovEvent& event) {
    if (app_.frameManager() != nullptr && app_.frameManager()->frameWindow() != nullptr)
        app_.frameManager()->frameWindow()->onKeyUp(event);
}

void AppTimelineHost::focusFrameWindow() {
    if (app_.frameManager() != nullptr && app_.frameManager()->frameWindow() != nullptr)
        ovSetFocus(app_.frameManager()->frameWindow());
}

// The mode is remembered even when no preview is open, so motionPathMode() reports it either way.
void AppTimelineHost::setMotionPathMode(int mode) {
    motionPathMode_ = mode;
    // The 3D Preview's views draw the paths as the mode says.
    auto* preview = dynamic_cast<Vell3DPanel*>(findPanel(setup_panels::k3DPreview));
    // A missing panel, or one of another type, gives a null preview and the loop ends before its
    // first round; views that do not exist are skipped.
    for (int i = 0; preview != nullptr && i < Vell3DPanel::kViewCount; ++i)
        if (VellSceneView* view = preview->view(i)) view->displayState().motionPathMode = mode;
}

SceneMember* AppTimelineHost::sceneCamera() {
    return app_.sceneManager().cameraManager() != nullptr ? app_.sceneManager().cameraManager()->sceneCamera()
                                                          : nullptr;
}

void AppTimelineHost::syncSelection(bool forced) {
    if (app_.objectManager() != nullptr) app_.objectManager()->syncSelection(forced);
}

// Each call makes a new host, which the caller owns.
std::unique_ptr<VellLayerListHost> AppTimelineHost::makeLayerListHost() {
    return std::make_unique<ObjectListHost>(app_);
}

// This is the scrap that Copy and Paste of the set-up window use, so both work on the same
// content.
ObjectScrap* AppTimelineHost::objectScrap() {
    return &app_.setupActions().objectScrap();
}
