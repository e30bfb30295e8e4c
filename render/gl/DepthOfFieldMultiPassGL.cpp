// Depth of field on the OpenGL road by wobbling the camera about its target over several passes.
#include "render/gl/DepthOfFieldMultiPassGL.h"

#include "foundation/SeededRandom.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

// Holds on to the render's camera between begin and end: begin looks it up, pass turns it, end
// puts its angles back and lets go of it. When the lookup finds none, camera_ stays null and the
// other two do nothing.
void DepthOfFieldMultiPassGL::begin(SceneX& scene, ViewDisplayState& state) {
    camera_ = dynamic_cast<Camera*>(scene.findCamera(state.camera.name.cString()));
    if (!camera_) return;
    savedLeftRight_ = camera_->tumbleLeftRight();
    savedUpDown_ = camera_->tumbleUpDown();
    seededRandom(kSeed);
}

void DepthOfFieldMultiPassGL::pass(SceneX&, ViewDisplayState&, int, int) {
    if (!camera_) return;
    const double a = seededRandom(0);
    const double b = seededRandom(0);
    // Adds to the angle the last pass left: a = 0.9 turns it by +0.2 degrees, a = 0.1 by -0.2.
    camera_->setTumbleLeftRight(camera_->tumbleLeftRight() + (a * 0.5 - 0.25));
    camera_->setTumbleUpDown(camera_->tumbleUpDown() + (b * 0.5 - 0.25));
}

void DepthOfFieldMultiPassGL::end(SceneX&, ViewDisplayState&) {
    if (!camera_) return;
    camera_->setTumbleLeftRight(savedLeftRight_);
    camera_->setTumbleUpDown(savedUpDown_);
    camera_ = nullptr;
}
