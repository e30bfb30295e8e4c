// Drawing in window pixels over a view: an orthographic projection equal to the viewport read from
// OpenGL (y up, z from -1 to 1) and an identity model-view, for the lifetime of the object. The enable
// attributes, the matrix mode and the matrices (and the blend factors when asked) are restored at its end.
#pragma once

#include "platform/gl/OpenGL.h"

class ScreenCoordinatesGL {
public:
    explicit ScreenCoordinatesGL(bool saveBlendFactors = false);
    ~ScreenCoordinatesGL();
    ScreenCoordinatesGL(const ScreenCoordinatesGL&) = delete;
    ScreenCoordinatesGL& operator=(const ScreenCoordinatesGL&) = delete;

    // The viewport.
    double x0 = 0.0, y0 = 0.0, width = 0.0, height = 0.0;
};
