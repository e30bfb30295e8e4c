// Motion blur on the OpenGL road by averaging sub-frames across the shutter.
#include "render/gl/MotionBlurMultiPassGL.h"

#include "render/gl/RenderTime.h"
#include "render/gl/ViewDisplayState.h"

void MotionBlurMultiPassGL::begin(SceneX&, ViewDisplayState& state) {
    startFrame_ = renderStartFrame(state);
}

double MotionBlurMultiPassGL::passFrame(const ViewDisplayState& state, int column) const {
    return static_cast<double>(column) / columns() * state.quality.motionBlurShutter +
           (state.quality.motionBlurOffset + startFrame_);
}

void MotionBlurMultiPassGL::pass(SceneX&, ViewDisplayState& state, int column, int) {
    moveRenderTime(state, passFrame(state, column));
}

void MotionBlurMultiPassGL::end(SceneX&, ViewDisplayState& state) {
    moveRenderTime(state, startFrame_);
}
