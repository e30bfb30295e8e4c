// OBJ geometry text with 10k to 200k distinct group and material names: each name is found through a hash, so
// reading grows linearly with the file.

#include "bench/support/ScratchFolder.h"
#include "geometry/GeometryInterface.h"
#include "geometry/ObjGeometryText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class CountingMesh : public GeometryInterface {
public:
    int32_t addPosition(const Vector3&) override { return positions++; }
    int32_t addPolygon(int32_t, int32_t, int32_t, const int32_t*, int32_t, const int32_t*, int32_t, const int32_t*,
                       int32_t) override {
        return polygons++;
    }
    int32_t positions = 0, polygons = 0;
};

// One face per group and material line; `distinct` names in a cycle (as many as faces: all distinct).
void readObjWithNames(benchmark::State& state, int faces, int distinct) {
    const int names = faces;
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < names; ++i) {
        const std::string name = std::to_string(i % distinct);
        text += "g part " + name + "\nusemtl paint " + name + "\nf 1 2 3\n";
    }
    std::string pattern = benchscratch::path("names-XXXXXX");
    char* path = pattern.data();
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    close(fd);
    for (auto _ : state) {
        CountingMesh mesh;
        if (readObjGeometryText(&mesh, 0, path, nullptr) != 0 || mesh.polygons != names)
            state.SkipWithError("the file did not read whole");
    }
    std::remove(path);
    state.SetComplexityN(names);
    state.SetItemsProcessed(state.iterations() * names);
}

void BM_ReadObjWithDistinctNames(benchmark::State& state) {
    readObjWithNames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
}

// The same file with 16 names over and over: the reader's cost without the names' own.
void BM_ReadObjWithSixteenNames(benchmark::State& state) {
    readObjWithNames(state, static_cast<int>(state.range(0)), 16);
}

} // namespace

BENCHMARK(BM_ReadObjWithDistinctNames)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadObjWithSixteenNames)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
