// The image pass of a software frame: the scene's buckets rasterized, shaded and resolved on the workers.
#include "render/SoftwareImagePass.h"

#include "animation/MediaTime.h"
#include "foundation/BusyCursor.h"
#include "render/raster/BucketElements.h"
#include "render/raster/BucketSharing.h"
#include "render/raster/DepthOfField.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/ParallelRegion.h"
#include "render/image/PixelStore.h"
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"
#include "render/raster/RasterSceneError.h"
#include "render/RenderCamera.h"
#include "render/raster/RenderPoll.h"
#include "render/gl/TextureCacheGL.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// Throwing here, on the calling thread before the worker region starts, spares every later step of
// the pass a null check on the camera.
DAGNode* frameCamera(SceneX* scene, const ViewDisplayState& state) {
    DAGNode* camera = renderCamera(*scene, state);
    if (camera == nullptr) throw RasterSceneError(kNoRenderCameraText);
    return camera;
}

// Writes one pixel; buckets cover disjoint pixels, so in-memory stores take writes from every worker at once.
void writePixel(ImageBuffer& image, int x, int y, const RGBAColor& color) {
    PixelStore* store = image.store();
    // Without a store the pixel is dropped silently.
    if (store == nullptr) return;
    if (image.pixelData() != nullptr) {
        image.format() == ImageBuffer::kFloat ? store->setPixelFloat(x, y, color) : store->setPixel8(x, y, color);
        return;
    }
    // A swapped store moves tiles in and out: one writer at a time.
    static std::mutex tiles;
    // The mutex is static, so one lock serves every swapped image, the colour picture and the
    // depth picture alike.
    const std::lock_guard<std::mutex> lock(tiles);
    image.format() == ImageBuffer::kFloat ? store->setPixelFloat(x, y, color) : store->setPixel8(x, y, color);
}

// The objects a hidden-line render lists: every visible, active object but nulls.
void listHiddenLineObjects(SceneX* scene, DynArray<Object*>& objects) {
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object == nullptr || !object->isActiveAndVisible()) continue;
        if (isNullObject(object)) continue;
        objects.append(object);
    }
}

// Blurs the image by distance from the focus: amount 1 where nothing was drawn, else the relative distance from
// the focus plane, at most 1.
void applyDepthOfField(ImageBuffer& image, ImageBuffer& depths, const Camera& camera) {
    // The depth picture is turned in place into blur amounts. With the focus at 10, a depth of 15
    // gives 0.5 and a depth of 25 gives 1.5, clamped to 1. A focus of 0 cannot be divided by and
    // gives 1 everywhere.
    const double focus = camera.focusDistance();
    const int width = depths.width(), height = depths.height();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            RGBAColor d;
            depths.getPixel(x, y, d);
            float amount = 1.0f;
            // Drawn depths are positive; the -1 that renderImageBuckets stores when no depth is
            // found fails this test and keeps the full amount.
            if (d.r > 0.0f && focus != 0.0)
                amount = std::clamp(static_cast<float>(std::fabs((d.r - focus) / focus)), 0.0f, 1.0f);
            depths.setPixel(x, y, RGBAColor{amount, amount, amount, 1.0f});
        }
    std::unique_ptr<ImageBuffer> blurred = depthOfFieldScatter(image, &depths, camera.focusBlur());
    // Without a scattered result the image stays sharp as it was rendered.
    if (!blurred) return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            RGBAColor color;
            blurred->getPixel(x, y, color);
            image.setPixel(x, y, color);
        }
}

} // namespace

// All shared state (camera, raster scene, materials, prototype, texture cache) is set up on the
// calling thread first; the workers then use it by reference, and depth of field runs only after
// they have finished, since it needs neighbouring pixels complete.
int renderSceneBuckets(FrameWork& work) {
    const ViewDisplayState& state = work.state;
    std::optional<BusyCursor> cursor;
    if (state.showBusyCursor) {
        cursor.emplace(false, false);
        cursor->step();
    }
    DAGNode* cameraNode = frameCamera(work.scene, state);
    // A camera node that is not a Camera gives null here: it still renders, but without depth of
    // field.
    const auto* camera = dynamic_cast<const Camera*>(cameraNode);
    const int width = static_cast<int>(state.viewWidth), height = static_cast<int>(state.viewHeight);
    std::unique_ptr<ImageBuffer> depths;
    if (camera && camera->depthOfField()) depths = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kFloat);
    if (cursor) cursor->step();

    DynArray<Object*> objects;
    if (state.renderMethod == ViewDisplayState::kRenderHiddenLine) {
        listHiddenLineObjects(work.scene, objects);
        collectSceneMaterials(objects, state.materialFallbackScene);
        return 0;
    }
    RasterSettings settings;
    settings.width = width;
    settings.height = height;
    settings.antiAlias = state.quality.antiAliasFactor;
    settings.pixelAspect = state.pixelAspect;
    settings.aspectFit = state.camera.fitAspect;
    const RasterCamera rasterCamera = RasterScene::cameraFrom(cameraNode);
    RasterScene raster(work.scene, settings, &rasterCamera, false, &objects);
    // On this path nothing but the raster scene's constructor is handed the object list to fill,
    // so the materials can only be collected after it.
    collectSceneMaterials(objects, state.materialFallbackScene);
    ShadeSample prototype;
    prototype.eye = rasterCamera.world.translation();
    // Movie maps show the frame of the render's own time (each motion-blur sub-frame moves it).
    const double seconds = mediaTime();
    prototype.time = seconds;

    // Texture lookups only read the cache while the workers run.
    auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
    // Declared outside the if so that the freeze lasts through the parallel region.
    std::unique_ptr<TextureCacheGL::Frozen> readOnly;
    if (cache) {
        // The cache is prepared for the same time the prototype carries, and before the freeze,
        // because the workers' lookups can no longer add to it.
        cache->prepareScene(work.scene, seconds);
        readOnly = std::make_unique<TextureCacheGL::Frozen>(*cache);
    }
    bool transparent = false;
    std::mutex merging;
    // Each worker gathers its transparency in a flag of its own and merges it under the lock once,
    // at its end; writing the shared flag for each pixel would be a data race.
    auto worker = [&] {
        bool own = false;
        renderImageBuckets(work, raster, prototype, depths.get(), cursor ? &*cursor : nullptr, own);
        const std::lock_guard<std::mutex> lock(merging);
        transparent = transparent || own;
    };
    runParallelRegion(worker);
    if (transparent) work.image->setHasTransparency(true);
    readOnly.reset();

    // Read once, so that the skipped depth of field and the returned -1 always agree.
    const bool aborted = renderAborted();
    if (!aborted && depths && camera) applyDepthOfField(*work.image, *depths, *camera);
    return aborted ? -1 : 0;
}

