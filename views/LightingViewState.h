// Turning a light by dragging over the window its camera is seen through: left-right drags turn it about its
// vertical axis, up-down drags tilt it. It also keeps a preview camera looking at the origin from the direction
// of another camera. Plain data: it owns neither camera nor light.
#pragma once

#include "foundation/Vector3.h"
#include "views/ViewportRect.h"

class Camera;
class Light;
class SceneMember;

class LightingViewState {
public:
    LightingViewState(Camera* camera, const ViewportRect& viewport) : camera_(camera), viewport_(viewport) {}

    // A new camera and window; the light stays.
    void init(Camera* camera, const ViewportRect& viewport) {
        camera_ = camera;
        viewport_ = viewport;
    }
    Camera* camera() const { return camera_; }
    const ViewportRect& viewport() const { return viewport_; }
    Light* light() const { return light_; }
    void setLight(Light* light) { light_ = light; }

    // The state's camera looks at the origin from the member's direction, nine units away.
    void matchLight(SceneMember* member);

    // A drag records one undo step, at its first move; a press that never moves records nothing.
    void beginDrag(double x, double y);
    void drag(double x, double y);
    // The light's rotation for a pointer position, without undo.
    void dragTo(double x, double y);
    void endDrag() {}
    bool undoTaken() const { return undoTaken_; }

private:
    bool lightTurns() const;
    // The light's rotation for a pointer position of the drag.
    Vector3 rotationFor(double x, double y) const;

    Camera* camera_ = nullptr;
    ViewportRect viewport_;
    Light* light_ = nullptr;
    Vector3 savedRotation_;
    double pressX_ = 0.0, pressY_ = 0.0;
    bool undoTaken_ = false;
};
