// The set-up window's recording of the composition camera over a 10,000-frame layer beside the 10,000 host
// camera queries alone (the effect-to-composition time, the active camera, its matrix and its zoom), measured
// in pairs in one run (PairedTiming.h); aim: ratio at most 1.2.
#include "../support/PairedTiming.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/CompCamera.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/KinemoraPlug.h"
#include "plugin/effect/SequenceData.h"
#include "testhost/TestHost.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets the composition's length, the camera's key range, the track range and the direct loop's
// count together; the ratio means something just while both timed sides cover the same number of
// frames.
constexpr int kFrames = 10000;
const std::string kTitleProject = std::string(KINEMORA_SOURCE_DIR) + "/tests/data/plugin/title_640x480.ova";

Composition cameraComposition() {
    Composition comp;
    comp.duration = kFrames;
    CompositionLayer layer;
    layer.name = "Title";
    layer.effect = "kinemora";
    layer.project = kTitleProject;
    layer.length = kFrames - 1; // the window's frame end: 0.5 + 9,999.5 frames
    layer.params[2] = 1.0;      // Use Comp Camera
    comp.layers.push_back(layer);
    CompositionLayer camera;
    camera.name = "Camera 1";
    camera.kind = "camera";
    // One matrix key and one zoom key every 100 frames, 100 of each, the last at frame 9,900.
    // There the camera's x is 320 + 99 = 419 and its zoom 600 + 495 = 1095, so the values differ
    // from key to key.
    for (int frame = 0; frame < kFrames; frame += 100) {
        CompositionLayer::MatrixKey key;
        const double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 320.0 + frame * 0.01, 240, -800, 1};
        key.frame = frame;
        std::memcpy(key.m, matrix, sizeof matrix);
        camera.matrices.push_back(key);
        CompositionLayer::Keyframe zoom;
        zoom.frame = frame;
        zoom.value = {600.0 + frame * 0.05};
        // Index 11 has to match the stream number the direct loop passes to streamValue, or that
        // loop would not read these keys.
        camera.keys[11].push_back(zoom);
    }
    comp.layers.push_back(camera);
    return comp;
}

void BM_CameraRecordingBesideTheHostQueries(benchmark::State& state) {
    auto host = std::make_unique<TestHost>(effectMain, cameraComposition());
    host->setRenderEngine(true);
    std::string error;
    // The order matters: || stops at the first failure, so the sequence data is not asked for
    // until globalSetup has returned 0, and the parameters are set up last.
    if (host->globalSetup() != 0 || host->resetupFrom(host->handedOverSequenceData(error)) != 0 ||
        host->paramsSetup() != 0) {
        state.SkipWithError("the title project could not be opened");
        return;
    }
    const std::vector<unsigned char> live = host->handles().bytesOf(host->sequenceData());
    // The handle's bytes are read as a live record when their size fits one; the address in it
    // then finds the plug in the registry. A different size, no registered plug or a plug of
    // another type all end as null, caught by the camera check below.
    auto* plug =
        live.size() == kLiveRecordSize
            ? dynamic_cast<KinemoraPlug*>(LivePlugRegistry::instance().find(liveRecordAddress(live.data())).plug)
            : nullptr;
    Camera* camera = plug != nullptr ? plug->plugApp()->sceneManager().sceneCamera() : nullptr;
    if (camera == nullptr) {
        state.SkipWithError("no plug or no scene camera");
        return;
    }
    VellTrackManager& tracks = plug->plugApp()->trackManager();
    // recordCompCamera receives no frame count, just the tracks, so the range is set here from
    // kFrames instead of being left as the project has it.
    tracks.setFrameEnd(tracks.frameStart() + kFrames);
    const hostsdk::HostCallData& inData = host->callData();
    // Acquired once, outside the timed code, so the direct loop pays for the queries and not for
    // finding the suite.
    const auto& comp = acquireSuite<hostsdk::CompositionSuiteV1>(&inData, hostsdk::kCompositionSuite,
                                                                 hostsdk::kCompositionSuiteVersion);
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                // Drops the samples of the previous pair so that each pass records afresh; the
                // clearing counts towards the recording's time.
                tracks.clearCompCameraSamples();
                benchmark::DoNotOptimize(recordCompCamera(inData, *camera, tracks));
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                for (int i = 0; i < kFrames; ++i) {
                    int64_t compTime = 0;
                    int32_t layer = -1;
                    double matrix[16], zoom[4];
                    // Each query feeds the next: the composition time selects the active camera,
                    // and both are needed for its matrix and zoom.
                    comp.effectToCompTime(inData.effectRef, inData.timeStep * i, &compTime);
                    comp.activeCamera(inData.effectRef, compTime, &layer);
                    comp.layerToWorld(inData.effectRef, layer, compTime, matrix);
                    comp.streamValue(inData.effectRef, layer, 11, compTime, 1, zoom);
                    benchmark::DoNotOptimize(matrix);
                    benchmark::DoNotOptimize(zoom);
                }
            });
        },
        5);
    tracks.clearCompCameraSamples();
    host->journal().clear();
    // Taken down in the reverse order of the set-up, the sequence before the global state; plug,
    // camera and tracks belong to the sequence's plug and are not used after this.
    host->sequenceSetdown();
    host->globalSetdown();
}
// A single iteration, since runPaired is given its own number of pairs, 5.
BENCHMARK(BM_CameraRecordingBesideTheHostQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
