// One software-rendered frame: its lights and shadow maps, the image pass and the final softening.
#include "render/SoftwareFramePass.h"

#include "foundation/BusyCursor.h"
#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"
#include "render/ShadowDepthPass.h"
#include "render/raster/ShadowMap.h"
#include "render/SoftwareImagePass.h"
#include "render/gl/ViewDisplayState.h"
#include "foundation/RGBAColor.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/FrameLights.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "shading/ShadingUtilities.h"

#include <omp.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The run time's maximum thread count, a property of the machine rather than a setting.
std::atomic<int> cachedThreads{-1};

// The widest cone a spot light's map is made for: a right angle would put the map's edge at infinity.
constexpr double kWidestHalfAngle = 89.0;

// Frames of at least this many samples give their freed memory back to the system when done.
constexpr double kTrimmedFrameSamples = 1 << 20;

// A copy of the matrix without scale, so that depths along the light's axis are world distances.
Matrix4 unscaled(const Matrix4& m) {
    Matrix4 out = m;
    out.orthonormalize();
    return out;
}

// The light camera of a directional light: looking along the light at the centre of the scene's box in the
// light's orientation, 5 % of the box's depth in front of it. w, h and depth give the map's extent.
RasterCamera directionalCamera(SceneX* scene, const Matrix4& lightWorld, double& w, double& h, double& depth) {
    Matrix4 toLight = unscaled(lightWorld);
    toLight.setRow(3, Vector3{});
    toLight.invertInPlace();
    Bounds3 box;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object == nullptr || !object->isActiveAndVisible()) continue;
        const Bounds3 world = object->worldGeometryBounds(1);
        if (world.xmin > world.xmax) continue;
        for (int c = 0; c < 8; ++c)
            box.extendByPoint(toLight.transformPoint(Vector3{
                c & 1 ? world.xmax : world.xmin, c & 2 ? world.ymax : world.ymin, c & 4 ? world.zmax : world.zmin}));
    }
    if (box.xmin > box.xmax) box = Bounds3{-1, 1, -1, 1, -1, 1};
    w = std::max(box.xmax - box.xmin, 1e-6);
    h = std::max(box.ymax - box.ymin, 1e-6);
    RasterCamera camera;
    // The margin also keeps the nearest surface beyond the camera's near clip when the box is flat.
    const double margin = std::max((box.zmax - box.zmin) * 0.05, 2.0 * camera.nearClip);
    depth = box.zmax - box.zmin + margin;
    toLight.setRow(3, Vector3{-(box.xmin + w / 2), -(box.ymin + h / 2), -(box.zmax + margin)});
    camera.world = toLight;
    camera.world.invertInPlace();
    camera.perspective = false;
    camera.orthoWidth = w;
    camera.aspect = w / h;
    camera.scaleVertically = true;
    camera.farClip = std::max(camera.farClip, 2.0 * depth);
    return camera;
}

// Objects dressed in an Absolute material compute their display geometry once more at the next build once a
// shadow map exists. Only the stacks the object has are asked: making the missing ones would dress its parts
// in the default material.
void refreshAbsoluteObjects(SceneX* scene) {
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object == nullptr) continue;
        for (const MaterialStack& stack : object->materialStacks(true)) {
            if (stack.usesMaterialStyle(MaterialX::kAbsolute)) {
                object->setDisplayRefresh(1);
                break;
            }
        }
    }
}

} // namespace

int renderWorkerCount(const ViewDisplayState& state) {
    if (!state.quality.multiThreadedRendering) return 1;
    if (state.quality.renderThreadCount > 0) return state.quality.renderThreadCount;
    if (cachedThreads.load() < 1) cachedThreads.store(omp_get_max_threads());
    return cachedThreads.load();
}

