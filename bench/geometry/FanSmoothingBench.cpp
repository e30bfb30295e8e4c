// Smoothing at a position shared by every face: a fan of n triangles around one centre, from 10k to 1M
// triangles, in the packed mesh and in the indexed mesh's smoothing groups (also for a steep fan whose faces
// across the centre meet at a crease). The time per triangle should stay near flat.

#include "bench/support/PairedTiming.h"
#include "geometry/ObjDB.h"
#include "geometry/PackedObjDB.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A cone of n triangles over the unit circle, its apex at the given height shared by all of them: shallow
// (every face within 30 degrees of every other) or steep (faces across the apex meet at a crease). With
// separate set, every triangle has an apex position of its own at the same place, so that smoothing meets
// one vertex per triangle there.
template <class Mesh>
void buildFan(Mesh& mesh, int n, double height, bool separate = false) {
    mesh.addPosition(Vector3(0, 0, height));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        mesh.addPosition(Vector3(std::cos(a), std::sin(a), 0));
    }
    for (int i = 0; i < n; ++i) {
        const int corners[] = {separate ? mesh.addPosition(Vector3(0, 0, height)) : 0, 1 + i, 1 + (i + 1) % n};
        mesh.addPolygon(0, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
    }
}

// Times smooth on a fresh mesh of n faces made by build(mesh, n) in every iteration, per face.
template <class Mesh, class Build, class Smooth>
void timeSmoothing(benchmark::State& state, Build build, Smooth smooth) {
    const int n = int(state.range(0));
    pairedtiming::pinToCurrentCore();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Mesh mesh;
        build(mesh, n);
        state.ResumeTiming();
        seconds += pairedtiming::secondsOf([&] { smooth(mesh); });
    }
    state.counters["ns_per_triangle"] = 1e9 * seconds / (double(n) * state.iterations());
}

template <class Mesh, class Smooth>
void timeFan(benchmark::State& state, double height, Smooth smooth, bool separate = false) {
    timeSmoothing<Mesh>(
        state, [&](Mesh& mesh, int n) { buildFan(mesh, n, height, separate); }, smooth);
}

void BM_PackedFanSmoothNormals(benchmark::State& state) {
    timeFan<PackedObjDB>(state, 0.2, [](PackedObjDB& mesh) { mesh.smoothNormals(30); });
}

// Steep cones: the faces across the apex meet at a crease, so the apex vertex is split into copies (one
// shared apex vertex) or the separate apex vertices take groups from the faces within the angle.
void BM_PackedSteepFanSmoothNormals(benchmark::State& state) {
    timeFan<PackedObjDB>(state, 3, [](PackedObjDB& mesh) { mesh.smoothNormals(30); });
}

void BM_PackedSteepSeparateFanSmoothNormals(benchmark::State& state) {
    timeFan<PackedObjDB>(
        state, 3, [](PackedObjDB& mesh) { mesh.smoothNormals(30); }, true);
}

void BM_IndexedFanSmoothingGroups(benchmark::State& state) {
    timeFan<ObjDB>(state, 0.2, [](ObjDB& mesh) { mesh.computeSmoothingGroups(30); });
}

void BM_IndexedSteepFanSmoothingGroups(benchmark::State& state) {
    timeFan<ObjDB>(state, 3, [](ObjDB& mesh) { mesh.computeSmoothingGroups(30); });
}

// n faces of scattered directions meeting at one position (its vertex shared by all of them).
template <class Mesh>
void buildScatteredFan(Mesh& mesh, int n) {
    mesh.addPosition(Vector3(0, 0, 0));
    uint64_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return double(seed >> 11) / double(1ull << 53) * 2.0 - 1.0;
    };
    for (int i = 0; i < n; ++i) {
        const int corners[] = {0, mesh.addPosition(Vector3(next(), next(), next())),
                               mesh.addPosition(Vector3(next(), next(), next()))};
        mesh.addPolygon(0, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
    }
}

template <class Mesh, class Smooth>
void timeScatteredFan(benchmark::State& state, Smooth smooth) {
    timeSmoothing<Mesh>(
        state, [](Mesh& mesh, int n) { buildScatteredFan(mesh, n); }, smooth);
}

// Scattered faces smoothed at a small angle: many seeds, each gathering few faces.
void BM_IndexedScatteredFanVertexNormals(benchmark::State& state) {
    timeScatteredFan<ObjDB>(state, [](ObjDB& mesh) { mesh.computeVertexNormals(5, 0); });
}

// Scattered faces at a shared vertex: the vertex is split into hundreds of copies, each gathering faces.
void BM_PackedScatteredFanSmoothNormals(benchmark::State& state) {
    timeScatteredFan<PackedObjDB>(state, [](PackedObjDB& mesh) { mesh.smoothNormals(30); });
}

} // namespace

BENCHMARK(BM_PackedFanSmoothNormals)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedSteepFanSmoothNormals)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedSteepSeparateFanSmoothNormals)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexedFanSmoothingGroups)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexedScatteredFanVertexNormals)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedScatteredFanSmoothNormals)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexedSteepFanSmoothingGroups)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
