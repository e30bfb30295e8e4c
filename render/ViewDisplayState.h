// The settings of one draw or render. A plain value: the renderer keeps one as its output
// settings, each view keeps its own, and every draw works on a copy.
#pragma once

class ViewDisplayState {
public:
    // Supersamples per pixel side, 1 to 5.
    int antiAliasFactor = 3;
    // Whether OpenGL renders may use pbuffers, and framebuffer objects, for their offscreen pictures.
    bool useOffscreen = true;
    bool useFramebuffer = true;
};
