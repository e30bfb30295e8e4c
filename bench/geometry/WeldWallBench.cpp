// Welding a wall of 300 x 300 positions that all share one x: 150 x 150 quads in the yz plane, each with its
// own four corners, so that the interior corners come in fours, as an exporter that writes every face apart
// hands them over. The outline edge set welds the same wall, in the yz plane and laid flat in the xy plane, as it
// does before it finds a mesh's outline.

#include "geometry/ObjDB.h"
#include "geometry/OutlineEdgeSet.h"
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

// The wall through the interface as the display port reads it, standing in the yz plane or laid in the xy plane.
class WallMesh : public GeometryInterface {
public:
    WallMesh(const ObjDB& wall, bool flat) : wall_(const_cast<ObjDB&>(wall)), flat_(flat) {}
    int32_t addPosition(const Vector3&) override { return -1; }
    int32_t positionCount() override { return wall_.positionCount(); }
    int32_t polygonCount() override { return 0; }
    Vector3 position(int32_t index) override {
        const Vector3 p = wall_.position(index);
        return flat_ ? Vector3(p.y, p.z, 0) : p;
    }
    void polygonRef(int32_t, int32_t*, int32_t*, int32_t*, const int32_t**, int32_t*, const int32_t**, int32_t*,
                    const int32_t**, int32_t*) override {}

private:
    ObjDB& wall_;
    bool flat_;
};

void BM_OutlineWeldOfTheWall(benchmark::State& state) {
    WallMesh mesh(quadWall(), state.range(0) != 0);
    const DynArray<Float3> projected;
    for (auto _ : state) {
        OutlineEdgeSet set;
        set.build(mesh, projected);
        int merged = 0;
        for (int32_t i = 0; i < mesh.positionCount(); ++i) merged += set.welded(i) != i;
        if (mesh.positionCount() - merged != 151 * 151) state.SkipWithError("the wall did not weld to its lattice");
    }
    state.SetItemsProcessed(state.iterations() * mesh.positionCount());
}

} // namespace

BENCHMARK(BM_OutlineWeldOfTheWall)->ArgName("flat")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WeldWallInYZPlane)->Unit(benchmark::kMillisecond)->UseRealTime();
