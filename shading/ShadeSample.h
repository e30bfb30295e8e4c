#pragma once

#include "shading/ChannelSample.h"

// The software renderer's shading record of one sample: what the channels read (the footprint, the surface frame,
// the pixel corners, the eye) and what material shading adds. One per worker, refilled for every fragment.
struct ShadeSample : ChannelSample {
    // The fragment's place in its pixel's list; negative for a fragment behind the visible surface.
    int fragmentIndex = 0;
    // The geometry's own texture coordinate (or a swatch pixel's position), for the Absolute style's reflection
    // bake.
    double precomputedU = 0.0, precomputedV = 0.0;
    // The animation time of the frame, in seconds.
    double time = 0.0;
};
