// KinemoraPlug: what a change of a parameter does, and the clock kept at the host's time.
#include "plugin/effect/KinemoraPlug.h"

#include "animation/VellTrackManager.h"
#include "app/OnlineDocumentation.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/VellSceneManager.h"
#include "extrude/ProfileSequenceClock.h"

#include <algorithm>
#include <cmath>

namespace {

// Carries a change in the effect's parameters over to the embedded application and sets the
// application's clock by the host's time. hostFrameClock turns host time into frames, and
// updateParamsUI hands the result to the profile sequences and the track manager. userChangedParam
// routes one control's change to the editor, the held camera or lights, or applyBatchNumber, which
// renderFrame calls too. Without an application, the batch and clock updates do nothing.
constexpr double kFallbackFramesPerSecond = 30.0;
// The folder of the effect's pages on the documentation site.
constexpr const char* kDocumentationFolder = "Kinemora_Effect";

} // namespace

HostFrameClock hostFrameClock(const hostsdk::HostCallData& inData) {
    HostFrameClock clock;
    // A zero step cannot be divided by, so frame and duration keep the struct's defaults.
    if (inData.timeStep == 0) {
        clock.framesPerSecond = kFallbackFramesPerSecond;
        return clock;
    }
    const double step = static_cast<double>(inData.timeStep);
    // With currentTime 3003, timeStep 1001 and timeScale 30000 this is frame 3 at about 29.97
    // frames a second.
    clock.frame = static_cast<double>(inData.currentTime) / step;
    clock.framesPerSecond = static_cast<double>(inData.timeScale) / step;
    clock.duration = static_cast<double>(inData.totalTime) / step;
    return clock;
}

bool KinemoraPlug::applyBatchNumber(double sliderValue) {
    OrvalisApp* app = plugApp();
    // NaN must be turned away here: clamp would let it through, and casting it to int is
    // undefined.
    if (app == nullptr || std::isnan(sliderValue)) return false;
    const int batch = static_cast<int>(std::clamp(sliderValue, effectparam::kBatchMin, effectparam::kBatchMax));
    TextVariableRows& rows = app->sceneManager().textVariables();
    // An unchanged number returns false and spares the text blocks a rebuild.
    if (rows.batchNumber() == batch) return false;
    rows.setBatchNumber(batch);
    if (VellObjectManager* objects = app->objectManager()) objects->rebuildChangedTextBlocks();
    return true;
}

int KinemoraPlug::userChangedParam(int index) {
    if (index == effectparam::kOnlineDocumentation) {
        const OrvalisApp* app = plugApp();
        const std::string site = app != nullptr && app->prefs() != nullptr ? app->prefs()->settings().onlineDocsUrl
                                                                           : PrefsSettings().onlineDocsUrl;
        openOnlineDocumentation(onlineDocumentationAddress(site, kDocumentationFolder));
        return 0;
    }
    if (OrvalisPlug::userChangedParam(index) != 0) return -1;
    switch (index) {
    case effectparam::kClickToEdit: openEditor(); break;
    case effectparam::kUseCompCamera:
        // Switched on, the user's camera is kept before the composition's takes its place; off, it comes back.
        if (checkboxValue(effectparam::kUseCompCamera))
            saveHeldCamera();
        else
            restoreHeldCamera();
        break;
    case effectparam::kUseCompLights:
        if (checkboxValue(effectparam::kUseCompLights))
            saveHeldLights();
        else
            restoreHeldLights();
        break;
    case effectparam::kBatchNumber: applyBatchNumber(sliderValue(effectparam::kBatchNumber)); break;
    default: break;
    }
    return 0;
}

int KinemoraPlug::updateParamsUI() {
    OrvalisApp* app = plugApp();
    const hostsdk::HostCallData* inData = commandContext().inData;
    if (app == nullptr || inData == nullptr) return 0;
    // The two flags are read again only when the application differs from the one remembered;
    // renderFrame reads them for every frame.
    if (compFlagsReadFor_ != app) {
        compFlagsReadFor_ = app;
        useCompCamera_ = checkboxValue(effectparam::kUseCompCamera);
        useCompLights_ = checkboxValue(effectparam::kUseCompLights);
    }
    const HostFrameClock clock = hostFrameClock(*inData);
    SceneX* scene = app->sceneManager().currentScene();
    // The profile sequences take whole frames, so a duration of 149.5 becomes 149; the track
    // manager below gets the fraction as well.
    setProfileSequenceFrameCount(scene, static_cast<int>(clock.duration));
    setProfileSequenceFrame(scene, static_cast<int>(clock.frame));
    VellTrackManager& tracks = app->trackManager();
    tracks.setFramesPerSecond(clock.framesPerSecond);
    // Host frame 0 falls on the first track frame: with frameStart 1, host frame 3 is track frame
    // 4. renderFrame uses the same mapping, so change both together.
    tracks.setCurrentTime(tracks.frameStart() + clock.frame, false, 0, true);
    return 0;
}
