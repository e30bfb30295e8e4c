// The square view the OpenGL drawing tests look through, and reading it back.
#pragma once

#include <vector>

#include "geometry/PackedObjDB.h"
#include "platform/gl/OpenGL.h"
#include "render/ViewDisplayState.h"

namespace glview {

// A shaded view of width x height pixels showing a frame of the same size through the camera's
// lens, cleared to opaque black, with no aids.
inline ViewDisplayState viewState(int width, int height) {
    ViewDisplayState state;
    state.viewWidth = state.frameWidth = width;
    state.viewHeight = state.frameHeight = height;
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

inline ViewDisplayState squareView(int size) {
    return viewState(size, size);
}

// A grid of columns x rows quads facing +z, width x height, its lower left corner at the origin,
// texture coordinates over the unit square.
inline PackedObjDB gridMesh(int columns, int rows, double width, double height) {
    PackedObjDB mesh;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
            mesh.appendVertex(static_cast<float>(width * i / columns), static_cast<float>(height * j / rows), 0.0f,
                              static_cast<float>(i) / columns, static_cast<float>(j) / rows, 0, 0, 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int a = j * (columns + 1) + i;
            const int corners[4] = {a, a + 1, a + columns + 2, a + columns + 1};
            mesh.addFaceOfVertices(4, corners, 0, 0, -1);
        }
    return mesh;
}

// The current context's pixels, rows bottom-up, r, g, b, a floats.
inline std::vector<float> readView(int size) {
    std::vector<float> pixels(static_cast<size_t>(size) * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

} // namespace glview
