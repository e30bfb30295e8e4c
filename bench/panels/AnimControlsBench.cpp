// The Animation Controls panel on a pose of a track of 500 elements: the refresh a selection change runs beside
// the model query it rests on (the current segment and a copy of the pose's parameter blocks); and a typed Start
// (the field, the track manager's edge move, the evaluation and the preview's refresh) beside the track manager's
// edit and the time change alone.
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimTrack.h"
#include "animation/AnimVis.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "bench/support/PairedTiming.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kElements = 500;
constexpr int kAnimationControls = 3;

// An application with its panels on a scene whose one object track animates 500 spheres through two poses and
// the transition between them; the first pose is current.
struct PoseScene {
    PoseScene() {
        registerMemberKinds();
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        DynArray<SceneMember*> spheres;
        for (int i = 0; i < kElements; ++i)
            spheres.append(ObjectP::createSphereObject(scene.get(), ("Glyph " + std::to_string(i)).c_str(), 6));
        track = tracks().addTrack("Title", spheres, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
        row = tracks().trackCount() - 1;
        tracks().insertSegment(row, false, 10, 39, nullptr, false, false, nullptr);
        tracks().insertSegment(row, false, 70, 99, nullptr, false, false, nullptr);
        tracks().insertSegment(row, true, 40, 69, nullptr, false, false, nullptr);
        tracks().setDisplayAsFrames(true);
        pose = track->segment(0);
        tracks().selectSegmentControl(pose, true, false);
        panel = dynamic_cast<VellAnimControlPanel*>(app.frameManager()->findPanel(kAnimationControls));
        panel->selectionChanged(0);
    }
    ~PoseScene() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }
    VellTrackManager& tracks() { return app.trackManager(); }

    // What the refresh reads of the model: the current segment and its parameter blocks.
    double queryModel() {
        auto* current = static_cast<AnimPose*>(tracks().currentSegmentControl());
        AnimPoseSettings settings = current->settings();
        AnimPathAction action;
        action.copyFrom(current->action(), current->tickClock());
        AnimVis vis = current->vis();
        return settings.spread + action.startTime + vis.startTime + current->frameStart();
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    AnimTrack* track = nullptr;
    AnimTrackSegment* pose = nullptr;
    int row = -1;
    VellAnimControlPanel* panel = nullptr;
};

void BM_SelectionChangedVsModelQuery(benchmark::State& state) {
    PoseScene fixture;
    double sink = 0;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { fixture.panel->selectionChanged(0); }); },
        [&] { return pairedtiming::secondsOf([&] { sink += fixture.queryModel(); }); }, 9);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SelectionChangedVsModelQuery)->Iterations(1);

void BM_TypedStartVsTrackManagerEdit(benchmark::State& state) {
    PoseScene fixture;
    int start = 10;
    pairedtiming::runPaired(
        state,
        [&] {
            start = start == 10 ? 11 : 10;
            const std::string typed = std::to_string(start);
            return pairedtiming::secondsOf([&] { fixture.panel->typeTime(false, typed.c_str()); });
        },
        [&] {
            start = start == 10 ? 11 : 10;
            return pairedtiming::secondsOf([&] {
                VellTrackManager::EdgeDrag typed;
                typed.target.frame = start;
                fixture.tracks().moveSegmentStart(fixture.pose, typed);
                fixture.tracks().reevaluateTracks(fixture.row);
                fixture.tracks().setCurrentTime(fixture.tracks().currentFrame(), true);
            });
        },
        9);
}
BENCHMARK(BM_TypedStartVsTrackManagerEdit)->Iterations(1);

} // namespace
