// The Animation Timeline panel in the application: three seconds of playback of a title of 200 objects on one
// track, ticked from an installed clock every 33 ms, beside setCurrentTime over the same frames alone; and a
// frame-rate change from the menu on 20 tracks (one undo step, the segments rescaled, the range and fields
// shown again) beside scaleSegmentFrames alone.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "document/UndoSteps.h"
#include "panels/VellAnimTimelinePanel.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a live application with one scene and its timeline panel, then times panel commands
// against direct calls on the same track manager. TimelineScene does the setup in its constructor,
// so both benchmarks start with rows already filled and shown. Playback reads time from a counter
// that the benchmark advances by hand, so no tick waits on a real clock. In both benchmarks the
// two timed sides work on the same tracks, so each side finds the state the other left.
constexpr int kTitleObjects = 200;
constexpr int kTracks = 20;
constexpr uint32_t kTickMs = 33;
// Whole ticks only: 3000 / 33 gives 90, which covers 2970 ms.
constexpr int kPlaybackTicks = 3000 / kTickMs;
constexpr int kTimelineKind = 2;

uint32_t benchTicks = 0;
uint32_t benchTickSource() {
    return benchTicks;
}

struct TimelineScene {
    explicit TimelineScene(int tracks, int objectsPerTrack) {
        registerMemberKinds();
        // Set before the application initializes, so that code reading the variable from then on
        // gets the scratch folder and not the user's own.
        setenv("XDG_DATA_HOME", benchscratch::path("timeline-playback").c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        panel = dynamic_cast<VellAnimTimelinePanel*>(app.frameManager()->findPanel(kTimelineKind));
        panel->build();
        VellTrackManager& m = app.trackManager();
        m.setFrameStart(0);
        m.setFrameEnd(90);
        for (int t = 0; t < tracks; ++t) {
            DynArray<SceneMember*> members;
            for (int i = 0; i < objectsPerTrack; ++i)
                members.append(ObjectP::createSphereObject(
                    scene.get(), ("Glyph " + std::to_string(t) + "." + std::to_string(i)).c_str(), 12));
            AnimTrack* track = m.addTrack(("Line " + std::to_string(t)).c_str(), members, AnimTrack::kObjectTrack,
                                          VellTrackManager::NewTrack{});
            // addTrack returns a pointer but insertSegment takes a row, so the row is searched
            // for; the loop ends only because the new track is in the manager.
            int row = 0;
            while (m.track(row) != track) ++row;
            m.insertSegment(row, false, 0, 29, nullptr, false, false, nullptr);
            m.insertSegment(row, false, 60, 89, nullptr, false, false, nullptr);
            // The transition goes in last, filling frames 30 to 59 between the two poses already
            // there.
            m.insertSegment(row, true, 30, 59, nullptr, false, false, nullptr);
        }
        // The panel was built before any track existed, so it has to take up the new rows here.
        panel->refresh(true);
    }
    // The panels go and the manager lets go of the scene while the scene is still alive; the
    // members are destroyed only after this body.
    ~TimelineScene() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }

    OrvalisApp app;
    // Declared after app, so the scene is freed before the application is.
    std::unique_ptr<SceneX> scene;
    VellAnimTimelinePanel* panel = nullptr;
};

void BM_PlaybackTickVsSetCurrentTime(benchmark::State& state) {
    TimelineScene fixture(1, kTitleObjects);
    ovSetTickSource(benchTickSource);
    VellTrackManager& m = fixture.app.trackManager();
    pairedtiming::runPaired(
        state,
        [&] {
            fixture.panel->setTime(0, false);
            fixture.panel->sendCommand(VellAnimTimelinePanel::kPlayWhole, 0, ovEvent::kOther);
            const double seconds = pairedtiming::secondsOf([&] {
                for (int i = 0; i < kPlaybackTicks; ++i) {
                    // The clock moves before the tick, so each tick finds 33 ms gone by; the
                    // counter is never set back between runs.
                    benchTicks += kTickMs;
                    fixture.panel->playbackTick();
                }
            });
            fixture.panel->stopPlayback();
            return seconds;
        },
        [&] {
            m.setCurrentTime(0, true, 0, true);
            return pairedtiming::secondsOf([&] {
                // Turns elapsed milliseconds into frames at 30 per second: i = 1 gives 990 / 1000
                // = 0, i = 2 gives 1, and i = 90 gives 89.
                for (int i = 1; i <= kPlaybackTicks; ++i) m.setCurrentTime(i * kTickMs * 30 / 1000, false, 0, true);
            });
        },
        9);
    // Takes the benchmark's clock out again before the fixture is torn down.
    ovSetTickSource(nullptr);
}
// A fixed count keeps the library from calling the function again with larger counts, which would
// rebuild the fixture each time.
BENCHMARK(BM_PlaybackTickVsSetCurrentTime)->Iterations(1);

void BM_FrameRateChangeVsScaleSegmentFrames(benchmark::State& state) {
    TimelineScene fixture(kTracks, 2);
    VellTrackManager& m = fixture.app.trackManager();
    bool slow = false;
    pairedtiming::runPaired(
        state,
        [&] {
            // Flipped on each call, so the menu asks for 24 first and then alternates, never
            // choosing the same rate twice running.
            slow = !slow;
            const int item = slow ? VellAnimTimelinePanel::kRate24 : VellAnimTimelinePanel::kRate30;
            return pairedtiming::secondsOf(
                [&] { fixture.panel->sendCommand(VellAnimTimelinePanel::kFrameRate, item, ovEvent::kOther); });
        },
        [&] {
            // Picks the ratio of a switch away from the current rate: 24 / 30 = 0.8, or 30 / 24 =
            // 1.25.
            const double ratio = m.framesPerSecond() == 30.0 ? 0.8 : 1.25;
            return pairedtiming::secondsOf([&] { m.scaleSegmentFrames(ratio); });
        },
        9);
}
BENCHMARK(BM_FrameRateChangeVsScaleSegmentFrames)->Iterations(1);

} // namespace
