#pragma once

#include "foundation/DynArray.h"
#include "render/raster/RasterSampleShading.h"

class RasterBucket;
class RasterScene;

// The shading of the triangles of a rasterized bucket, each element readied when the shading first asks for it:
// the prototype sample (which must outlive the elements) and the triangle's element record (its object's material
// stack for the side the camera sees, what that stack's materials need, the surface maps of the triangle's
// corners). Most of a strip's triangles are hidden or face away and are never shaded, and a record for each of
// them would take megabytes per worker. Runs on the bucket's worker and reads only what the scene kept when it
// filed the objects. An element without a material falls back to its scene's "defaultMtl", else the fallback
// scene's. One worker's, reused from bucket to bucket of a pass.
class BucketElements final : public RasterElementSource {
public:
    // Starts on a rasterized bucket; nothing is readied yet.
    void start(const RasterScene& scene, const RasterBucket& bucket, const ShadeSample& prototype,
               SceneX* fallbackScene = nullptr);
    RasterElement* elementAt(int index) override;

private:
    static constexpr int32_t kNotReady = -1;

    const RasterScene* scene_ = nullptr;
    const RasterBucket* bucket_ = nullptr;
    const ShadeSample* prototype_ = nullptr;
    // The bucket's default material and the first triangle that takes it (those before have no object).
    const MaterialX* fallback_ = nullptr;
    int firstWithFallback_ = 0;
    DynArray<int32_t> slots_{0, 1024}; // per triangle: its place in ready_, or kNotReady
    DynArray<RasterElement> ready_{0, 256};
};
