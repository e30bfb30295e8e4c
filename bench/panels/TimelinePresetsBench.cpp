// The timeline's preset menus against the track manager's own preset work, in randomly ordered pairs on one core:
//   BM_MenuApplyVsLoadTrackPreset   a preset chosen from Object Animations up to its first played frame against
//                                   the track manager's loadTrackPreset of the same file onto the emptied track
//   BM_RebuildMenusVsListPresets    rebuildPresetMenus over 1,000 presets against listPresets of that folder
// Aims: 1.3 and 1.5. "ratio" is the median of the per-pair ratios, ours over the peer's.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/PresetPaths.h"
#include "animation/VellTrackManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/animation/TimelinePanelHost.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kCategory[] = "Object Animations";
constexpr int kObjects = 200;
constexpr int kSegments = 5;

// The user's documents in a folder of the run's own; questions answer themselves unseen.
void benchHome() {
    static const bool made = [] {
        std::string pattern = benchscratch::path("timeline-home-XXXXXX");
        if (benchscratch::folder().empty() || mkdtemp(pattern.data()) == nullptr) std::abort();
        setenv("HOME", pattern.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        ovSetAlertsSuppressed(true);
        registerMemberKinds();
        return true;
    }();
    (void)made;
}

// A timeline panel on its own track manager, whose scene holds a track of 200 objects through five segments
// saved as the preset "Big".
struct TimelineWithPreset {
    ovWindow owner{ovRect(0, 0, 1000, 400), nullptr, "bench", {.popup = true}};
    // Before the panel, so that the panel's rows, which name the scene's members, go before the scene does.
    SceneX scene{"bench"};
    std::unique_ptr<VellAnimTimelinePanel> panel;
    AnimTrack* track = nullptr;
    TimelineWithPreset() {
        benchHome();
        new CameraX(&scene, "Cam");
        owner.create();
        panel = std::make_unique<VellAnimTimelinePanel>(ovRect(0, 0, 975, 300), &owner, "Animation Timeline");
        panel->create();
        VellTrackManager& m = panel->trackManager();
        m.attachScene(&scene);
        m.setFrameEnd(1000);
        track = new AnimTrack(&scene, "Title", AnimTrack::kObjectTrack);
        DynArray<SceneMember*> objects;
        for (int i = 0; i < kObjects; ++i)
            objects.append(ObjectP::createNullObject(&scene, ("L" + std::to_string(i)).c_str(), 0));
        track->setTrackNode(objects[0]);
        track->setAssociatedObjects(objects);
        for (int s = 0; s < kSegments; ++s)
            track->insertSegment(objects, {}, s % 2 == 0 ? AnimTrack::kPoseSegment : AnimTrack::kTransitionSegment,
                                 s * 20, s * 20 + 19);
        track->setSelected(true);
        if (m.saveTrackPreset("Big", kCategory) != 0) std::abort();
        panel->build();
    }
};

void BM_MenuApplyVsLoadTrackPreset(benchmark::State& state) {
    TimelineWithPreset t;
    VellTrackManager& m = t.panel->trackManager();
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                t.panel->sendCommand(VellAnimTimelinePanel::kObjectPresets, VellAnimTimelinePanel::kApplyPresetBase,
                                     ovEvent::kOther);
                t.panel->playbackTick();
                if (t.track->segmentCount() != kSegments) state.SkipWithError("the preset was not applied");
            });
        },
        [&] {
            t.panel->stopPlayback();
            m.clearTrackAnimation(0);
            t.track->setSelected(true);
            m.storeCurrentFrame(0);
            return pairedtiming::secondsOf([&] {
                if (m.loadTrackPreset("Big", kCategory, nullptr) != 0) state.SkipWithError("the preset did not load");
            });
        },
        1);
}

void BM_RebuildMenusVsListPresets(benchmark::State& state) {
    TimelineWithPreset t;
    const PresetPathResult folder = presetCategoryFolder(kCategory, true);
    for (int i = 0; i < 1000; ++i)
        if (FILE* file = std::fopen((folder.path + "/Preset " + std::to_string(i)).c_str(), "w")) std::fclose(file);
    std::vector<std::string> names, paths;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { t.panel->rebuildPresetMenus(); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                t.panel->trackManager().listPresets(kCategory, &names, &paths);
                if (names.size() < 1000) state.SkipWithError("the listing missed presets");
            });
        },
        1);
}

} // namespace

BENCHMARK(BM_MenuApplyVsLoadTrackPreset)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RebuildMenusVsListPresets)->Unit(benchmark::kMillisecond)->Iterations(20);
