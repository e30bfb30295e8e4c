// Per-vertex and per-node math of the renderers and the scene graph.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Transform.h"

namespace {

void BM_TransformPoints(benchmark::State& state) {
    Matrix4 m;
    m.makeEulerRotation(10, 20, 30);
    m.m[3][0] = 5;
    std::vector<Vector3> points(static_cast<size_t>(state.range(0)), Vector3(1, 2, 3));
    for (auto _ : state) {
        // Each point is overwritten by its own image, so transformPoint must accept the same
        // object as source and result, and the next iteration starts from the moved points.
        for (Vector3& p : points) Matrix4::transformPoint(p, m, p);
        benchmark::DoNotOptimize(points.data());
    }
    // Counts points, not passes: 65536 for each iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformPoints)->Arg(1 << 16);

void BM_EulerRotation(benchmark::State& state) {
    Matrix4 m;
    double angle = 0;
    for (auto _ : state) {
        m.makeEulerRotation(angle, angle * 0.5, angle * 0.25, "xyz");
        // A changing angle keeps the calls from repeating the same input, whose result could
        // otherwise be reused.
        angle += 0.001;
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_EulerRotation);

void BM_TransformMatrixRebuild(benchmark::State& state) {
    Transform t;
    t.setPivot({1, 2, 3});
    double angle = 0;
    for (auto _ : state) {
        t.setRotate({angle, 15, 30});
        // The next setRotate then brings a different rotation, so matrix() can't return the
        // previous result.
        angle += 0.01;
        benchmark::DoNotOptimize(t.matrix());
    }
}
BENCHMARK(BM_TransformMatrixRebuild);

// Reading a value of a transform given a matrix: the angle search of the decomposition.
void BM_TransformDecompose(benchmark::State& state) {
    Transform source;
    source.setScale({1, 2, 3});
    source.setTranslate({4, 5, 6});
    double angle = 0;
    for (auto _ : state) {
        source.setRotate({angle, 40, -70});
        angle += 0.37;
        Transform target;
        // The timing covers building the source matrix as well as taking it apart. The target is
        // new each time, so no earlier rotation carries over.
        target.setMatrix(source.matrix());
        benchmark::DoNotOptimize(target.rotate());
    }
}
BENCHMARK(BM_TransformDecompose);

} // namespace
