#pragma once

#include "foundation/Matrix4.h"

// What the software renderer reads of a camera: its projection values and where it stands. A camera member
// of the scene fills one; shadow passes fill one for a light.
struct RasterCamera {
    bool perspective = true;
    double lens = 50.0;
    double aperture = 35.0;
    double aspect = 1.0;
    double orthoWidth = 400.0;
    double nearClip = 0.1;
    double farClip = 30000.0;
    bool scaleVertically = false;
    Matrix4 world;
};
