// KinemoraPlug: the embedded application's set-up window opened over the effect's layer.
#include "plugin/effect/KinemoraPlug.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/BusyCursor.h"
#include "platform/hostsdk/HostSuites.h"
#include "plugin/effect/CompCamera.h"
#include "plugin/effect/EffectAlerts.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/LayerMaps.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/TextureCacheGL.h"
#include "render/raster/RenderPoll.h"
#include "shading/Camera.h"

#include <cmath>

namespace {

// The longest layer the window's clock follows: a host's time values may describe any length, and the
// application's frame range must stay something its panels can show.
constexpr double kMostEditorFrames = 100000.0;
constexpr const char* kLayerTooLong = "The effect's layer is too long for the set-up window (100,000 frames at most).";

// The GL resources the application holds go before its window opens and after it closes: the window makes
// contexts of its own, which share nothing with the render contexts.
void releaseGLResources(OrvalisApp& app) {
    if (auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed())) cache->releaseGLTextures();
    app.sceneManager().sceneRenderer().releaseRenderContext();
    releaseSharedGLContexts();
    setRenderPollCallback(nullptr, nullptr);
}

// The effect layer's end in frames: in point and duration, each rounded to frames, and one frame more. Worked in
// 64 bits and doubles, so the host's values cannot overflow it; NaN when the layer's timing cannot be read.
double layerEndFrames(const hostsdk::HostCallData& inData, double framesPerSecond) {
    const auto& comp = acquireSuite<hostsdk::CompositionSuiteV1>(&inData, hostsdk::kCompositionSuite,
                                                                 hostsdk::kCompositionSuiteVersion);
    int64_t inPoint = 0, duration = 0;
    uint32_t scale = 0;
    if (comp.effectLayerTiming == nullptr ||
        comp.effectLayerTiming(inData.effectRef, &inPoint, &duration, &scale) != 0 || scale == 0)
        return std::nan("");
    const double inFrames = static_cast<double>(inPoint) / scale * framesPerSecond + 0.5;
    const double durationFrames = static_cast<double>(duration) / scale * framesPerSecond + 0.5;
    return inFrames + durationFrames;
}

} // namespace

int KinemoraPlug::publishActiveLayerMaps() {
    OrvalisApp* app = plugApp();
    if (app == nullptr) return 0;
    std::vector<LayerMapEntry> maps;
    bindLayerMaps(maps, false);
    VellSceneManager& scenes = app->sceneManager();
    scenes.clearActiveLayerMaps();
    for (int number : collectActiveLayerMaps(commandContext().inData, maps)) scenes.addActiveLayerMap(number);
    return 0;
}

int KinemoraPlug::openEditor() {
    OrvalisApp* app = plugApp();
    const hostsdk::HostCallData* inData = commandContext().inData;
    if (app == nullptr || inData == nullptr) return 0;
    BusyCursor busy(true, false);
    busy.step();
    releaseGLResources(*app);
    publishActiveLayerMaps();

    // A zero time step is no time at all: the window opens at frame 0 of 30 frames a second, as the interface
    // update does.
    const HostFrameClock clock = hostFrameClock(*inData);
    const double end = layerEndFrames(*inData, clock.framesPerSecond);
    if (!(end >= 0.0 && end <= kMostEditorFrames)) {
        restoreArrowCursor();
        if (std::isnan(end)) return hostsdk::kErrBadCallbackParam;
        showEffectAlert(kLayerTooLong);
        return hostsdk::kErrInternalStructDamaged;
    }
    SceneX* scene = app->sceneManager().currentScene();
    setProfileSequenceFrameCount(scene, static_cast<int>(end));
    setProfileSequenceFrame(scene, static_cast<int>(clock.frame));
    VellTrackManager& tracks = app->trackManager();
    tracks.setFrameEnd(static_cast<int>(tracks.frameStart() + end));
    const double current = tracks.frameStart() + clock.frame;
    if (current < tracks.visibleFrameStart() || current > tracks.visibleFrameEnd()) {
        // The visible range keeps its length and moves to begin at the current frame.
        const int length = tracks.visibleFrameEnd() - tracks.visibleFrameStart();
        tracks.setVisibleFrameStart(static_cast<int>(current));
        tracks.setVisibleFrameEnd(static_cast<int>(length + current));
    }
    tracks.setFramesPerSecond(clock.framesPerSecond);
    tracks.setCurrentTime(current, false, 0, true);

    swapInFlatSequenceData();
    ViewDisplayState& display = app->sceneManager().sceneRenderer().outputSettings();
    const auto shading = display.shadingMode;
    tracks.clearCompCameraSamples();
    useCompCamera_ = checkboxValue(effectparam::kUseCompCamera);
    useCompLights_ = checkboxValue(effectparam::kUseCompLights);
    // With the composition's camera the window's clock moves the scene camera along the host camera's path,
    // recorded frame by frame.
    int cameraError = 0;
    if (useCompCamera_)
        if (Camera* camera = app->sceneManager().sceneCamera())
            cameraError = recordCompCamera(*inData, *camera, tracks);
    // The window's camera track is the composition's while its camera drives the scene's, the scene's own
    // otherwise.
    if (AnimTrack* cameraTrack = tracks.cameraTrack())
        cameraTrack->setMode(useCompCamera_ ? AnimTrack::kModeHostDriven : AnimTrack::kModeOwnAnimation);
    // The window shows the user's own camera and lights, unless the composition's camera is to be seen there.
    if (!useCompCamera_) restoreHeldCamera();
    restoreHeldLights();
    if (editorObserver_) editorObserver_(*this);
    // A render engine has nobody to work the window, whose loop would then never end.
    if (!effectLibraryState().isRenderEngine) app->runSetupWindow();
    if (!useCompCamera_) saveHeldCamera();
    saveHeldLights();
    tracks.clearCompCameraSamples();
    tracks.setCompCameraCounters(0, 0);
    display.shadingMode = shading;
    releaseGLResources(*app);
    restoreSequenceData();

    applyBatchNumber(sliderValue(effectparam::kBatchNumber));
    // The host renders the effect again for what the window changed.
    if (hostsdk::HostParamDef* background = paramEntry(effectparam::kLoadEditorBackground))
        background->changeFlags = hostsdk::kParamChangedValue;
    restoreArrowCursor();
    return cameraError;
}
