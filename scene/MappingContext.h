#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

// One surface point on its way to a texture coordinate: what the object's mapping pass fills in for a part, and
// the (u, v) that the part's first material stack item computes from it.
struct MappingContext {
    Vector3 point;
    Vector3 normal;
    Vector3 texCoord;
    Vector3 texCoordCopy;
    unsigned char applySpread = 0;
    double applyWidth = 100.0;
    double applyHeight = 100.0;
    double inverseWidth = 0.01;
    double inverseHeight = 0.01;
    Vector3 applyCenter;
    Matrix4 applyObjectMatrix;
    double u = 0.0;
    double v = 0.0;
};
