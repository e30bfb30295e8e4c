#pragma once

#include "foundation/Vector3.h"

// What a material channel reads of one shading sample: its texture footprint, the surface frame at the point
// (normal and the derivative vectors along u and v), the pixel's corner points and normals, and the eye. The
// renderer fills one per worker from its own sample record; the bump channel writes its tilted normals back.
struct ChannelSample {
    double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
    Vector3 point;
    Vector3 normal{0.0, 0.0, 1.0};
    Vector3 dPdu{1.0, 0.0, 0.0};
    Vector3 dPdv{0.0, 1.0, 0.0};
    bool hasCornerNormals = false;
    Vector3 cornerPoints[4];
    Vector3 cornerNormals[4];
    Vector3 eye;
    bool noClip = false;
    bool pointSample = false;
};
