#pragma once

#include "animation/VellTrackManager.h"
#include "panels/animation/TimelinePanelHost.h"
#include "scene/SceneX.h"
#include "toolkit/ovWindow.h"

#include <string>

// The timeline panel's world in a test: a scene and its track manager, no other panels.
struct TimelineSceneHost : TimelinePanelHost {
    TimelineSceneHost(VellTrackManager& manager, SceneX& scene, const char* cameraName)
        : manager(manager), world(scene), cameraName(cameraName) {}
    VellTrackManager* trackManager() override { return &manager; }
    SceneX* scene() override { return &world; }
    ovPanelChild* findPanel(int) override { return nullptr; }
    void frameKeyDown(ovEvent&) override {}
    void frameKeyUp(ovEvent&) override {}
    int motionPathMode() override { return 3; }
    void setMotionPathMode(int) override {}
    SceneMember* sceneCamera() override { return world.findMember(cameraName.c_str()); }
    void syncSelection(bool) override {}
    void focusFrameWindow() override {
        if (frame != nullptr) ovSetFocus(frame);
    }
    VellTrackManager& manager;
    SceneX& world;
    std::string cameraName;
    // The window that stands for the frame window, when a test gives one.
    ovWindow* frame = nullptr;
};
