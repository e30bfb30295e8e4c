// One shadow map's depth pass: the scene seen from the light's camera, rendered into the map.
#include "render/ShadowDepthPass.h"

#include "animation/MediaTime.h"
#include "render/raster/BucketElements.h"
#include "render/raster/BucketSharing.h"
#include "render/raster/ParallelRegion.h"
#include "render/image/PixelStore.h"
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"
#include "render/raster/RenderPoll.h"
#include "render/raster/ShadowMap.h"

#include <omp.h>

#include <algorithm>
#include <mutex>

namespace {

// Surfaces closer together than this along the light count as one layer.
constexpr float kLayerGap = 0.01f;

// The first fragment behind f at least a layer gap away, or null.
const RasterFragment* nextLayer(const RasterBucket& bucket, const RasterFragment* f) {
    const RasterFragment* behind = bucket.behind(f);
    while (behind && behind->depth < f->depth + kLayerGap) behind = bucket.behind(behind);
    return behind;
}

// Without transparency: the midpoint of the front surface and the next layer; 0 for a single layer.
float opaqueDepth(const RasterBucket& bucket, const RasterFragment* front) {
    if (front == nullptr || front->next == kNoFragment) return 0.0f;
    const RasterFragment* behind = nextLayer(bucket, front);
    return behind ? (front->depth + behind->depth) * 0.5f : 0.0f;
}

// With transparency: the first layer whose shading has any alpha is the occluder and its alpha the coverage.
// Answers false for a pixel to leave alone. At one sample per pixel the resolved tree is a chain of layers.
bool transparentDepth(RasterBucket& bucket, int x, int y, BucketElements& elements, DynArray<ResolveNode>& nodes,
                      const RasterShading& shading, float& depth, float& coverage) {
    const RasterFragment* layer = bucket.sampleFragments(x, y);
    const ResolveNode* node = bucket.resolvePixel(x, y, nodes);
    for (; node != nullptr && layer != nullptr; layer = bucket.behind(layer)) {
        ResolveNode alone = *node;
        alone.others = alone.behind = ResolveNode::kNone;
        RGBAColor color;
        double extra = 0.0;
        shadeRasterSample(color, &alone, &alone, elements, shading, extra, nullptr, nullptr);
        if (color.a > 0.0f) {
            if (layer->next == kNoFragment) return false;
            const RasterFragment* behind = nextLayer(bucket, layer);
            depth = behind ? (layer->depth + behind->depth) * 0.5f : layer->depth + 1.0f;
            coverage = std::min(color.a, 1.0f);
            return true;
        }
        node = node->behind == ResolveNode::kNone ? nullptr : &nodes[node->behind];
    }
    return false;
}

} // namespace

int renderShadowMapDepth(ShadowWork& work) {
    const int side = work.map->width();
    const bool withTransparency = work.state.quality.shadowsHaveTransparency;
    RasterSettings settings;
    settings.width = side;
    settings.height = side;
    settings.antiAlias = 1;
    settings.keepAllLayers = true;
    DynArray<Object*> objects;
    RasterScene raster(work.scene, settings, &work.camera, !withTransparency, &objects);
    collectSceneMaterials(objects, work.state.materialFallbackScene);
    ShadeSample prototype;
    prototype.eye = work.camera.world.translation();
    // Transparency from a movie map is that of the render's own frame.
    prototype.time = mediaTime();

    // Each worker grows bounds of its own, merged as it leaves the region.
    double bounds[4] = {1e20, -1e20, 1e20, -1e20};
    bool transparent = false;
    std::mutex merging;
    auto worker = [&] {
        double own[4] = {1e20, -1e20, 1e20, -1e20};
        bool ownTransparent = false;
        renderShadowBuckets(work, raster, prototype, own, ownTransparent);
        const std::lock_guard<std::mutex> lock(merging);
        bounds[0] = std::min(bounds[0], own[0]);
        bounds[1] = std::max(bounds[1], own[1]);
        bounds[2] = std::min(bounds[2], own[2]);
        bounds[3] = std::max(bounds[3], own[3]);
        transparent = transparent || ownTransparent;
    };
    runParallelRegion(worker);
    if (transparent) work.map->setHasTransparency(true);
    if (bounds[0] <= bounds[1]) work.map->includeRasterized(bounds[0], bounds[1], bounds[2], bounds[3]);
    work.map->summarizeDepths();
    return renderAborted() ? -1 : 0;
}

void renderShadowBuckets(ShadowWork& work, RasterScene& raster, const ShadeSample& prototype, double bounds[4],
                         bool& transparent) {
    ShadowMap& map = *work.map;
    const bool withTransparency = work.state.quality.shadowsHaveTransparency;
    auto* pixels = static_cast<float*>(map.pixelData());
    const int mapWidth = map.width();
    BucketElements elements;
    DynArray<ResolveNode> nodes{0, 64};
    RasterShading shading;
    shading.fixedTime = true;
    shading.shadowPass = true;
    shading.lights = work.lights;
    shareBuckets(raster, true, [&](RasterBucket& bucket, int position, int count) {
        if (withTransparency) elements.start(raster, bucket, prototype, work.state.materialFallbackScene);
        // A render region is given in image pixels and says nothing of the light's view: the whole map is made.
        const int x0 = bucket.x0(), x1 = bucket.x1(), y0 = bucket.y0(), y1 = bucket.y1();
        for (int y = y0; y <= y1; ++y) {
            if (pollRenderAbort(position, count)) break;
            for (int x = x0; x <= x1; ++x) {
                float depth = 0.0f, coverage = 1.0f;
                if (withTransparency) {
                    if (!transparentDepth(bucket, x, y, elements, nodes, shading, depth, coverage)) continue;
                } else {
                    depth = opaqueDepth(bucket, bucket.sampleFragments(x, y));
                }
                const RGBAColor texel{depth, 0.0f, 0.0f, coverage};
                if (pixels) {
                    float* out = pixels + (static_cast<size_t>(y) * mapWidth + x) * 4;
                    out[0] = texel.r, out[1] = texel.g, out[2] = texel.b, out[3] = texel.a;
                } else {
                    // A swapped store moves tiles in and out: one writer at a time.
                    static std::mutex tiles;
                    const std::lock_guard<std::mutex> lock(tiles);
                    map.store()->setPixelFloat(x, y, texel);
                }
                if (coverage < 1.0f) transparent = true;
                if (depth > 0.0f) {
                    bounds[0] = std::min(bounds[0], double(x));
                    bounds[1] = std::max(bounds[1], double(x));
                    bounds[2] = std::min(bounds[2], double(y));
                    bounds[3] = std::max(bounds[3], double(y));
                }
            }
        }
    });
}