void renderImageBuckets(FrameWork& work, RasterScene& raster, const ShadeSample& prototype, ImageBuffer* depthPicture,
                        BusyCursor* cursor, bool& transparent) {
    const ViewDisplayState& state = work.state;
    ImageBuffer& image = *work.image;
    const int imageHeight = image.height(), imageWidth = image.width();
    const int A = raster.antiAlias();
    double* aux = image.auxPlane();
    // These stand outside the bucket callback so that one worker reuses them from bucket to
    // bucket; no other worker touches them.
    BucketElements elements;
    DynArray<ResolveNode> nodes{0, 64};
    RasterShading shading;
    shading.fixedTime = state.finalShadingFlag;
    shading.lights = work.lights;
    shareBuckets(raster, false, [&](RasterBucket& bucket, int position, int count) {
        if (cursor && omp_get_thread_num() == 0) cursor->step();
        elements.start(raster, bucket, prototype, work.state.materialFallbackScene);
        // Bucket bounds count samples, inclusive at both ends; dividing by the anti-alias factor
        // gives pixels. With a factor of 4, samples 64 to 127 become pixels 16 to 31.
        int x0 = bucket.x0() / A, x1 = bucket.x1() / A, y0 = bucket.y0() / A, y1 = bucket.y1() / A;
        if (state.regionEnabled) {
            // A bucket wholly outside the region ends with its first pixel above its last, and the
            // loops below do not run.
            x0 = std::max(x0, int(state.region.left()));
            x1 = std::min(x1, int(state.region.right()));
            y0 = std::max(y0, int(state.region.top()));
            y1 = std::min(y1, int(state.region.bottom()));
        }
        // A bucket may reach past the picture's edge; the writes below, the aux plane's above all,
        // rely on this limit.
        x1 = std::min(x1, imageWidth - 1);
        y1 = std::min(y1, imageHeight - 1);
        for (int y = y0; y <= y1; ++y) {
            // On the host's thread alone (a serial core) the cursor is all the user sees moving: it steps by rows.
            if (cursor && serialCore()) cursor->step();
            // This leaves only the current bucket's rows. The flag is tested first, so an abort
            // already known is not polled for again.
            if (renderAborted() || pollRenderAbort(position, count)) break;
            // Raster rows count in the opposite direction to image rows: in an image 480 high, y 0
            // is written to row 479.
            const int row = imageHeight - 1 - y;
            for (int x = x0; x <= x1; ++x) {
                // The nodes are refilled for each pixel, so root must be shaded before the next
                // call.
                const ResolveNode* root = bucket.resolvePixel(x, y, nodes);
                if (root == nullptr) continue;
                RGBAColor color;
                double extra = 0.0;
                shadeRasterSample(color, root, nodes.data(), elements, shading, extra, nullptr, nullptr);
                // Alpha 0 would divide by zero and alpha 1 changes nothing. A red of 0.2 at alpha
                // 0.5 becomes 0.4.
                if (state.unpremultiplyPixels && color.a != 0.0f && color.a != 1.0f)
                    color = RGBAColor{color.r / color.a, color.g / color.a, color.b / color.a, color.a};
                writePixel(image, x, row, color);
                if (color.a < 1.0f) transparent = true;
                if (depthPicture) {
                    double depth = -1.0;
                    bucket.resolvePixelWithDepth(x, y, &depth);
                    // The depth travels in the red channel, where applyDepthOfField reads it, and
                    // uses the same flipped row as the colour.
                    writePixel(*depthPicture, x, row, RGBAColor{static_cast<float>(depth), 0.0f, 0.0f, 0.0f});
                }
                // The cast comes before the multiplication so that the index of a large image does
                // not overflow int. Workers need no lock, as each element belongs to one pixel.
                if (aux) aux[x + static_cast<size_t>(row) * imageWidth] = extra;
                // Tested after each pixel too, without polling, so that a stop raised on another
                // thread need not wait for the row's end.
                if (renderAborted()) break;
            }
        }
    });
}
