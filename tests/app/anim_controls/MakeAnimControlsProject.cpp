// The project the Animation Controls session edits, written as the program writes projects:
//   make_anim_controls_project <title.ova> <out.ova>
// The title project is opened as the program opens a project named on its command line; its title track is
// given two poses of 30 frames with the transition between them, and a sphere "Moon" joins the scene on an
// object track of its own with one pose over the same frames. Nothing is selected, so the session picks the pose.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovFilePicker.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <title.ova> <out.ova>\n", argv[0]);
        return 2;
    }
    setenv("KINEMORA_DISPLAY", "headless", 1);
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false) || !app.openCommandLineFile(argv[1])) {
        std::fprintf(stderr, "%s: %s could not be opened\n", argv[0], argv[1]);
        return 1;
    }
    SceneX* scene = app.sceneManager().currentScene();
    VellTrackManager& tracks = app.trackManager();
    AnimTrack* title = tracks.trackControlByName("Holder");
    if (scene == nullptr || title == nullptr || title->segmentCount() != 3) {
        std::fprintf(stderr, "%s: %s has no title track of a pose, a transition and a pose\n", argv[0], argv[1]);
        return 1;
    }
    // The second pose held no frames: it follows the transition for 30.
    title->segment(2)->setFrames(60, 30);
    DynArray<SceneMember*> moon;
    moon.append(ObjectP::createSphereObject(scene, "Moon", 10));
    AnimTrack* other = tracks.addTrack("Moon Track", moon, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
    const int row = tracks.trackCount() - 1;
    if (other == nullptr || tracks.track(row) != other ||
        tracks.insertSegment(row, false, 0, 89, nullptr, false, false, nullptr) != 0) {
        std::fprintf(stderr, "%s: the second object track could not be made\n", argv[0]);
        return 1;
    }
    tracks.clearTimelineSelection();
    tracks.reevaluateTracks();
    ovFileSpec out;
    out.setFromPath(argv[2]);
    if (app.sceneManager().saveProject(out, false, false) != 0) {
        std::fprintf(stderr, "%s: %s was not written\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
