// The square view the OpenGL drawing tests look through, and reading it back.
#pragma once

#include <vector>

#include "platform/gl/OpenGL.h"
#include "render/ViewDisplayState.h"

namespace glview {

// A shaded view of size x size pixels showing a frame of the same size through the camera's
// lens, cleared to opaque black, with no aids.
inline ViewDisplayState squareView(int size)
{
    ViewDisplayState state;
    state.viewWidth = state.viewHeight = size;
    state.frameWidth = state.frameHeight = size;
    state.pixelAspect = 1.0;
    state.useCameraLens = true;
    state.fitCameraAspect = false;
    state.jitterX = state.jitterY = 0.0;
    state.clearBackground = true;
    state.clearColor = RGBAColor{0, 0, 0, 1};
    state.profileMode = false;
    state.shadingMode = 1;
    state.editor2DMode = false;
    state.finalOutput = false;
    state.flatLayout = false;
    state.noOpacityStipple = false;
    state.drawHiddenMembers = false;
    state.showSceneAids = state.showBoundingBoxes = false;
    return state;
}

// The current context's pixels, rows bottom-up, r, g, b, a floats.
inline std::vector<float> readView(int size)
{
    std::vector<float> pixels(static_cast<size_t>(size) * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

}  // namespace glview
