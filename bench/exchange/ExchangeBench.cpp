// The OBJ reader and the OBJ and DXF writers beside assimp on a generated grid of triangles with normals and
// texture coordinates (100k and 1M triangles), in random pairs on one core (bench/support/PairedTiming.h):
//   BM_ImportObjVsAssimp      importOBJ (parse, build the packed meshes, make the object) against assimp's
//                             importer without post-processing; counters cat_ms (reading the file whole, the I/O
//                             floor), parse_ms (the parser alone) and parse_MBps;
//   BM_ExportObjVsAssimp      exportOBJ of the imported object against assimp's OBJ exporter of its own reading;
//   BM_ExportDxfVsAssimpObj   exportDXF of the same object against the same exporter (assimp writes no DXF);
//   BM_SmoothNormals          the normals computed for a mesh read without them, which the import of such a
//                             file adds (not part of the pairs: the benchmark file has normals).

#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "exchange/DxfExport.h"
#include "exchange/ModelFileBytes.h"
#include "exchange/ObjExport.h"
#include "exchange/ObjFileData.h"
#include "exchange/ObjFileParser.h"
#include "exchange/ObjImport.h"
#include "geometry/PackedObjDB.h"
#include "scene/Object.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "bench/support/PairedTiming.h"
#include "bench/exchange/GridObjFile.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct Registered {
    Registered() { registerMemberKinds(); }
};

void registerOnce() {
    static Registered registered;
}

void BM_ImportObjVsAssimp(benchmark::State& state) {
    registerOnce();
    const std::string& path = gridFile(static_cast<int>(state.range(0)));
    std::vector<double> catTimes, parseTimes;
    double bytes = 0;
    auto own = [&] {
        // The I/O floor and the parser alone, beside the whole import.
        std::string text;
        catTimes.push_back(pairedtiming::secondsOf([&] { readModelFileBytes(path.c_str(), text); }));
        bytes = static_cast<double>(text.size());
        parseTimes.push_back(pairedtiming::secondsOf([&] {
            ObjFileData data;
            ObjFileParser(data, nullptr).parse(text.data(), text.size());
        }));
        auto scene = std::make_unique<SceneX>();
        DynArray<Object*> objects;
        const double seconds =
            pairedtiming::secondsOf([&] { importOBJ(path.c_str(), scene->root(), objects, nullptr); });
        if (objects.count() != 1) state.SkipWithError("the grid did not import");
        return seconds;
    };
    auto peer = [&] {
        Assimp::Importer importer;
        const double seconds = pairedtiming::secondsOf([&] { importer.ReadFile(path, 0); });
        if (importer.GetScene() == nullptr) state.SkipWithError("assimp did not read the grid");
        return seconds;
    };
    pairedtiming::runPaired(state, own, peer, 3);
    state.counters["cat_ms"] = 1e3 * pairedtiming::median(catTimes);
    state.counters["parse_ms"] = 1e3 * pairedtiming::median(parseTimes);
    state.counters["parse_MBps"] = bytes / 1e6 / pairedtiming::median(parseTimes);
    state.counters["triangles"] = static_cast<double>(state.range(0));
}

// Our import of the grid and assimp's reading of it, kept for the export pairs.
struct ImportedGrid {
    SceneX scene;
    DynArray<Object*> objects;
    Assimp::Importer importer;
    explicit ImportedGrid(int triangles) {
        const std::string& path = gridFile(triangles);
        importOBJ(path.c_str(), scene.root(), objects, nullptr);
        importer.ReadFile(path, 0);
    }
};

using OwnExport = int (*)(const char* path, Object* object);

void exportPairs(benchmark::State& state, OwnExport write, const char* ending) {
    registerOnce();
    ImportedGrid grid(static_cast<int>(state.range(0)));
    if (grid.objects.count() != 1 || grid.importer.GetScene() == nullptr) {
        state.SkipWithError("the grid did not import");
        return;
    }
    const std::string ownPath = benchscratch::path(std::string("own") + ending);
    const std::string peerPath = benchscratch::path("peer.obj");
    auto own = [&] { return pairedtiming::secondsOf([&] { write(ownPath.c_str(), grid.objects[0]); }); };
    auto peer = [&] {
        Assimp::Exporter exporter;
        return pairedtiming::secondsOf([&] { exporter.Export(grid.importer.GetScene(), "obj", peerPath); });
    };
    pairedtiming::runPaired(state, own, peer, 3);
    std::remove(ownPath.c_str());
    std::remove(peerPath.c_str());
    std::remove(benchscratch::path("peer.mtl").c_str());
    state.counters["triangles"] = static_cast<double>(state.range(0));
}

int writeObj(const char* path, Object* object) {
    DynArray<Object*> list;
    list.append(object);
    return exportOBJ(path, list, 1, false, "\r\n");
}

int writeDxf(const char* path, Object* object) {
    DynArray<Object*> list;
    list.append(object);
    return exportDXF(path, list, false, 1, "\r\n");
}

void BM_ExportObjVsAssimp(benchmark::State& state) {
    exportPairs(state, writeObj, ".obj");
}

void BM_ExportDxfVsAssimpObj(benchmark::State& state) {
    exportPairs(state, writeDxf, ".dxf");
}

void BM_SmoothNormals(benchmark::State& state) {
    registerOnce();
    ImportedGrid grid(static_cast<int>(state.range(0)));
    PackedObjDB source = *grid.objects[0]->evaluateGeometry(1, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        PackedObjDB mesh = source;
        state.ResumeTiming();
        mesh.smoothNormals(40);
    }
    state.counters["triangles"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_ImportObjVsAssimp)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportObjVsAssimp)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDxfVsAssimpObj)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothNormals)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
