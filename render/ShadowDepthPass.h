#pragma once

#include "render/raster/RasterCamera.h"
#include "render/gl/ViewDisplayState.h"

class LightX;
class RasterScene;
class SceneX;
class ShadowMap;
struct FrameLights;
struct ShadeSample;

// One shadow map's depth pass: the scene seen from the light's camera, and the map it fills.
struct ShadowWork {
    SceneX* scene = nullptr;
    LightX* light = nullptr;
    RasterCamera camera; // the light camera "shadowmapLight"
    ViewDisplayState state;
    ShadowMap* map = nullptr;
    // The lights that shade the surfaces whose transparency the map records.
    const FrameLights* lights = nullptr;
};

// Rasterizes the scene through the light camera on the worker threads and stores in every map pixel the depth
// between the first surface the light meets and the next one at least 0.01 behind it (0 where a single surface
// is seen: one layer shadows nothing), then widens the map's occupied bounds by its filter size. Answers 0, or
// -1 when the render was aborted.
int renderShadowMapDepth(ShadowWork& work);

// The part of the depth pass's parallel region that one worker runs: buckets are taken one at a time in the
// scene's order until none is left or the render is aborted. Bounds of the pixels given a depth (min x, max x,
// min y, max y) grow in the worker's own array; transparent stores a map pixel's coverage below 1.
void renderShadowBuckets(ShadowWork& work, RasterScene& raster, const ShadeSample& prototype, double bounds[4],
                         bool& transparent);
