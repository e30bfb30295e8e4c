// The pose distribution and the per-frame placement of 500 and 10,000 glyph-sized elements, beside the numpy
// reference's vectorised form of the same layouts (tools/pose_distribution_reference.py --bench, timed by the
// script itself and reported here in the same run), and the edit latency of a pose of 10,000 elements after a
// change of its settings (aim: below 100 ms). Distribution must grow linearly: compare the two sizes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "animation/PoseDistribution.h"
#include "document/MemberKinds.h"
#include "foundation/Transform.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

// Elements of glyph size (widths 5 to 40, heights 5 to 60) standing in a text's rows.
struct Layout {
    std::vector<Transform> transforms;
    DynArray<DistributionElement> elements;
    explicit Layout(int n) : transforms(static_cast<size_t>(n), Transform("trs", "xyz")) {
        elements.reserve(n);
        for (int i = 0; i < n; ++i) {
            const double w = 5 + (i * 37 % 35), h = 5 + (i * 53 % 55);
            DistributionElement el;
            el.box.xmin = -w / 2, el.box.xmax = w / 2, el.box.ymin = 0, el.box.ymax = h, el.box.zmin = -1,
            el.box.zmax = 1;
            el.reference = Vector3(0, h / 2, 0);
            el.size = Vector3(w, h, 2);
            const Vector3 at(i % 100 * 20.0, i / 100 * 40.0, 0);
            el.parentBox.extendByPoint(at);
            el.parentBox.extendByPoint(at + el.size);
            transforms[static_cast<size_t>(i)].setTranslate(at);
            el.transform = &transforms[static_cast<size_t>(i)];
            elements.append(el);
        }
    }
};

void distributeBench(benchmark::State& state, const AnimPoseSettings& settings) {
    const int n = static_cast<int>(state.range(0));
    DistributionContext context;
    context.centreOfElements = []() { return Vector3(); };
    for (auto _ : state) {
        state.PauseTiming();
        Layout layout(n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(distributeElements(layout.elements, settings, context, Vector3()));
        benchmark::DoNotOptimize(layout.transforms.back().matrix());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_DistributeLine(benchmark::State& state) {
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::HorizontalLine;
    s.distributeParam1 = 1, s.distributeSize = 500;
    distributeBench(state, s);
}
BENCHMARK(BM_DistributeLine)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DistributeCylinder(benchmark::State& state) {
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::Cylinder;
    s.distributeSize = 25;
    distributeBench(state, s);
}
BENCHMARK(BM_DistributeCylinder)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The numpy reference of the same two layouts: the script times 20 runs and prints the mean of each.
void numpyBench(benchmark::State& state, const char* layout) {
    const std::string command =
        std::string("/usr/bin/python3 " KINEMORA_SOURCE_DIR "/tools/pose_distribution_reference.py --bench ") +
        std::to_string(state.range(0)) + " 2>/dev/null";
    double seconds = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) {
            char name[64];
            int n = 0;
            double value = 0;
            if (std::sscanf(line, "numpy %63s %d %lf", name, &n, &value) == 3 && std::strcmp(name, layout) == 0)
                seconds = value;
        }
        ::pclose(pipe);
    }
    if (seconds < 0) {
        state.SkipWithError("numpy reference not available (python3-numpy)");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NumpyLine(benchmark::State& state) {
    numpyBench(state, "line");
}
BENCHMARK(BM_NumpyLine)->Arg(500)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_NumpyCylinder(benchmark::State& state) {
    numpyBench(state, "cylinder");
}
BENCHMARK(BM_NumpyCylinder)->Arg(500)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// A pose of n glyph-sized boxes with a spin and a fade, arranged once.
struct BoxPose {
    std::unique_ptr<SceneX> scene;
    std::unique_ptr<AnimPose> pose;
    DynArray<AnimTrackSegment*> list;
    explicit BoxPose(int n) {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("scene");
        pose = std::make_unique<AnimPose>(scene.get(), nullptr);
        pose->setFrames(0, 100);
        for (int i = 0; i < n; ++i) {
            const std::string name = "g" + std::to_string(i);
            ObjectP* box = ObjectP::createCubeObject(scene.get(), name.c_str(), 5 + i % 30, 10 + i % 50, 2);
            box->transform().setTranslate(Vector3(i % 100 * 20.0, i / 100 * 40.0, 0));
            AnimElementCache* cache = pose->addElementCache();
            cache->setObject(box);
            cache->setStartTransform(box->transform());
        }
        pose->settings().distributeType = AnimPoseSettings::CircleZ;
        pose->settings().distributeSize = 800;
        pose->settings().distributeParam1 = 0;
        pose->settings().distributeParam2b = 360;
        pose->action().actionType = AnimPathAction::PoseSpin;
        pose->action().amount1 = 360;
        pose->vis().visType = AnimVis::FadeOn;
        list.append(pose.get());
        pose->setModified(true);
        pose->evaluate(list, 0);
    }
};

void BM_PosePrepareAtTime(benchmark::State& state) {
    BoxPose box(static_cast<int>(state.range(0)));
    double frame = 0;
    for (auto _ : state) {
        box.pose->prepareAtTime(frame, false, false);
        frame = frame >= 99 ? 0 : frame + 1;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PosePrepareAtTime)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What the user waits for after moving a distribution slider: the pose re-arranged and shown at the frame.
void BM_PoseEditLatency(benchmark::State& state) {
    BoxPose box(static_cast<int>(state.range(0)));
    double size = 800;
    for (auto _ : state) {
        size = size >= 900 ? 800 : size + 10;
        box.pose->settings().distributeSize = size;
        box.pose->setModified(true);
        box.pose->evaluate(box.list, 0);
        box.pose->prepareAtTime(50, false, false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseEditLatency)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
