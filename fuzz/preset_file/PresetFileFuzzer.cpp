// Feeds arbitrary bytes to the animation preset loaders as a user's preset file: a track preset laid onto an
// empty track of three objects, evaluated at a few frames and saved, then that saved preset loaded onto a fresh
// track and saved again, and once more: the second and third files must lay out the same segments over the same
// frames. (Element states may still move between elements of a degenerate preset, one that scales an element to
// nothing, as its laying-on carries them element by element.) The same bytes go to the four segment preset
// loaders on a selected pose and transition.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "fuzz/FuzzScratchFolder.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/PresetPaths.h"
#include "animation/VellTrackManager.h"
#include "document/MemberKinds.h"
#include "fuzz/MemoryFile.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovAlert.h"

namespace {

constexpr char kTracks[] = "Fuzz Tracks";
constexpr const char* kSegmentCategories[] = {"Pose Presets", "Pose Action Presets", "Transition Presets",
                                              "Path Action Presets"};

std::string readAll(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
        std::fclose(file);
    }
    return text;
}

// A scene with a camera, a timing block and an empty object track over three objects, the only track.
struct Destination {
    SceneX scene{"fuzz"};
    VellTrackManager manager;
    AnimTrack* track;
    Destination() {
        new CameraX(&scene, "Cam");
        manager.attachScene(&scene);
        manager.setFrameEnd(2000);
        track = new AnimTrack(&scene, "Target", AnimTrack::kObjectTrack);
        DynArray<SceneMember*> objects;
        for (const char* name : {"Node", "E1", "E2"}) objects.append(ObjectP::createNullObject(&scene, name, 0));
        track->setTrackNode(objects[0]);
        track->setAssociatedObjects(objects);
        manager.setCurrentTime(12.0, true);
    }
};

// The lines that lay out the segments: their blocks and their frames.
std::string segmentLayout(const std::string& text) {
    std::string layout;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.rfind(" begin Anim", 0) == 0 || line.rfind("  frameStart ", 0) == 0 ||
            line.rfind("  frameEnd ", 0) == 0)
            layout += line + "\n";
        at = end + 1;
    }
    return layout;
}

// Loads the preset at the path onto a fresh destination, plays a few frames and saves it under the name;
// answers the saved file's text (empty when nothing was saved).
std::string loadAndSave(const std::string& path, const char* name) {
    Destination d;
    d.manager.loadTrackPreset(nullptr, nullptr, path.c_str());
    for (double frame : {0.0, 12.0, 20.5, 40.0, 400.0}) d.manager.setCurrentTime(frame, true);
    if (d.manager.saveTrackPreset(name, kTracks) != 0) return std::string();
    return readAll(presetFilePath(kTracks, name).path);
}

void loadSegmentPresets() {
    Destination d;
    DynArray<SceneMember*> objects;
    d.track->collectObjects(objects, -1.0, true);
    d.track->insertSegment(objects, {}, AnimTrack::kPoseSegment, 0, 9);
    d.track->insertSegment(objects, {}, AnimTrack::kTransitionSegment, 10, 19);
    d.track->insertSegment(objects, {}, AnimTrack::kPoseSegment, 20, 29);
    for (AnimTrackSegment* segment : d.track->segments()) segment->setSelected(true);
    d.manager.loadPosePreset(d.track, "Input");
    d.manager.loadPoseActionPreset(d.track, "Input");
    d.track->segment(0)->setSelected(false);
    d.manager.loadTransitionPreset(d.track, "Input");
    d.manager.loadPathActionPreset(d.track, "Input");
    for (double frame : {0.0, 15.0, 25.0}) d.manager.setCurrentTime(frame, true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    // The presets live in a documents folder private to the run; questions answer themselves unseen.
    static const std::string home = makeFuzzScratchFolder("presets");
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    ovSetAlertsSuppressed(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    static MemoryFile input("preset-input");
    // Every category names the input through a link at a preset's place, so nothing of it touches the disk.
    static const std::string inputPath = [] {
        for (const char* category : kSegmentCategories) {
            const PresetPathResult folder = presetCategoryFolder(category, true);
            if (!folder.ok() || symlink(input.path(), (folder.path + "/Input").c_str()) != 0) std::abort();
        }
        const PresetPathResult folder = presetCategoryFolder(kTracks, true);
        if (!folder.ok() || symlink(input.path(), (folder.path + "/Input").c_str()) != 0) std::abort();
        return folder.path + "/Input";
    }();
    input.assign(data, size);

    loadSegmentPresets();
    const std::string first = loadAndSave(inputPath, "First");
    if (first.empty()) return 0;
    const std::string second = loadAndSave(presetFilePath(kTracks, "First").path, "Second");
    const std::string third = loadAndSave(presetFilePath(kTracks, "Second").path, "Third");
    if (segmentLayout(second) != segmentLayout(third)) {
        std::fprintf(stderr, "a saved track preset did not load back as saved\n");
        std::abort();
    }
    return 0;
}
