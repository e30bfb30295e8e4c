// The square view the OpenGL drawing tests look through, and reading it back.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PackedObjDB.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/ViewDisplayState.h"

namespace glview {

// A shaded view of width x height pixels showing a frame of the same size through the camera's
// lens, cleared to opaque black, with no aids.
inline ViewDisplayState viewState(int width, int height) {
    ViewDisplayState state;
    state.viewWidth = state.frameWidth = width;
    state.viewHeight = state.frameHeight = height;
    state.pixelAspect = 1.0;
    state.camera.useLens = true;
    state.camera.fitAspect = false;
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

// A grid of cells x cells quads facing +z, `span` wide, centred on the origin.
inline PackedObjDB centredGridMesh(int cells, double span) {
    PackedObjDB mesh = gridMesh(cells, cells, span, span);
    for (int i = 0; i < mesh.vertices.count(); ++i) {
        mesh.vertices[i].x -= static_cast<float>(span / 2);
        mesh.vertices[i].y -= static_cast<float>(span / 2);
    }
    return mesh;
}

// The current context's pixels, rows bottom-up, r, g, b, a floats.
inline std::vector<float> readView(int size) {
    std::vector<float> pixels(static_cast<size_t>(size) * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

// A square view of `size` pixels cleared to opaque black, looking down -z at x and y from 0 to
// `units`, z from -depth to depth.
inline void flatView(int size, double units, double depth) {
    glViewport(0, 0, size, size);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, units, 0, units, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The box and the number of the pixels of a square view whose colour is within 0.02 of `c`.
struct PixelExtent {
    int left, right, bottom, top, count;
};

inline PixelExtent colourExtent(const std::vector<float>& pixels, int size, const RGBAColor& c) {
    PixelExtent e{size, -1, size, -1, 0};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            if (std::abs(p[0] - c.r) > 0.02f || std::abs(p[1] - c.g) > 0.02f || std::abs(p[2] - c.b) > 0.02f) continue;
            e.left = std::min(e.left, x), e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y), e.top = std::max(e.top, y);
            ++e.count;
        }
    return e;
}

} // namespace glview
