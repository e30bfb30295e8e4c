// The LightWave and Cinema 4D readers and writers beside assimp and beside our own OBJ files, in random pairs on one core
// (bench/support/PairedTiming.h):
//   BM_ImportLwoVsAssimp      importLWO of a grid of 20k and 200k triangles written by exportLWO, against assimp's
//                             LWO importer without post-processing (the growth from 20k to 200k shows in the
//                             two rows);
//   BM_ImportLwoVsAssimpSmoothing the 200k grid against assimp joining its vertices and making smooth normals
//                             with the crease angle, the work the reader does beside reading (the row above
//                             sets the whole import against assimp's reading alone);
//   BM_ImportLwoModelVsAssimp the same for the largest LightWave file of assimp-testmodels;
//   BM_ExportLwoVsObj         exportLWO of the 200k grid against exportOBJ of it;
//   BM_ImportLwoVsObj         importLWO of that grid against importOBJ of the OBJ file;
//   BM_ExportC4DVsObj         exportC4D of the 200k grid against exportOBJ of it;
//   BM_ImportC4DVsObj         importC4D of that grid against importOBJ of the OBJ file.

#include "exchange/C4DExport.h"
#include "exchange/C4DImport.h"
#include "exchange/LwoExport.h"
#include "exchange/LwoImport.h"
#include "exchange/ObjExport.h"
#include "exchange/ObjImport.h"
#include "bench/exchange/GridSceneObject.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int kLargeGrid = 200000;
const char* const kLargestModel = "/usr/share/assimp/models/LWO/LWO2/UglyVertexColors.lwo";

// The grid of about `triangles` triangles written once by our writer in the format of `ending`.
const std::string& gridFileOf(int triangles, const std::string& ending) {
    static std::map<std::string, std::string> paths;
    const std::string key = std::to_string(triangles) + ending;
    auto found = paths.find(key);
    if (found != paths.end()) return found->second;
    registerOnce();
    SceneX scene;
    DynArray<Object*> list;
    list.append(gridObject(scene, triangles));
    const std::string path = benchscratch::path("grid-" + key);
    if (ending == ".lwo")
        exportLWO(path.c_str(), list, 40, false, 1);
    else if (ending == ".c4d")
        exportC4D(path.c_str(), list, 40, 1);
    else
        exportOBJ(path.c_str(), list, 1, false, "\n");
    return paths[key] = path;
}

double ownLwoImport(benchmark::State& state, const std::string& path) {
    registerOnce();
    SceneX scene;
    DynArray<Object*> objects;
    const double seconds = pairedtiming::secondsOf([&] { importLWO(path.c_str(), scene.root(), objects); });
    if (objects.count() == 0) state.SkipWithError("our reader made no object");
    return seconds;
}

double assimpImport(benchmark::State& state, const std::string& path, unsigned steps = 0) {
    Assimp::Importer importer;
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, 40);
    const double seconds = pairedtiming::secondsOf([&] { importer.ReadFile(path, steps); });
    if (importer.GetScene() == nullptr) state.SkipWithError("assimp did not read the file");
    return seconds;
}

void BM_ImportLwoVsAssimp(benchmark::State& state) {
    const std::string& path = gridFileOf(static_cast<int>(state.range(0)), ".lwo");
    pairedtiming::runPaired(
        state, [&] { return ownLwoImport(state, path); }, [&] { return assimpImport(state, path); }, 5);
    state.counters["triangles"] = static_cast<double>(state.range(0));
}

void BM_ImportLwoVsAssimpSmoothing(benchmark::State& state) {
    const std::string& path = gridFileOf(kLargeGrid, ".lwo");
    const unsigned steps = aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals;
    pairedtiming::runPaired(
        state, [&] { return ownLwoImport(state, path); }, [&] { return assimpImport(state, path, steps); }, 5);
    state.counters["triangles"] = kLargeGrid;
}

void BM_ImportLwoModelVsAssimp(benchmark::State& state) {
    if (access(kLargestModel, R_OK) != 0) {
        state.SkipWithError("assimp-testmodels not installed");
        return;
    }
    pairedtiming::runPaired(
        state, [&] { return ownLwoImport(state, kLargestModel); }, [&] { return assimpImport(state, kLargestModel); },
        5);
}

using ExportCall = int (*)(const char* path, DynArray<Object*>& objects);
using ImportCall = int (*)(const char* path, SceneMember* target, DynArray<Object*>& objects);

int exportLwoGrid(const char* path, DynArray<Object*>& objects) {
    return exportLWO(path, objects, 40, false, 1);
}
int exportC4DGrid(const char* path, DynArray<Object*>& objects) {
    return exportC4D(path, objects, 40, 1);
}
int importLwoGrid(const char* path, SceneMember* target, DynArray<Object*>& objects) {
    return importLWO(path, target, objects);
}
int importC4DGrid(const char* path, SceneMember* target, DynArray<Object*>& objects) {
    return importC4D(path, target, objects);
}
int importObjGrid(const char* path, SceneMember* target, DynArray<Object*>& objects) {
    return importOBJ(path, target, objects);
}

void exportBesideObj(benchmark::State& state, ExportCall write, const char* ending) {
    registerOnce();
    SceneX scene;
    ObjectP* object = gridObject(scene, kLargeGrid);
    const std::string ownPath = benchscratch::path(std::string("own") + ending),
                      objPath = benchscratch::path("own.obj");
    auto own = [&] {
        DynArray<Object*> list;
        list.append(object);
        return pairedtiming::secondsOf([&] { write(ownPath.c_str(), list); });
    };
    auto peer = [&] {
        DynArray<Object*> list;
        list.append(object);
        return pairedtiming::secondsOf([&] { exportOBJ(objPath.c_str(), list, 1, false, "\n"); });
    };
    pairedtiming::runPaired(state, own, peer, 5);
    std::remove(ownPath.c_str());
    std::remove(objPath.c_str());
    state.counters["triangles"] = kLargeGrid;
}

void importBesideObj(benchmark::State& state, ImportCall read, const char* ending) {
    const std::string& file = gridFileOf(kLargeGrid, ending);
    const std::string& obj = gridFileOf(kLargeGrid, ".obj");
    auto timed = [&](ImportCall call, const std::string& path) {
        registerOnce();
        SceneX scene;
        DynArray<Object*> objects;
        const double seconds = pairedtiming::secondsOf([&] { call(path.c_str(), scene.root(), objects); });
        if (objects.count() == 0) state.SkipWithError("the grid did not import");
        return seconds;
    };
    pairedtiming::runPaired(
        state, [&] { return timed(read, file); }, [&] { return timed(importObjGrid, obj); }, 5);
    state.counters["triangles"] = kLargeGrid;
}

void BM_ExportLwoVsObj(benchmark::State& state) {
    exportBesideObj(state, exportLwoGrid, ".lwo");
}
void BM_ImportLwoVsObj(benchmark::State& state) {
    importBesideObj(state, importLwoGrid, ".lwo");
}
void BM_ExportC4DVsObj(benchmark::State& state) {
    exportBesideObj(state, exportC4DGrid, ".c4d");
}
void BM_ImportC4DVsObj(benchmark::State& state) {
    importBesideObj(state, importC4DGrid, ".c4d");
}

} // namespace

BENCHMARK(BM_ImportLwoVsAssimp)->Arg(20000)->Arg(kLargeGrid)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLwoVsAssimpSmoothing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLwoModelVsAssimp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLwoVsObj)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLwoVsObj)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportC4DVsObj)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportC4DVsObj)->Iterations(1)->Unit(benchmark::kMillisecond);
