// The project the Animation Controls session edits, written as the program writes projects:
//   make_anim_controls_project <out.ova>
// A new scene with two objects, each on an object track of its own: "Title" with two poses of 30 frames and the
// transition between them, and "Moon" with one pose over the same frames. Nothing is selected, so the session
// picks the pose itself.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/DefaultScene.h"
#include "document/VellSceneManager.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovFilePicker.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The moon stands aside, so that a click in the middle of the view picks the title.
constexpr double kMoonX = 250.0;

struct Span {
    bool transition;
    int first, last;
};

// A sphere of the name at x on a new object track, its segments laid out as the timeline places them.
bool trackWith(VellTrackManager& tracks, SceneX* scene, const char* name, double x, std::initializer_list<Span> spans) {
    ObjectP* sphere = ObjectP::createSphereObject(scene, name, 10);
    sphere->transform().setTranslate(Vector3(x, 0, 0));
    DynArray<SceneMember*> members;
    members.append(sphere);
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.ova>\n", argv[0]);
        return 2;
    }
    setenv("KINEMORA_DISPLAY", "headless", 1);
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false)) return 1;
    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    app.sceneManager().setCurrentScene(scene.get());
    VellTrackManager& tracks = app.trackManager();
    if (!trackWith(tracks, scene.get(), "Title", 0.0, {{false, 0, 29}, {false, 60, 89}, {true, 30, 59}}) ||
        !trackWith(tracks, scene.get(), "Moon", kMoonX, {{false, 0, 89}})) {
        std::fprintf(stderr, "%s: the tracks could not be made\n", argv[0]);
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
