#pragma once

#include <functional>
#include <memory>

#include "toolkit/ovGLWindow.h"

class Camera;
class LightX;
class LightingViewState;
class SceneMember;
class SceneX;
class VellSceneRenderer;

// The Light Editor's small OpenGL view of a lit sphere: the scene's lights shine on it and stand around it as
// arrows, seen from the direction of the main camera, the chosen light's arrow boxed in red. Dragging in it
// turns the chosen light: across the whole width once round the vertical axis, over the whole height by 180
// degrees of tilt, held within -90 ... 90.
class VellLightingViewer : public ovGLWindow {
public:
    struct Hooks {
        std::function<SceneX*()> scene;
        std::function<Camera*()> sceneCamera;
        VellSceneRenderer* renderer = nullptr;
        // After each step of a drag (unless Shift is held) and at its end.
        std::function<void()> dragStepped;
    };

    VellLightingViewer(const ovRect& bounds, ovWindow* parent, const Hooks& hooks);
    ~VellLightingViewer() override;

    // A new view state for "lighting_cam" over the client area as it is now.
    void resetViewState();
    LightingViewState* viewState() const { return view_.get(); }
    void setDragEnabled(bool on) { dragEnabled_ = on; }
    bool dragEnabled() const { return dragEnabled_; }
    bool dragging() const { return dragging_; }
    // The paints that drew (or tried to draw) the sphere.
    int paintCount() const { return paintCount_; }
    void setLight(LightX* light);
    // The scene camera the sphere is seen through, or none.
    Camera* lightingCamera() const;
    // Points "lighting_cam" at the origin from the member's direction (a camera, or a light); nothing without one.
    void matchLight(SceneMember* member);
    // The same with the scene's first camera.
    void aimLikeSceneCamera();
    void invalidateOnce();

    const char* className() const override { return "VellLightingViewer"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    Hooks hooks_;
    std::unique_ptr<LightingViewState> view_;
    bool dragEnabled_ = false;
    bool dragging_ = false;
    int paintCount_ = 0;
};
