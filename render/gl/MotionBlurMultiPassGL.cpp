// Motion blur on the OpenGL road by averaging sub-frames across the shutter.
#include "render/gl/MotionBlurMultiPassGL.h"

#include "render/gl/CameraMotionPasses.h"
#include "render/gl/RenderTime.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"

// Samples the shutter one pass at a time, then returns the scene to where it began. begin has to
// run first, because the pass times and the final return both use the frame it stores.
void MotionBlurMultiPassGL::begin(SceneX&, ViewDisplayState& state) {
    startFrame_ = renderStartFrame(state);
}

double MotionBlurMultiPassGL::passFrame(const ViewDisplayState& state, int column) const {
    // With 4 columns, shutter 0.5, offset 0 and start 10, the passes fall on 10, 10.125, 10.25 and
    // 10.375; 10.5 is not sampled.
    return static_cast<double>(column) / columns() * state.quality.motionBlurShutter +
           (state.quality.motionBlurOffset + startFrame_);
}

void MotionBlurMultiPassGL::pass(SceneX& scene, ViewDisplayState& state, int column, int) {
    moveRenderTime(state, passFrame(state, column));
    placeCameraForMotionPass(scene.findCamera(state.camera.name.cString()), column);
}

void MotionBlurMultiPassGL::end(SceneX& scene, ViewDisplayState& state) {
    moveRenderTime(state, startFrame_);
    placeCameraForMotionPass(scene.findCamera(state.camera.name.cString()), 0);
}
