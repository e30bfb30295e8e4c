// Scrubbing a scene with one default flag (21 x 21 particles, 120 frames of pre-roll, no self-collision): showing
// frames 0..300 forwards, a jump back to 70, and a settings change that records the range and re-simulates the
// pre-roll, beside the cloth in numpy's vectorised form (tools/cloth_vectorised.py) over the same frames in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/effects/NumpyCloth.h"
#include "document/MemberKinds.h"
#include "tests/effects/FlagSceneSupport.h"

namespace {

constexpr int kLastFrame = 300;
constexpr int kJumpFrame = 70;
constexpr int kPreRollFrames = 120;

struct ScrubbedFlag {
    ScrubbedFlag() {
        registerMemberKinds();
        flag = new FlagCluster(scene.get(), "Flag.1");
        services.clock.last = kLastFrame;
        services.clock.tracks[flag] = stillTrack();
        flag->evaluateGeometry(0, nullptr);
    }
    void show(double frame) {
        services.clock.setCurrentTime(frame);
        flag->evaluateGeometry(0, nullptr);
    }
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>("Flags");
    FlagSceneServices services{scene.get()};
    FlagCluster* flag = nullptr;
};

void BM_FlagSceneForwards(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScrubbedFlag scrubbed;
        state.ResumeTiming();
        for (int frame = 0; frame <= kLastFrame; ++frame) scrubbed.show(frame);
    }
}

void BM_FlagSceneJumpBack(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScrubbedFlag scrubbed;
        for (int frame = 0; frame <= kLastFrame; ++frame) scrubbed.show(frame);
        state.ResumeTiming();
        scrubbed.show(kJumpFrame);
    }
}

void BM_FlagSceneSettingsChange(benchmark::State& state) {
    ScrubbedFlag scrubbed;
    scrubbed.show(kJumpFrame);
    for (auto _ : state) {
        scrubbed.flag->unit().Stretch += 0.001;
        scrubbed.flag->markChanged(FlagCluster::kNewSimulation);
        scrubbed.flag->evaluateGeometry(0, nullptr);
    }
}

// The numpy cloth on the same grid through the given number of frames (best of three, timed by the script).
void BM_NumpyCloth(benchmark::State& state) {
    const double seconds = numpyClothSeconds(21, int(state.range(0)), 3);
    if (seconds < 0) {
        state.SkipWithError("numpy is not installed");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
}

} // namespace

BENCHMARK(BM_FlagSceneForwards)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagSceneJumpBack)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagSceneSettingsChange)->Iterations(5)->Unit(benchmark::kMillisecond);
// Forwards: the pre-roll and 301 shown frames; the jump back re-simulates the pre-roll and 71 frames from the
// checkpoint before them at most; a settings change runs the pre-roll.
BENCHMARK(BM_NumpyCloth)
    ->Arg(kPreRollFrames + kLastFrame + 1)
    ->Arg(kPreRollFrames)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
