// Track presets: a whole track, or its selected segments, kept with the scene's camera and timing, and laid
// onto the selected track from the current frame.
#include "animation/AnimGlobals.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/PresetPaths.h"
#include "animation/PresetStreams.h"
#include "animation/QuotedLine.h"
#include "animation/VellTrackManager.h"
#include "foundation/AFileIO.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovAlert.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char kSelectSingleTrack[] = "\rPlease select a single track first.";
constexpr char kTrackOrSelected[] = "\rSave the entire track or just the selected segments?";
constexpr char kNoSelectedSegments[] = "\rThere are no selected segments.";
constexpr char kIncompatible[] =
    "The animation information in this file is incompatible with this version of the software.";
constexpr int kAnswerSelected = 2;
constexpr int kAnswerCancel = 3;
constexpr int kAlertFailed = 0;

bool anySegmentSelected(const AnimTrack& track) {
    for (const AnimTrackSegment* segment : track.segments())
        if (segment->isSelected()) return true;
    return false;
}

Camera* firstCamera(SceneX* scene) {
    DAGNode* node = scene && scene->cameraCount() > 0 ? scene->cameraAt(0) : nullptr;
    return node && node->memberKind() == kMemberCamera ? static_cast<Camera*>(node) : nullptr;
}

// Lines 1 to 9 of a track preset: version, lens, camera, timing, the track's name and its chosen segments.
int writeTrackPreset(AFileIO& io, Camera& camera, CommandEnabler& timing, AnimTrack& track, bool selectedOnly) {
    int failed = 0;
    failed |= io.writeFormattedLine("animVersion \"%d.%d\"\n", AnimTrackSegment::kCurrentVersionMajor,
                                    AnimTrackSegment::kCurrentVersionMinor) < 0;
    failed |= writeQuotedLine(&io, "lensType", camera.lensType()) < 0;
    failed |= writePresetBody(io, camera) != 0;
    failed |= writePresetEndLine(io, camera) < 0;
    failed |= writePresetBody(io, timing) != 0;
    failed |= writePresetEndLine(io, timing) < 0;
    failed |= writeQuotedLine(&io, "name", track.name()) < 0;
    for (AnimTrackSegment* segment : track.segments())
        if (!selectedOnly || segment->isSelected()) failed |= segment->writeBlock(&io) != 0;
    failed |= writePresetEndLine(io, track) < 0;
    return failed ? -1 : 0;
}

constexpr double kNewestPresetVersion = 5.0;

// The head every track preset starts with: an animation version this program reads and the lens line.
bool readPresetHead(AFileIO& io) {
    char token[CommandIO::tokenSize];
    if (io.readToken(token, 16) != 0 || std::strcmp(token, "animVersion") != 0) return false;
    if (io.readToken(token, sizeof token) != 0) return false;
    char* end = nullptr;
    const double version = std::strtod(token, &end);
    // Presets are written at 5.0; a newer head may carry tracks this program cannot lay out, so it is refused
    // although a segment inside a scene may be newer.
    if (end == token || !(version <= kNewestPresetVersion)) return false;
    if (io.readToken(token, sizeof token) != 0 || std::strcmp(token, "lensType") != 0) return false;
    return io.readToken(token, sizeof token) == 0;
}

// The temporary scene a track preset is read into: its camera, its timing block (the scene's own when the scene
// makes one) and an object track.
struct PresetScene {
    SceneX scene{"presetScene"};
    CameraX* camera = new CameraX(&scene, "cam");
    std::unique_ptr<AnimGlobals> ownTiming;
    AnimGlobals* timing = dynamic_cast<AnimGlobals*>(scene.timing());
    AnimTrack* track = new AnimTrack(&scene, "track", AnimTrack::kObjectTrack);
    PresetScene() {
        if (timing == nullptr) {
            ownTiming = std::make_unique<AnimGlobals>(&scene, "aGlobals");
            timing = ownTiming.get();
        }
    }
};

