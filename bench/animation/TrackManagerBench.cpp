// The track manager's time change per frame for a title of 500 letters with one warp track, and of 5,000
// letters, each held in a pose, carried by a bowed transition and held in the title's layout (frames 0..89),
// beside the numpy reference evaluating the same frames into world matrices (tools/title_track_vectorised.py,
// timed by the script itself and reported here in the same run). Aim: 500 letters within a third of a 33 ms
// frame period and at least ten times faster than numpy.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "document/MemberKinds.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

struct LetterTrack {
    std::unique_ptr<SceneX> scene;
    VellTrackManager manager;

    LetterTrack(int n, bool withWarp) {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("letters");
        ObjectP* node = ObjectP::createNullObject(scene.get(), "Title", 0);
        DynArray<SceneMember*> letters;
        for (int i = 0; i < n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "L%d", i);
            ObjectP* letter = ObjectP::createNullObject(scene.get(), name, 0);
            letter->setParentByName("Title");
            letters.append(letter);
        }
        manager.attachScene(scene.get());
        manager.setFrameEnd(89);
        auto* track = new AnimTrack(scene.get(), "Title_AnimTrack", AnimTrack::kObjectTrack);
        track->setTrackNode(node);
        track->setAssociatedObjects(letters);
        auto placeAll = [&](double z, double turn) {
            for (int i = 0; i < n; ++i) {
                auto* letter = static_cast<DAGNode*>(letters[i]);
                letter->transform().setTranslate(Vector3(i % 100 * 20.0, i / 100 * 40.0, z));
                letter->transform().setRotate(Vector3(0, turn, 0));
            }
        };
        placeAll(1500.0, 90.0);
        track->insertSegment(letters, {}, AnimTrack::kPoseSegment, 0, 19);
        placeAll(0.0, 0.0);
        track->insertSegment(letters, {}, AnimTrack::kPoseSegment, 60, 89);
        auto* transition = static_cast<AnimTransition*>(
            track->segment(track->insertSegment(letters, {}, AnimTrack::kTransitionSegment, 20, 59)));
        transition->setTickClock([]() -> uint32_t { return 4242u; });
        transition->sequence.overlap = 60.0;
        transition->sequence.startEase = transition->sequence.endEase = 50.0;
        transition->path.bowAmount = 40.0;
        track->updateSegments(-1);
        if (withWarp) {
            auto* warp = new AnimTrack(scene.get(), "Warp_AnimTrack", AnimTrack::kWarpTrack);
            warp->setTrackNode(ObjectP::createNullObject(scene.get(), "Warp", 0));
            DynArray<SceneMember*> none;
            warp->insertSegment(none, {}, AnimTrack::kPoseSegment, 0, 89);
            warp->ensureWarp();
        }
    }
};

void BM_SetCurrentTime(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LetterTrack title(n, n <= 500);
    int frame = 0;
    for (auto _ : state) {
        title.manager.setCurrentTime(frame);
        frame = (frame + 1) % 90;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SetCurrentTime)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The numpy reference of the same frames: the script times its passes and prints the seconds per frame.
void BM_NumpyTitleTrack(benchmark::State& state) {
    const std::string command =
        std::string("cd " KINEMORA_SOURCE_DIR "/tools && /usr/bin/python3 title_track_vectorised.py ") +
        std::to_string(state.range(0)) + " 2>/dev/null";
    double seconds = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[128];
        if (std::fgets(line, sizeof line, pipe)) std::sscanf(line, "%lf", &seconds);
        ::pclose(pipe);
    }
    if (seconds < 0) {
        state.SkipWithError("numpy reference not available (python3-numpy)");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumpyTitleTrack)->Arg(500)->Arg(5000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