ShadowMap* buildShadowMap(SceneX* scene, LightX* light, const ViewDisplayState& state) {
    const int type = light->lightType();
    if (type != Light::kDirectional && type != Light::kSpot) return nullptr;
    const int side = std::max(state.quality.shadowQuality, 1);
    ShadowWork work;
    work.scene = scene;
    work.light = light;
    work.state = state;
    double w = 0.0, h = 0.0, depth = 0.0;
    if (type == Light::kDirectional) {
        work.camera = directionalCamera(scene, light->worldMatrix(), w, h, depth);
    } else {
        double inner = 0.0, outer = 0.0;
        light->coneAngles(0, inner, outer);
        outer = std::clamp(outer, 0.01, kWidestHalfAngle);
        work.camera.world = unscaled(light->worldMatrix());
        work.camera.perspective = true;
        work.camera.aspect = 1.0;
        work.camera.aperture = 1.0;
        work.camera.scaleVertically = false;
        work.camera.lens = 0.5 / std::tan(outer * M_PI / 180.0);
    }
    auto map = std::make_unique<ShadowMap>(type == Light::kDirectional, work.camera.world, side, side,
                                           light->shadowSoftness());
    if (type == Light::kSpot) {
        double inner = 0.0, outer = 0.0;
        light->coneAngles(0, inner, outer);
        map->setConeAngle(std::clamp(outer, 0.01, kWidestHalfAngle));
        map->setProjectionScale(work.camera.lens);
    }
    map->setOrthoBounds(-w / 2, -h / 2, 0.0, w / 2, h / 2, depth);
    work.map = map.get();
    // Shadows in the making darken nothing: the depth pass's transparent surfaces are lit without them.
    const FrameLights lights = FrameLights::ofScene(scene, false);
    work.lights = &lights;
    // An aborted depth pass leaves a partial map, which must not shade the frame: no map at all.
    if (renderShadowMapDepth(work) != 0) return nullptr;
    return map.release();
}

SoftwareFrameLights::SoftwareFrameLights() = default;
SoftwareFrameLights::~SoftwareFrameLights() = default;

int prepareFrameLights(SoftwareFrameLights& frame, SceneX* scene, const ViewDisplayState& state, BusyCursor* cursor) {
    frame.lights = FrameLights::ofScene(scene, state.quality.renderShadows);
    for (int i = 0; i < scene->lightCount(); ++i) {
        if (cursor) cursor->step();
        auto* light = dynamic_cast<LightX*>(scene->lightAt(i));
        if (light && light->isVisibleInherited()) {
            if (light->updateDirection() != 0) return -1;
            FrameLight* entry = frame.lights.entryOf(light);
            if (entry && !state.quality.rayTraceShadows && state.quality.renderShadows && light->castsShadows()) {
                if (ShadowMap* map = buildShadowMap(scene, light, state)) {
                    frame.maps.emplace_back(map);
                    entry->shadowMap = map;
                    refreshAbsoluteObjects(scene);
                }
            }
        }
        if (pollRenderAbort(0, 0)) return -1;
    }
    return 0;
}

int renderSceneSoftware(ImageBuffer* image, SceneX* scene, const ViewDisplayState& state) {
    if (scene == nullptr) return -1;
    std::optional<BusyCursor> cursor;
    if (state.showBusyCursor) {
        cursor.emplace(true, false);
        cursor->step();
    }
    setRenderAbort(false, 0);
    // The depth passes and the image pass run on the render's own worker count.
    omp_set_num_threads(renderWorkerCount(state));
    int result = pollRenderAbort(0, 0) ? -1 : 0;
    {
        SoftwareFrameLights frame;
        if (result == 0) result = prepareFrameLights(frame, scene, state, cursor ? &*cursor : nullptr);
        if (result == 0) {
            FrameWork work;
            work.image = image;
            work.scene = scene;
            work.state = state;
            work.lights = &frame.lights;
            // The lookup tables the workers read are built before any of them runs.
            fastArcSine(0.0);
            reciprocalOf(1);
            if (image == nullptr || renderSceneBuckets(work) != 0) result = -1;
        }
    }
    // Each worker frees its buffers into a heap arena of its own, which keeps them; the next frame's workers need
    // not land on the same arenas, so renders on many threads would go on holding a frame's buffers once per
    // arena. The free memory goes back to the system once the frame is done; a small frame (a thumbnail, the
    // direction control during a drag) holds a few megabytes at most and keeps them, else every such frame would
    // fault its buffers' pages in afresh.
    if (static_cast<double>(state.viewWidth) * state.viewHeight * state.quality.antiAliasFactor *
            state.quality.antiAliasFactor >=
        kTrimmedFrameSamples)
        malloc_trim(0);
    if (result == 0 && image && state.quality.antiAliasSoftness > 0.0) {
        image->unpremultiplyAlpha();
        gaussianBlur(*image, static_cast<float>(state.quality.antiAliasSoftness), nullptr);
        image->premultiplyAlpha();
    }
    return result;
}
