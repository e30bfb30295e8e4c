#pragma once

#include <memory>

#include "panels/layers/VellLayerListHost.h"

class ObjectScrap;
class ovEvent;
class ovPanelChild;
class SceneMember;
class SceneX;
class VellTrackManager;

// What the Animation Timeline panel asks of the program around it: the track manager and scene it works on, the
// other open panels it refreshes, the frame window's keys, the scene settings' motion-path display and the
// object manager's selection. The application installs one; without it the panel keeps its own timing (a track
// manager without a scene) and reaches no other panel.
class TimelinePanelHost {
public:
    virtual ~TimelinePanelHost() = default;

    virtual VellTrackManager* trackManager() = 0;
    virtual SceneX* scene() = 0;
    // The open panel of the workspace kind, null while it is closed.
    virtual ovPanelChild* findPanel(int kind) = 0;
    // The frame window's own key handling, for the keys the timeline does not take.
    virtual void frameKeyDown(ovEvent& event) = 0;
    virtual void frameKeyUp(ovEvent& event) = 0;
    // The frame window takes the keyboard, as after a preset command: keys then go to the scene, not the menu.
    virtual void focusFrameWindow() {}
    // 3 shows motion paths, 4 hides them.
    virtual int motionPathMode() = 0;
    virtual void setMotionPathMode(int mode) = 0;
    // The scene's first camera, which a new camera track animates.
    virtual SceneMember* sceneCamera() = 0;
    // The object manager takes the scene's selection as its current objects.
    virtual void syncSelection(bool forced) = 0;
    // The program's clipboard, where the track area's Copy puts segments; none without a program.
    virtual ObjectScrap* objectScrap() { return nullptr; }
    // What the layer list of track names beside the rows asks of the program; none without a program.
    virtual std::unique_ptr<VellLayerListHost> makeLayerListHost() { return nullptr; }
};
