// Animation presets against their peers in the same run, in randomly ordered pairs on one core:
//   BM_TrackPresetSaveVsTrackWrite   saving a track preset of 5,000 element caches (five segments over 1,000
//                                    objects) against writing the same track's block in a scene file
//   BM_TrackPresetLoadVsTrackRead    loading that preset onto an empty track (reading and laying it on) against
//                                    reading the same track inside a scene text
//   BM_ListPresetsVsLs               listing a category of 1,000 presets against `ls` of the same folder
// Aim: saving and loading within 1.5 times the scene's own write and read. "ratio" is the median of the per-pair
// ratios, ours over the peer's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/PresetPaths.h"
#include "animation/VellTrackManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "foundation/AFileIO.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovAlert.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kSegments = 5;
constexpr char kCategory[] = "Bench Tracks";

// The user's documents in a folder of the run's own; questions answer themselves unseen.
const std::string& benchHome() {
    static const std::string home = [] {
        std::string pattern = benchscratch::path("home-XXXXXX");
        if (benchscratch::folder().empty() || mkdtemp(pattern.data()) == nullptr) std::abort();
        setenv("HOME", pattern.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        ovSetAlertsSuppressed(true);
        registerMemberKinds();
        return pattern;
    }();
    return home;
}

// A scene whose track "Source" animates 1,000 objects through five segments, and whose track "Target" animates
// the same objects with no segments yet.
struct PresetScene {
    SceneX scene{"bench"};
    VellTrackManager manager;
    AnimTrack* source = new AnimTrack(&scene, "Source", AnimTrack::kObjectTrack);
    AnimTrack* target = new AnimTrack(&scene, "Target", AnimTrack::kObjectTrack);
    PresetScene() {
        benchHome();
        new CameraX(&scene, "Cam");
        manager.attachScene(&scene);
        manager.setFrameEnd(5000);
        DynArray<SceneMember*> objects;
        for (int i = 0; i < kObjects; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "L%d", i);
            ObjectP* object = ObjectP::createNullObject(&scene, name, 0);
            object->transform().setTranslate(Vector3(i % 50 * 10.0, i / 50 * 20.0, 0.0));
            objects.append(object);
        }
        for (AnimTrack* track : {source, target}) {
            track->setTrackNode(objects[0]);
            track->setAssociatedObjects(objects);
        }
        for (int s = 0; s < kSegments; ++s)
            source->insertSegment(objects, {}, s % 2 == 0 ? AnimTrack::kPoseSegment : AnimTrack::kTransitionSegment,
                                  s * 20, s * 20 + 19);
        select(source);
    }
    void select(AnimTrack* chosen) {
        source->setSelected(chosen == source);
        target->setSelected(chosen == target);
    }
};

std::string temporaryPath(const char* name) {
    return benchHome() + "/" + name;
}

// The track's block written as a scene file writes it.
void writeTrackBlock(AnimTrack* track, const std::string& path) {
    AFileIO io(track->scene(), false);
    if (io.openOutput(path.c_str()) != 0) std::abort();
    track->writeBlock(&io);
    io.closeOutput();
}

void BM_TrackPresetSaveVsTrackWrite(benchmark::State& state) {
    PresetScene s;
    const std::string scenePath = temporaryPath("track-in-scene");
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                if (s.manager.saveTrackPreset("Big", kCategory) != 0) state.SkipWithError("the preset was not saved");
            });
        },
        [&] { return pairedtiming::secondsOf([&] { writeTrackBlock(s.source, scenePath); }); }, 1);
}

void BM_TrackPresetLoadVsTrackRead(benchmark::State& state) {
    PresetScene s;
    if (s.manager.saveTrackPreset("Big", kCategory) != 0) state.SkipWithError("the preset was not saved");
    const std::string scenePath = temporaryPath("track-scene.txt");
    {
        AFileIO io(&s.scene, false);
        if (io.openOutput(scenePath.c_str()) != 0) std::abort();
        s.scene.markInUse(1);
        s.scene.writeBody(&io);
        io.closeOutput();
    }
    s.select(s.target);
    pairedtiming::runPaired(
        state,
        [&] {
            // The track empties again outside the timing.
            while (s.target->segmentCount() > 0) s.target->deleteSegment(0);
            return pairedtiming::secondsOf([&] {
                if (s.manager.loadTrackPreset("Big", kCategory, nullptr) != 0 || s.target->segmentCount() != kSegments)
                    state.SkipWithError("the preset did not load");
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                SceneX copy;
                AFileIO io(&copy, false);
                if (io.openInput(scenePath.c_str()) != 0 || SceneTextReader::read(&copy, &io) != 0)
                    state.SkipWithError("the scene did not read");
            });
        },
        1);
}

void BM_ListPresetsVsLs(benchmark::State& state) {
    PresetScene s;
    const PresetPathResult folder = presetCategoryFolder("Many", true);
    for (int i = 0; i < 1000; ++i) {
        const std::string path = folder.path + "/Preset " + std::to_string(i);
        if (FILE* file = std::fopen(path.c_str(), "w")) std::fclose(file);
    }
    const std::string ls = "ls '" + folder.path + "' > /dev/null";
    std::vector<std::string> names, paths;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                s.manager.listPresets("Many", &names, &paths);
                if (names.size() != 1000) state.SkipWithError("the listing missed presets");
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                if (std::system(ls.c_str()) != 0) state.SkipWithError("ls failed");
            });
        },
        1);
}

} // namespace

BENCHMARK(BM_TrackPresetSaveVsTrackWrite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TrackPresetLoadVsTrackRead)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ListPresetsVsLs)->Unit(benchmark::kMillisecond)->Iterations(20);
