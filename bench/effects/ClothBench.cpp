// Re-simulating a flag's pre-roll and animation (120 + 300 frames) in each self-collision mode, beside the
// cloth in numpy's vectorised form (tools/cloth_vectorised.py, same grid, springs and passes, no collision)
// timed in the same run. The "Fast" runs report their sphere tests per frame: the grid keeps them near linear
// in the particles where the all-pairs test would be quadratic.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/effects/NumpyCloth.h"
#include "effects/ClothCollisionGeometry.h"
#include "effects/FlagUnit.h"
#include "effects/ovFlag.h"

namespace {

constexpr int kFrames = 420;

// Counts the sphere tests of "Fast" mode by counting candidates the mode would test.
struct CountingFlag : ovFlag {
    using ovFlag::ovFlag;
    long long pairTests = 0;
    bool mayCollide(int32_t a, int32_t b) const override {
        const bool may = ovFlag::mayCollide(a, b);
        if (may) ++const_cast<CountingFlag*>(this)->pairTests;
        return may;
    }
};

void BM_FlagResimulation(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    const int32_t mode = int32_t(state.range(1));
    long long tests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FlagUnit unit("Flag", 640, 480, 1.0);
        unit.Nu = unit.Nv = side;
        unit.SelfCollision = mode;
        CountingFlag flag(unit);
        flag.applyLocks();
        flag.stepTo(0, false, true);
        state.ResumeTiming();
        // Frame by frame, as the clock of a playing scene asks, so that self-collision runs.
        for (int32_t frame = 1; frame < kFrames; ++frame) flag.stepTo(frame, false, true);
        tests = flag.pairTests;
    }
    state.counters["pair tests per frame"] = double(tests) / kFrames;
}

void BM_NumpyVectorisedCloth(benchmark::State& state) {
    const int side = int(state.range(0));
    const double seconds = numpyClothSeconds(side, kFrames, side > 50 ? 1 : 3);
    if (seconds < 0) {
        state.SkipWithError("numpy is not installed");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
}

} // namespace

// "Accurate" tests every particle against every triangle, up to five times a frame: the default flag shows it;
// on 101 x 101 it would take the better part of an hour.
BENCHMARK(BM_FlagResimulation)
    ->Args({21, FlagUnit::kCollisionNone})
    ->Args({21, FlagUnit::kCollisionFast})
    ->Args({21, FlagUnit::kCollisionAccurate})
    ->Args({101, FlagUnit::kCollisionNone})
    ->Args({101, FlagUnit::kCollisionFast})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumpyVectorisedCloth)->Arg(21)->Arg(101)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
