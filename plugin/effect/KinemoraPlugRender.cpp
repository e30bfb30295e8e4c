// KinemoraPlug: the preparation of a frame render: the text batch, the layer maps and the editor background,
// the comp camera and lights.
#include "plugin/effect/KinemoraPlug.h"

#include "plugin/effect/RenderCommand.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <string>

namespace {

constexpr double kOffsetSliderToFraction = 0.01;

TextureCacheGL* textureCache() {
    return dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
}

} // namespace

void KinemoraPlug::bindLayerMaps(std::vector<LayerMapEntry>& entries, bool withBackground) const {
    if (withBackground)
        entries.push_back({effectparam::kEditorBackground, std::string(kExternalMapPrefix) + "BGMedia", 0.0, 0.0});
    for (int k = 0; k < effectparam::kLayerMapCount; ++k) {
        const int layer = effectparam::kFirstLayerMap + effectparam::kLayerMapStride * k;
        entries.push_back({layer, std::string(kExternalMapPrefix) + std::to_string(k + 1),
                           sliderValue(layer + 1) * kOffsetSliderToFraction,
                           sliderValue(layer + 2) * kOffsetSliderToFraction});
    }
}

void KinemoraPlug::recordCompCameraMotion() {
    const hostsdk::HostCallData* inData = commandContext().inData;
    OrvalisApp* app = plugApp();
    Camera* camera = app != nullptr ? app->sceneManager().sceneCamera() : nullptr;
    if (camera == nullptr || inData == nullptr) return;
    camera->motionTransforms().freeStorage();
    // Shutter and phase as parts of a frame, as the render command takes them: in degrees four passes of a
    // half-open shutter would spread over 135 frames.
    const double shutter = shutterFrames(inData->shutterAngle);
    const double phase = shutterFrames(inData->shutterPhase);
    const int scenePasses = app->trackManager().motionBlurPasses();
    if (!useCompCamera_ || !(shutter > 0.0) || scenePasses <= 1) return;
    camera->motionTransforms().append(camera->transform());
    // One place a pass of the render about to run, which takes the scene's pass count (the renderer's own
    // settings still hold the last frame's).
    for (int k = 1; k < scenePasses; ++k) {
        importCompCameraAndLights(true, false,
                                  sampleTime(k, scenePasses, shutter, phase, inData->timeStep, inData->currentTime));
        camera->motionTransforms().append(camera->transform());
    }
    // The frame's first pass looks from the frame's own time.
    importCompCameraAndLights(true, false, -1);
}

std::unique_ptr<ImageBuffer> KinemoraPlug::renderFrame(bool) {
    const hostsdk::HostCallData* inData = commandContext().inData;
    OrvalisApp* app = plugApp();
    if (app == nullptr || inData == nullptr || inData->timeStep <= 0) return nullptr;
    useCompCamera_ = checkboxValue(effectparam::kUseCompCamera);
    useCompLights_ = checkboxValue(effectparam::kUseCompLights);
    // Where contexts cannot share textures, what an earlier context made is no use to the next: every frame
    // starts without the textures, the render context and the shared contexts.
    VellSceneRenderer& renderer = app->sceneManager().sceneRenderer();
    if (!RenderContextGL::roadFlags().shareFlag) {
        if (TextureCacheGL* textures = textureCache()) textures->releaseGLTextures();
        renderer.releaseRenderContext();
        releaseSharedGLContexts();
    }
    applyBatchNumber(sliderValue(effectparam::kBatchNumber));
    setCompositesOnOriginal(checkboxValue(effectparam::kCompositeOnOriginal));
    // The picture carries the shadows it receives, which the composite over the input layer darkens it by.
    renderer.outputSettings().shadowPlane = true;
    VellTrackManager& tracks = app->trackManager();
    const double frame = static_cast<double>(inData->currentTime) / static_cast<double>(inData->timeStep);
    tracks.setCurrentTime(tracks.frameStart() + frame, false, 0, true);

    // Every host picture of the last frame goes; the GL names stay for the next pictures.
    VellSceneManager& scenes = app->sceneManager();
    TextureCacheGL* cache = textureCache();
    if (cache != nullptr) cache->externalClear({.numberedOnly = false, .forgetGL = false, .all = true});
    const bool withBackground = checkboxValue(effectparam::kLoadEditorBackground);
    std::vector<LayerMapEntry> maps;
    bindLayerMaps(maps, withBackground);
    std::vector<bool> loaded;
    fetchLayerMapImages(maps, loaded, withBackground ? 0 : -1, false);
    if (withBackground && !loaded.empty() && loaded.front())
        scenes.setBackgroundImage(maps.front().imageName.c_str(), nullptr, false);
    else
        scenes.setBackgroundImage(nullptr, nullptr, false);

    scenes.clearActiveLayerMaps();
    // The composition's camera and lights replace the scene's as they stand at this frame.
    if (useCompCamera_ || useCompLights_) importCompCameraAndLights(useCompCamera_, useCompLights_, -1);
    recordCompCameraMotion();
    const bool software = scenes.sceneRenderer().outputSettings().renderMethod == ViewDisplayState::kRenderSoftware;
    std::unique_ptr<ImageBuffer> picture = OrvalisPlug::renderFrame(software);
    if (SceneX* scene = scenes.currentScene()) scene->purgeUnused(1, true);
    // The background's picture is the frame's own; the maps' stay until the next frame replaces them.
    if (cache != nullptr) cache->externalClear({.numberedOnly = false, .forgetGL = false, .all = false});
    return picture;
}
