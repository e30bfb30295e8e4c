// Welding a wall of 300 x 300 positions that all share one x: 150 x 150 quads in the yz plane, each with its
// own four corners, so that the interior corners come in fours, as an exporter that writes every face apart
// hands them over.

#include "geometry/ObjDB.h"
#include "geometry/VertexUnification.h"

#include <benchmark/benchmark.h>

namespace {

const ObjDB& quadWall() {
    static const ObjDB wall = [] {
        ObjDB mesh;
        const int quads = 150;
        for (int i = 0; i < quads; ++i)
            for (int j = 0; j < quads; ++j) {
                int corners[4];
                const int dy[] = {0, 1, 1, 0}, dz[] = {0, 0, 1, 1};
                for (int c = 0; c < 4; ++c) corners[c] = mesh.addPosition(Vector3(0, i + dy[c], j + dz[c]));
                mesh.addPolygon(0, 0, 4, corners, 0, nullptr, 0, nullptr, -1);
            }
        return mesh;
    }();
    return wall;
}

void BM_WeldWallInYZPlane(benchmark::State& state) {
    ObjDB& wall = const_cast<ObjDB&>(quadWall());
    for (auto _ : state) {
        ObjDB welded;
        weldPositions(wall, welded, 0.001);
        benchmark::DoNotOptimize(welded.positionCount());
        if (welded.positionCount() != 151 * 151) state.SkipWithError("the wall did not weld to its lattice");
    }
    state.SetItemsProcessed(state.iterations() * wall.positionCount());
}

} // namespace

BENCHMARK(BM_WeldWallInYZPlane)->Unit(benchmark::kMillisecond)->UseRealTime();
