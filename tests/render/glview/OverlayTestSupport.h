// Reading back the overlay and aid tests' frames, and a projection of one world unit per pixel (or any
// extents) for the aids drawn in the scene.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gl/OpenGL.h"
#include "render/gl/ViewDisplayState.h"

namespace glview {

struct Frame {
    int width = 0, height = 0;
    std::vector<float> pixels; // rows bottom-up, r, g, b, a

    const float* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    float red(int x, int y) const { return at(x, y)[0]; }
    // The largest channel value in the columns x0..x1 and rows y0..y1: lines on whole-pixel coordinates fall on
    // either side of their coordinate.
    float maxIn(int channel, int x0, int x1, int y0, int y1) const {
        float best = 0.0f;
        for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) best = std::max(best, at(x, y)[channel]);
        return best;
    }
    bool isColor(int x, int y, float r, float g, float b, float tolerance = 0.01f) const {
        const float* p = at(x, y);
        return std::fabs(p[0] - r) <= tolerance && std::fabs(p[1] - g) <= tolerance && std::fabs(p[2] - b) <= tolerance;
    }
};

inline Frame readFrame(int width, int height) {
    Frame frame{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4)};
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, frame.pixels.data());
    return frame;
}

inline void clearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// An orthographic view of the extents over the whole viewport, looking down -z, depth far enough for the
// aids' planes at z = -1000; the extents and units per pixel go into the state.
inline void lookAtExtents(ViewDisplayState& state, double left, double right, double bottom, double top, int pixels) {
    state.viewLeft = left, state.viewRight = right, state.viewBottom = bottom, state.viewTop = top;
    state.unitsPerPixel = (right - left) / pixels;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -2000.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace glview
