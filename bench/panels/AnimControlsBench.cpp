// The Animation Controls panel on a pose of a track of 500 elements: the refresh a selection change runs beside
// the model query it rests on (the current segment and a copy of the pose's parameter blocks); and a typed Start
// (the field, the track manager's edge move, the evaluation and the preview's refresh) beside the track manager's
// edit and the time change alone.
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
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
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kElements = 500;
constexpr int kAnimationControls = 3;

// An application with its panels on a scene whose one object track animates 500 spheres through two poses and
// the transition between them; the first pose is current.
struct PoseScene {
    explicit PoseScene(int elements = kElements) {
        registerMemberKinds();
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        DynArray<SceneMember*> spheres;
        for (int i = 0; i < elements; ++i)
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

// What the panel adds to a pose edit: reading its controls, the settings' copy, the segment change, the time change
// and the preview's refresh, beside the same settings written into the pose and the track evaluated again.
void runPoseEdit(benchmark::State& state, PoseScene& fixture, const std::function<void(bool)>& throughPanel,
                 const std::function<void(AnimPoseSettings&, bool)>& direct) {
    bool flip = false;
    auto* pose = static_cast<AnimPose*>(fixture.pose);
    pairedtiming::runPaired(
        state,
        [&] {
            flip = !flip;
            return pairedtiming::secondsOf([&] { throughPanel(flip); });
        },
        [&] {
            flip = !flip;
            return pairedtiming::secondsOf([&] {
                direct(pose->settings(), flip);
                pose->setModified(true);
                fixture.tracks().reevaluateTracks(fixture.row);
                fixture.tracks().setCurrentTime(fixture.tracks().currentFrame(), true);
            });
        },
        9);
}

VellAnimControlPanel* benchPanel = nullptr;

void sendToPanel(int id, int value) {
    ovEvent event;
    event.commandId = id;
    event.value = value;
    benchPanel->onCommand(event);
}

void BM_SpreadDragEventVsDirectWrite(benchmark::State& state) {
    PoseScene scene;
    benchPanel = scene.panel;
    using C = PosePositioningControls;
    sendToPanel(C::kEasySpread, VellAnimControlPanel::kDragStart);
    runPoseEdit(
        state, scene,
        [](bool flip) {
            benchPanel->positioning()->slider(C::kEasySpread)->setValue(flip ? 120 : 80);
            sendToPanel(C::kEasySpread, 0);
        },
        [](AnimPoseSettings& settings, bool flip) { settings.spread = flip ? 120 : 80; });
}
BENCHMARK(BM_SpreadDragEventVsDirectWrite)->Iterations(1);

void BM_CylinderWrapChoiceVsDirectWrite(benchmark::State& state) {
    PoseScene scene;
    benchPanel = scene.panel;
    using C = PosePositioningControls;
    runPoseEdit(
        state, scene,
        [](bool flip) {
            const int type = flip ? AnimPoseSettings::Cylinder : AnimPoseSettings::CircleX;
            benchPanel->positioning()->menu(C::kDistribute)->selectItem(type);
            sendToPanel(C::kDistribute, type);
        },
        [](AnimPoseSettings& settings, bool flip) {
            settings.distributeType = flip ? AnimPoseSettings::Cylinder : AnimPoseSettings::CircleX;
            settings.distributeSize = flip ? 25 : 100;
        });
}
BENCHMARK(BM_CylinderWrapChoiceVsDirectWrite)->Iterations(1);

// One Arch drag event on a transition of 200 glyphs with the motion paths shown (the controls read, the path set,
// the segment change, the evaluation and the 3D Preview's path redraw) beside the same values set straight on the
// path, the track evaluated again and the 3D Preview drawing the paths alone.
constexpr int kGlyphs = 200;
constexpr int k3DPreview = 1;

void BM_ArchDragEventVsDirectPath(benchmark::State& state) {
    PoseScene scene(kGlyphs);
    benchPanel = scene.panel;
    auto* transition = static_cast<AnimTransition*>(scene.track->segment(1));
    scene.tracks().selectSegmentControl(transition, true, false);
    scene.tracks().setCurrentTime(55, true);
    scene.panel->selectionChanged(0);
    auto* preview = dynamic_cast<VellPanelStandIn*>(scene.app.frameManager()->findPanel(k3DPreview));
    using C = TransitionControls;
    sendToPanel(C::kArch, VellAnimControlPanel::kDragStart);
    bool flip = false;
    pairedtiming::runPaired(
        state,
        [&] {
            flip = !flip;
            return pairedtiming::secondsOf([&] {
                benchPanel->transitionControls()->slider(C::kArch)->setValue(flip ? 60 : 30);
                sendToPanel(C::kArch, 0);
            });
        },
        [&] {
            flip = !flip;
            return pairedtiming::secondsOf([&] {
                float values[12];
                transition->path.getAll(values);
                values[0] = flip ? 60.0f : 30.0f;
                transition->path.setAll(values);
                transition->setModified(true);
                scene.tracks().reevaluateTracks(scene.row);
                scene.tracks().setCurrentTime(scene.tracks().currentFrame(), true);
                if (preview != nullptr) preview->selectionChanged(1);
            });
        },
        9);
}
BENCHMARK(BM_ArchDragEventVsDirectPath)->Iterations(1);

} // namespace
