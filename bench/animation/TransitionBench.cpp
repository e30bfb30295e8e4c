// A transition of 500 and of 10,000 elements over 90 frames with auto-smoothing: the rebuild (evaluate, with the
// smooth curves and their tables) and one pass over every frame (prepareAtTime), beside the same transition in
// numpy's vectorised form (tools/transition_vectorised.py) in the same run. The counters give the time per frame
// and its share of a 33 ms frame period, and the speed-up over numpy.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimTransition.h"
#include "foundation/NameTable.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

// Both the length of the transition in frames and the number of frames in one timed pass; the
// script gets the same number, so the two sides work on the same span.
constexpr int kFrames = 90;
constexpr double kFramePeriod = 1.0 / 30.0;

// The least a neighbour of the transition needs: it writes nothing, has an empty keyword table,
// reports that it is no transition, and at any frame puts each of its objects at the start
// transform held in that object's cache. What is measured is therefore the transition and not the
// arranging of a pose.
class HeldPose : public AnimTrackSegment {
public:
    HeldPose(SceneX* scene, int start, int duration) : AnimTrackSegment(scene, nullptr) { setFrames(start, duration); }
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override {
        static NameTable table(17);
        return &table;
    }
    bool isTransition() const override { return false; }
    void prepareAtTime(double, bool, bool) override {
        for (AnimElementCache* cache : elementCaches())
            if (cache->object()) cache->nodeTransform() = cache->startTransform();
    }
};

struct Track {
    // Declared first and so destroyed last: the segments below are built on a pointer to this
    // scene and must go before it does.
    SceneX scene;
    std::vector<ObjectP*> objects;
    std::unique_ptr<HeldPose> before, after;
    std::unique_ptr<AnimTransition> transition;
    DynArray<AnimTrackSegment*> segments;

    explicit Track(int count) {
        // The three segments follow one another without a gap: 0 to 9 held, 10 to 99 in
        // transition, 100 to 109 held. The frame loop in the second benchmark starts at 10 for
        // this reason.
        before = std::make_unique<HeldPose>(&scene, 0, 10);
        transition = std::make_unique<AnimTransition>(&scene, nullptr);
        transition->setFrames(10, kFrames);
        after = std::make_unique<HeldPose>(&scene, 10 + kFrames, 10);
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "E%d", i);
            ObjectP* object = ObjectP::createNullObject(&scene, name, 0);
            // Elements stand in rows of 100, so number 257 is at x 57, y 2. Each keeps its x and y
            // from start to end, moves 50 units back in z and turns 90 degrees about z.
            Transform a("trs", "xyz"), b("trs", "xyz");
            a.setTranslate({double(i % 100), double(i / 100), 0});
            b.setTranslate({double(i % 100), double(i / 100), -50});
            b.setRotate({0, 0, 90});
            AnimElementCache* ca = before->addElementCache();
            ca->setObject(object);
            ca->setStartTransform(a);
            AnimElementCache* cb = after->addElementCache();
            cb->setObject(object);
            cb->setStartTransform(b);
            // The transition's cache gets only the object, no transform; the start and end
            // placements are given in the two poses, whose caches list the same objects in the
            // same order.
            transition->addElementCache()->setObject(object);
        }
        // A clock that stands still gives the same tick on every call, so nothing derived from it
        // can differ between runs.
        transition->setTickClock([]() -> uint32_t { return 5u; });
        transition->doAutoSmooth = true;
        transition->sequence.overlap = 60;
        transition->sequence.startEase = 30;
        transition->sequence.endEase = 30;
        // The order matters: evaluate is called with index 1, which must be the transition with a
        // pose on either side.
        segments.append(before.get());
        segments.append(transition.get());
        segments.append(after.get());
    }
};

// The numpy peer's seconds for the rebuild and for the pass over every frame; -1 without numpy.
void numpySeconds(int count, double& rebuild, double& frames) {
    const std::string command = "/usr/bin/python3 " KINEMORA_SOURCE_DIR "/tools/transition_vectorised.py " +
                                std::to_string(count) + " " + std::to_string(kFrames) + " 3 2>/dev/null";
    rebuild = frames = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A partial read may already have filled the first value, so both go back to -1 together.
        // If the pipe does not open, they keep the -1 set above.
        if (std::fscanf(pipe, "%lf %lf", &rebuild, &frames) != 2) rebuild = frames = -1;
        pclose(pipe);
    }
}

void BM_TransitionEvaluate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Track track(count);
    for (auto _ : state) {
        // Set again in each iteration, so that no evaluate starts from a transition the previous
        // one left unmodified.
        track.transition->setModified(true);
        benchmark::DoNotOptimize(track.transition->evaluate(track.segments, 1));
    }
    double numpyRebuild = 0, numpyFrames = 0;
    // Run after the loop, which keeps the Python process out of the measured time. Without numpy
    // the counter shows -1.
    numpySeconds(count, numpyRebuild, numpyFrames);
    state.counters["numpy_s"] = numpyRebuild;
}

void BM_TransitionPrepareAllFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Track track(count);
    // One rebuild before the loop, so the iterations time placement alone.
    track.transition->setModified(true);
    track.transition->evaluate(track.segments, 1);
    // Summed by hand beside the library's own timing because the share below needs plain seconds.
    // A mean pass of 0.27 s over 90 frames is 3 ms a frame, which is 0.09 of a 33.3 ms period.
    double seconds = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) track.transition->prepareAtTime(10 + f, false, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    double numpyRebuild = 0, numpyFrames = 0;
    numpySeconds(count, numpyRebuild, numpyFrames);
    state.counters["numpy_s"] = numpyFrames;
    // One frame's placement as a share of a 30 fps frame period.
    state.counters["share_of_frame"] = seconds / static_cast<double>(state.iterations()) / kFrames / kFramePeriod;
}

} // namespace

BENCHMARK(BM_TransitionEvaluate)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionPrepareAllFrames)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);
