// The project the Animation Controls session edits, written as the program writes projects:
//   make_anim_controls_project <out.ova> [--camera | --warp]
// A new scene with two objects, each on an object track of its own: "Title" with two poses of 30 frames and the
// transition between them, and "Moon" with one pose over the same frames; with --camera also a camera track with
// two poses and a transition of its own over the same frames, and the title's second pose moved away from the
// view; with --warp the title is five tall blocks standing in a row, like the letters of a word, so that spreading,
// moving and warping them shows in the view, its first pose moving them one letter along, and a warp track under it
// holds two poses and their transition.
// Nothing is selected, so the session picks the segment itself.
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/DefaultScene.h"
#include "document/VellSceneManager.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovFilePicker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The moon stands aside, so that a click in the middle of the view picks the title.
constexpr double kMoonX = 250.0;
constexpr double kTravel = 150.0;
// The blocks of the warp fixture's title.
constexpr int kLetters = 5;
constexpr double kLetterWidth = 8.0;
// Each block of its own height, so that shuffling them shows.
constexpr double kLetterHeights[kLetters] = {40.0, 28.0, 36.0, 24.0, 32.0};
constexpr double kLetterPitch = 12.0;

struct Span {
    bool transition;
    int first, last;
};

// A sphere of the name at x on a new object track, its segments laid out as the timeline places them.
bool trackWith(VellTrackManager& tracks, SceneX* scene, const char* name, double x, std::initializer_list<Span> spans,
               bool blocks = false) {
    DynArray<SceneMember*> members;
    if (blocks) {
        for (int letter = 0; letter < kLetters; ++letter) {
            const std::string letterName = std::string(name) + "." + std::to_string(letter + 1);
            ObjectP* block =
                ObjectP::createCubeObject(scene, letterName.c_str(), kLetterWidth, kLetterHeights[letter], 10);
            block->transform().setTranslate(Vector3(x + (letter - kLetters / 2) * kLetterPitch, 0, 0));
            members.append(block);
        }
    } else {
        ObjectP* sphere = ObjectP::createSphereObject(scene, name, 10);
        sphere->transform().setTranslate(Vector3(x, 0, 0));
        members.append(sphere);
    }
    AnimTrack* track = tracks.addTrack(name, members, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
    const int row = tracks.trackCount() - 1;
    if (track == nullptr || tracks.track(row) != track) return false;
    for (bool transitions : {false, true})
        for (const Span& span : spans)
            if (span.transition == transitions &&
                tracks.insertSegment(row, span.transition, span.first, span.last, nullptr, false, false, nullptr) != 0)
                return false;
    return true;
}

// The title's second pose moves it away from the view, straight down the line of sight: its transition then has a
// path that an arch bends into view while the title stays where a click picks it.
void moveTitleAway(VellTrackManager& tracks) {
    for (int row = 0; row < tracks.trackCount(); ++row) {
        AnimTrack* track = tracks.track(row);
        if (track->trackType() != AnimTrack::kObjectTrack || track->segmentCount() != 3) continue;
        auto* pose = static_cast<AnimPose*>(track->segment(2));
        pose->settings().moveDistance = kTravel;
        pose->setModified(true);
        return;
    }
}

// A camera track over the title's frames: two poses and the transition between them.
bool cameraTrack(VellTrackManager& tracks) {
    AnimTrack* track = tracks.addTrack("Camera", {}, AnimTrack::kCameraTrack, VellTrackManager::NewTrack{});
    int row = 0;
    while (row < tracks.trackCount() && tracks.track(row) != track) ++row;
    if (track == nullptr || row == tracks.trackCount()) return false;
    return tracks.insertSegment(row, false, 0, 29, nullptr, false, false, nullptr) == 0 &&
           tracks.insertSegment(row, false, 60, 89, nullptr, false, false, nullptr) == 0 &&
           tracks.insertSegment(row, true, 30, 59, nullptr, false, false, nullptr) == 0;
}

// A warp track right under the title's track, its poses over the title's with the transition between them.
bool warpTrack(VellTrackManager& tracks) {
    VellTrackManager::NewTrack underTitle;
    underTitle.insertAfter = 0;
    AnimTrack* track = tracks.addTrack("Warp Track.1", {}, AnimTrack::kWarpTrack, underTitle);
    if (track == nullptr || tracks.trackCount() < 2 || tracks.track(1) != track) return false;
    if (tracks.insertSegment(1, false, 0, 29, nullptr, false, false, nullptr) != 0 ||
        tracks.insertSegment(1, false, 60, 89, nullptr, false, false, nullptr) != 0 ||
        tracks.insertSegment(1, true, 30, 59, nullptr, false, false, nullptr) != 0)
        return false;
    for (AnimTrackSegment* segment : track->segments())
        if (!segment->isTransition()) segment->setWarpInstance(WarpInstance());
    // The title's first pose moves the blocks one letter along, so that a new move direction shows.
    auto* first = static_cast<AnimPose*>(tracks.track(0)->segment(0));
    first->settings().moveDistance = kLetterPitch;
    first->setModified(true);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool withCamera = argc == 3 && std::strcmp(argv[2], "--camera") == 0;
    const bool withWarp = argc == 3 && std::strcmp(argv[2], "--warp") == 0;
    if (argc != 2 && !withCamera && !withWarp) {
        std::fprintf(stderr, "usage: %s <out.ova> [--camera | --warp]\n", argv[0]);
        return 2;
    }
    setenv("KINEMORA_DISPLAY", "headless", 1);
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false)) return 1;
    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    app.sceneManager().setCurrentScene(scene.get());
    VellTrackManager& tracks = app.trackManager();
    if (!trackWith(tracks, scene.get(), "Title", 0.0, {{false, 0, 29}, {false, 60, 89}, {true, 30, 59}}, withWarp) ||
        !trackWith(tracks, scene.get(), "Moon", kMoonX, {{false, 0, 89}})) {
        std::fprintf(stderr, "%s: the tracks could not be made\n", argv[0]);
        return 1;
    }
    if (withWarp && !warpTrack(tracks)) {
        std::fprintf(stderr, "%s: the warp track could not be made\n", argv[0]);
        return 1;
    }
    if (withCamera) moveTitleAway(tracks);
    if (withCamera && !cameraTrack(tracks)) {
        std::fprintf(stderr, "%s: the camera track could not be made\n", argv[0]);
        return 1;
    }
    tracks.clearTimelineSelection();
    tracks.reevaluateTracks();
    ovFileSpec out;
    out.setFromPath(argv[1]);
    const int saved = app.sceneManager().saveProject(out, false, false);
    app.sceneManager().setCurrentScene(nullptr);
    if (saved != 0) {
        std::fprintf(stderr, "%s: %s was not written\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
