// Anti-aliasing on the OpenGL road by sub-pixel jitter of the camera's projection over several passes.
#include "render/gl/AntiAliasMultiPassGL.h"

#include "render/gl/ViewDisplayState.h"

void AntiAliasMultiPassGL::begin(SceneX&, ViewDisplayState&) {}

void AntiAliasMultiPassGL::pass(SceneX&, ViewDisplayState& state, int column, int row) {
    state.jitterX = static_cast<double>(column) / columns() - 0.5;
    state.jitterY = static_cast<double>(row) / rows() - 0.5;
}

void AntiAliasMultiPassGL::end(SceneX&, ViewDisplayState& state) {
    state.jitterX = 0.0;
    state.jitterY = 0.0;
}
