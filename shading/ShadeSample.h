#pragma once

#include "scene/ElementRecord.h"
#include "shading/ChannelSample.h"

// The software renderer's shading record of one sample: what the channels read (the footprint, the surface frame,
// the pixel corners, the eye) and what material shading adds. One per worker, refilled for every fragment. Its
// element part says which triangle the sample lies on; evaluating that triangle's record fills the rest.
struct ShadeSample : ChannelSample, ElementSample {
    // The fragment's place in its pixel's list; negative for a fragment behind the visible surface.
    int fragmentIndex = 0;
    // The geometry's own texture coordinate (or a swatch pixel's position), for the Absolute style's reflection
    // bake.
    double precomputedU = 0.0, precomputedV = 0.0;
    // The animation time of the frame, in seconds.
    double time = 0.0;
    // The unit normal of the flat triangle the sample lies on (either way round; zero for a degenerate one): the
    // surface the shadow lookup compares with, where the smoothed normal would tilt it.
    Vector3 faceNormal;
    // The object-space point and unit normal of the sample (the element record's second maps).
    Vector3 objectPoint;
    Vector3 objectNormal{0.0, 0.0, 1.0};
    // The element record's tag (1 on a back side) and its per-vertex scalar (-1 for none).
    int elementTag = 0;
    double scalar = -1.0;
};
