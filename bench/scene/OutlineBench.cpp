// The outline step of the display-geometry port on shuffled quad grids of 10k to 160k quads, all of one name:
// each edge finds the open edge it cancels through a hash, so the step grows linearly.

#include "geometry/PackedObjDB.h"
#include "tests/scene/ShuffledQuadGrid.h"
#include "scene/DisplayGeometry.h"
#include "scene/ObjectP.h"
#include "scene/ObjectSettings.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OutlineOfShuffledGrid(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    SceneX scene;
    auto* object = new ObjectP(&scene, "Grid", shuffledQuadGrid(side, static_cast<unsigned>(side), 0));
    for (auto _ : state) {
        Object::DisplayGeometrySettings request;
        request.flags = Object::DisplayGeometrySettings::kOutlines | Object::DisplayGeometrySettings::kForce;
        DisplayGeometry* display = object->displayGeometry(0, &request);
        if (display == nullptr || display->outline(0)->count() != 4 * side) state.SkipWithError("wrong outline");
    }
    state.SetComplexityN(side * side);
    state.SetItemsProcessed(state.iterations() * side * side);
}

} // namespace

BENCHMARK(BM_OutlineOfShuffledGrid)
    ->Arg(100)
    ->Arg(200)
    ->Arg(316)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
