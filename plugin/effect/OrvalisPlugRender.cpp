// OrvalisPlug: one frame of the embedded scene rendered at the host's frame size.
#include "plugin/effect/OrvalisPlug.h"

#include "app/OrvalisApp.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/RenderCommand.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <stdexcept>

void OrvalisPlug::prepareRenderSettings(bool software, int width, int height, double pixelAspect, bool lowQuality,
                                        double shutter, double phase, ViewDisplayState& out) {
    VellSceneManager& scenes = app_->sceneManager();
    VellSceneRenderer& renderer = scenes.sceneRenderer();
    ViewDisplayState& own = renderer.outputSettings();
    const bool blur = !lowQuality && shutter > 0.0;
    const bool openGLMethod = lowQuality || !software;
    const int passes = app_->trackManager().motionBlurPasses();
    own.quality.motionBlurPasses = passes > 0 ? passes : 1;
    own.quality.motionBlurShutter = 0.0;
    own.quality.motionBlurOffset = 0.0;
    Camera* camera = scenes.sceneCamera();
    const char* cameraName = camera != nullptr ? camera->name() : "";
    own.setRenderMethod(openGLMethod ? ViewDisplayState::kRenderOpenGL : ViewDisplayState::kRenderSoftware);
    out = own;
    out.camera.name.assignCString(cameraName);
    renderer.prepareOutputState(out, width, height, pixelAspect);
    out.frameWidth = width;
    out.frameHeight = height;
    out.quality.motionBlurShutter = 0.0;
    out.quality.motionBlurOffset = 0.0;
    if (blur) {
        out.quality.motionBlurShutter = shutter;
        out.quality.motionBlurOffset = phase;
        out.quality.motionBlurPasses = own.quality.motionBlurPasses;
    }
    // The picture keeps its transparency: the host's layer below shows through, not the project's background.
    out.ignoreAlphaMask = false;
    out.showBackgroundPicture = false;
    out.backgroundPictureReady = false;
}

std::unique_ptr<ImageBuffer> OrvalisPlug::renderFrame(bool software) {
    const hostsdk::HostCallData* inData = context_.inData;
    if (!app_ || inData == nullptr) return nullptr;
    SceneX* scene = app_->sceneManager().currentScene();
    if (scene == nullptr) return nullptr;
    const bool lowQuality = inData->quality == 0;
    ViewDisplayState& settings = app_->sceneManager().sceneRenderer().outputSettings();
    int width = static_cast<int>(settings.frameWidth);
    int height = static_cast<int>(settings.frameHeight);
    if (isSmartRender()) {
        width = static_cast<int>(width * downsampleX_);
        height = static_cast<int>(height * downsampleY_);
    }
    const double pixelAspect = settings.pixelAspect;
    double shutter = 0.0, phase = 0.0;
    if (rendersOwnMotionBlur()) {
        // The renderer's shutter and offset are parts of a frame, the host's degrees of one.
        shutter = shutterFrames(inData->shutterAngle);
        phase = shutterFrames(inData->shutterPhase);
    }
    ViewDisplayState state;
    prepareRenderSettings(software, width, height, pixelAspect, lowQuality, shutter, phase, state);
    // The entry point un-premultiplies the picture itself, and a host has its own busy cursor.
    state.unpremultiplyResult = false;
    state.showBusyCursor = false;
    // The host's progress callback, installed by the render command, is the render's poll: no window of ours
    // is pumped inside a host.
    state.pollDuringRender = false;
    try {
        return app_->sceneManager().sceneRenderer().renderFrame(*scene, state);
    } catch (...) {
        throw std::runtime_error("the renderer yielded no picture");
    }
}

void OrvalisPlug::adoptProjectRenderSettings() {
    VellSceneManager& scenes = app_->sceneManager();
    applyProjectRenderSettings(scenes.renderSettings(), projectTiming(scenes), scenes.sceneRenderer());
}