// Restores the comp-camera lock at every exit of a load.
class CompCameraUnlock {
public:
    explicit CompCameraUnlock(VellTrackManager& manager) : manager_(manager), was_(manager.compCameraLocked()) {
        manager_.setCompCameraLocked(false);
    }
    ~CompCameraUnlock() { manager_.setCompCameraLocked(was_); }
    CompCameraUnlock(const CompCameraUnlock&) = delete;
    CompCameraUnlock& operator=(const CompCameraUnlock&) = delete;

private:
    VellTrackManager& manager_;
    bool was_;
};

} // namespace

int VellTrackManager::saveTrackPreset(const char* name, const char* category) {
    AnimTrack* track = firstSelectedTrack(true);
    if (!track) {
        ovMessageBox(kSelectSingleTrack, nullptr);
        return -1;
    }
    // A name that cannot be a preset is refused before the user is asked anything.
    const PresetPathResult where = presetFilePath(category, name);
    if (!where.ok()) {
        showPresetMessage(where.refusal);
        return -1;
    }
    const int answer = ovAlert(nullptr, kTrackOrSelected, "Track", "Selected", "Cancel", 0, nullptr);
    if (answer == kAnswerCancel || answer == kAlertFailed) return -1;
    const bool selectedOnly = answer == kAnswerSelected;
    if (selectedOnly && !anySegmentSelected(*track)) {
        ovMessageBox(kNoSelectedSegments, nullptr);
        return -1;
    }
    presetCategoryFolder(category, true);
    SceneX* scene = currentScene();
    // A scene without a camera or timing block keeps the defaults a new scene would have.
    PresetScene defaults;
    Camera* camera = firstCamera(scene);
    if (!camera) camera = defaults.camera;
    CommandEnabler* timing = scene && scene->timing() ? static_cast<CommandEnabler*>(scene->timing()) : defaults.timing;
    AFileIO io(track, true);
    if (io.openOutput(where.path.c_str()) != 0) {
        showPresetMessage(presetNotSaved(where.path));
        return -1;
    }
    if (writeTrackPreset(io, *camera, *timing, *track, selectedOnly) != 0) {
        io.discardOutput();
        showPresetMessage(presetNotSaved(where.path));
        return -1;
    }
    if (io.closeOutput() != 0) {
        showPresetMessage(presetNotSaved(where.path));
        return -1;
    }
    if (presetMenusChanged_) presetMenusChanged_();
    return 0;
}

int VellTrackManager::loadTrackPreset(const char* name, const char* category, const char* fullPath,
                                      const TrackPresetLoad& how) {
    CompCameraUnlock unlock(*this);
    SceneX* scene = currentScene();
    Camera* sceneCam = firstCamera(scene);
    const float nearClip = sceneCam ? static_cast<float>(sceneCam->nearClip()) : 0.0f;
    const float farClip = sceneCam ? static_cast<float>(sceneCam->farClip()) : 0.0f;
    if (!firstSelectedTrack(true)) {
        ovMessageBox(kSelectSingleTrack, nullptr);
        return -1;
    }
    const PresetPathResult where = fullPath ? checkedPresetPath(fullPath) : presetFilePath(category, name);
    if (!where.ok()) {
        showPresetMessage(where.refusal);
        return -1;
    }
    auto preset = std::make_unique<PresetScene>();
    AFileIO io(preset->camera, true);
    if (openPresetInput(io, where.path) != 0) return -1;
    const int base = io.depth();
    io.pushObject(preset->track);
    io.pushObject(preset->timing);
    io.pushObject(preset->camera);
    if (!readPresetHead(io)) {
        ovMessageBox(kIncompatible, nullptr);
        return -1;
    }
    const int result = readPresetCommands(io, base);
    if (result != 0) return result;
    // The reader has told the user that the file was cut short.
    if (how.wholeFileOnly && io.endedInsideBlock(base)) return -1;
    if (how.beforeApply) how.beforeApply();
    if (sceneCam) {
        sceneCam->copyCameraSettings(preset->camera);
        sceneCam->setClip(nearClip, farClip);
    }
    applyTrackPreset(preset->track);
    preset.reset();
    reevaluateTracks();
    return 0;
}
