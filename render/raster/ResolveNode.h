#pragma once

#include <cstdint>

// One node of an output pixel's coverage tree: the samples whose current fragment shares an id. Nodes link
// by position in the resolver's node list, so the list may grow while a pixel is resolved.
struct ResolveNode {
    static constexpr int32_t kNone = -1;

    int32_t id = 0;          // the fragment id (see RasterFragment)
    double coverage = 0.0;   // covered samples / (A x A)
    double u = 0.0, v = 0.0; // barycentric coordinates at the centroid of the covered samples
    // u and v at the pixel corners (x0, y0), (x0, y0 + A), (x0 + A, y0 + A), (x0 + A, y0), in samples.
    double cornerU[4] = {};
    double cornerV[4] = {};
    int32_t others = kNone; // the pixel's samples whose current fragment has another id
    int32_t behind = kNone; // the next fragments behind this one in the covered samples
};
