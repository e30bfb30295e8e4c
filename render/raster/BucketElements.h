#pragma once

#include "foundation/DynArray.h"
#include "render/raster/RasterSampleShading.h"

class RasterBucket;
class RasterScene;

// Readies the shading of every triangle of a rasterized bucket, in the bucket's triangle order: the prototype
// sample (which must outlive the elements) and the triangle's element record (its object's material stack for
// the side the camera sees, what that stack's materials need, the surface maps of the triangle's corners). Runs
// on the bucket's worker and reads only what the scene kept when it filed the objects. An element without a
// material falls back to its scene's "defaultMtl", else the fallback scene's.
void prepareBucketElements(const RasterScene& scene, const RasterBucket& bucket, const ShadeSample& prototype,
                           DynArray<RasterElement>& elements, SceneX* fallbackScene = nullptr);
