/*
 * Spreads passes over the shutter time: begin notes the start frame, pass moves the time, end
 * restores it.
 */
#include "render/MotionBlurMultiPassGL.h"

#include "render/RenderTime.h"
#include "render/ViewDisplayState.h"

void MotionBlurMultiPassGL::begin(SceneX&, ViewDisplayState& state) {
    startFrame_ = renderStartFrame(state);
}

double MotionBlurMultiPassGL::passFrame(const ViewDisplayState& state, int column) const {
    // With 4 columns and a shutter of 0.5, column 2 lies 0.25 frames after start plus offset.
    return static_cast<double>(column) / columns() * state.motionBlurShutter + (state.motionBlurOffset + startFrame_);
}

void MotionBlurMultiPassGL::pass(SceneX&, ViewDisplayState& state, int column, int) {
    moveRenderTime(state, passFrame(state, column));
}

void MotionBlurMultiPassGL::end(SceneX&, ViewDisplayState& state) {
    moveRenderTime(state, startFrame_);
}
