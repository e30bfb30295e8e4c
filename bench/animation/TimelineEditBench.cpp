// Edit latency of the track manager (a pose inserted and deleted, an edge drag step, a rescale from 30 to 25
// frames a second and back) on a scene of 20 tracks animating 500 letters, beside writing the same scene to text
// in the same run, the cost of one save. "ratio" is the edit over the save; "reevaluate_track_ms" what re-evaluating
// the edited track alone costs. Aim: every edit below the cost of one save and below 100 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "foundation/AFileIO.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTracks = 20;
constexpr int kLettersPerTrack = 25;

struct EditedScene {
    std::unique_ptr<SceneX> scene;
    VellTrackManager manager;
    std::string path = benchscratch::path("timeline-edit.txt");

    EditedScene() {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("letters");
        manager.attachScene(scene.get());
        for (int t = 0; t < kTracks; ++t) {
            DynArray<SceneMember*> letters;
            for (int i = 0; i < kLettersPerTrack; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "L%d_%d", t, i);
                ObjectP* letter = ObjectP::createNullObject(scene.get(), name, 0);
                letter->transform().setTranslate(Vector3(i * 20.0, t * 40.0, 0.0));
                letters.append(letter);
            }
            char name[32];
            std::snprintf(name, sizeof name, "Line %d", t);
            manager.addTrack(name, letters, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
            manager.insertPose(t, 0, 29, -1, false);
            manager.insertPose(t, 90, 119, -1, false);
            manager.insertPose(t, 180, 209, -1, false);
            manager.insertTransition(t, 30, 89, manager.track(t)->segment(0));
            manager.insertTransition(t, 120, 179, manager.track(t)->segment(2));
        }
        manager.reevaluateTracks();
    }
    void save() {
        AFileIO io(scene.get(), false);
        io.openOutput(path.c_str());
        scene->markInUse(1);
        scene->writeBody(&io);
        io.closeOutput();
    }
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times the edit (which must leave the scene as it found it, or be undone by `undo` untimed), one save and one
// re-evaluation of the edited track per round.
template <class Edit, class Undo>
void runEdit(benchmark::State& state, Edit edit, Undo undo) {
    static EditedScene scene;
    Clock::duration editing{}, saving{}, reevaluating{};
    for (auto _ : state) {
        Clock::time_point at = Clock::now();
        edit(scene);
        editing += Clock::now() - at;
        undo(scene);
        at = Clock::now();
        scene.save();
        saving += Clock::now() - at;
        at = Clock::now();
        scene.manager.reevaluateTracks(7);
        reevaluating += Clock::now() - at;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["edit_ms"] = seconds(editing) / n * 1e3;
    state.counters["save_ms"] = seconds(saving) / n * 1e3;
    state.counters["ratio"] = seconds(editing) / seconds(saving);
    // What a full re-evaluation of the edited track costs beside the edit: the edits arrange only the segments
    // they touch, a rescale every segment of every track.
    state.counters["reevaluate_track_ms"] = seconds(reevaluating) / n * 1e3;
}

void BM_InsertPoseVsSave(benchmark::State& state) {
    runEdit(
        state, [](EditedScene& s) { s.manager.insertPose(7, 50, 59, -1, false); },
        [](EditedScene& s) {
            s.manager.track(7)->segment(2)->setSelected(true);
            s.manager.deleteSelectedSegments(false);
        });
}

void BM_DeletePoseVsSave(benchmark::State& state) {
    runEdit(
        state,
        [](EditedScene& s) {
            s.manager.track(7)->segment(2)->setSelected(true);
            s.manager.deleteSelectedSegments(false);
        },
        [](EditedScene& s) { s.manager.insertPose(7, 90, 119, -1, false); });
}

void BM_DragStepVsSave(benchmark::State& state) {
    VellTrackManager::EdgeDrag drag;
    drag.attached = true;
    drag.push = true;
    runEdit(
        state,
        [drag](EditedScene& s) mutable {
            drag.target.frame = 31;
            s.manager.moveSegmentEnd(s.manager.track(7)->segment(0), drag);
        },
        [drag](EditedScene& s) mutable {
            drag.target.frame = 30;
            s.manager.moveSegmentEnd(s.manager.track(7)->segment(0), drag);
        });
}

void BM_RescaleVsSave(benchmark::State& state) {
    runEdit(
        state, [](EditedScene& s) { s.manager.scaleSegmentFrames(25.0 / 30.0); },
        [](EditedScene& s) { s.manager.scaleSegmentFrames(30.0 / 25.0); });
}

} // namespace

BENCHMARK(BM_InsertPoseVsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletePoseVsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepVsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescaleVsSave)->Unit(benchmark::kMillisecond);
