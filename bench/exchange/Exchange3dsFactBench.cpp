// The 3DS reader and writer and the FACT weld beside assimp and lib3ds, in random pairs on one core
// (bench/support/PairedTiming.h):
//   BM_Import3dsVsAssimp     import3DS of a 60k-triangle grid written by export3DS, against assimp's 3DS importer
//                            without post-processing;
//   BM_Import3dsVsLib3ds     the same import against lib3ds's file loader, which makes no normals and no objects;
//   BM_Read3dsChunksVsLib3ds reading the file and its chunks alone (File3DS) against the same loader;
//   BM_Export3dsVsAssimp     export3DS of the grid object against assimp's 3DS exporter of its own reading;
//   BM_FactWeldVsAssimp      the FACT writer's weld of every corner's (position, texture coordinate, normal) key
//                            of a grid of 100k and 1M corners, against assimp's JoinIdenticalVertices of the
//                            same grid read from OBJ (one vertex per corner).

#include "document/MemberKinds.h"
#include "exchange/CornerWeld.h"
#include "exchange/Export3DS.h"
#include "exchange/File3DS.h"
#include "exchange/Import3DS.h"
#include "exchange/ModelFileBytes.h"
#include "exchange/ObjFileData.h"
#include "exchange/ObjFileParser.h"
#include "geometry/PackedObjDB.h"
#include "geometry/UnifiedVertex.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "bench/support/PairedTiming.h"
#include "bench/exchange/GridObjFile.h"
#include "bench/exchange/GridSceneObject.h"
#include "bench/support/ScratchFolder.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <lib3ds/file.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each benchmark hands runPaired two lambdas, ours and the peer's, and each lambda returns the
// seconds of one run measured by secondsOf. Setup, checks and cleanup that should not count stand
// outside the inner lambda given to secondsOf. The 3DS benchmarks share one grid file through
// grid3ds, while the weld benchmark takes its corners from an OBJ grid. A failed check marks the
// state with SkipWithError but mostly still returns a time, because the lambda has to give
// runPaired a number.
constexpr int kTriangles3ds = 60000;

// The grid as a 3DS file written by our writer, once.
const std::string& grid3ds() {
    // The static initializer runs once per process, so whichever benchmark asks first writes the
    // file and the later ones get the same path.
    static const std::string path = [] {
        registerOnce();
        SceneX scene;
        DynArray<Object*> list;
        list.append(gridObject(scene, kTriangles3ds));
        const std::string file = benchscratch::path("grid.3ds");
        export3DS(file.c_str(), list, false, 1);
        return file;
    }();
    return path;
}

double ownImport(benchmark::State& state) {
    SceneX scene;
    DynArray<Object*> objects;
    const double seconds = pairedtiming::secondsOf([&] { import3DS(grid3ds().c_str(), scene.root(), objects); });
    // The file was exported from a list of one object, so any other count means the import went
    // wrong.
    if (objects.count() != 1) state.SkipWithError("the grid did not import");
    return seconds;
}

void BM_Import3dsVsAssimp(benchmark::State& state) {
    auto peer = [&] {
        // A new importer for each run starts without a scene from the run before. It owns the
        // scene it reads and frees it on leaving the lambda, after the time is taken.
        Assimp::Importer importer;
        const double seconds = pairedtiming::secondsOf([&] { importer.ReadFile(grid3ds(), 0); });
        if (importer.GetScene() == nullptr) state.SkipWithError("assimp did not read the grid");
        return seconds;
    };
    pairedtiming::runPaired(
        state, [&] { return ownImport(state); }, peer, 5);
    state.counters["triangles"] = kTriangles3ds;
}

void BM_Import3dsVsLib3ds(benchmark::State& state) {
    auto peer = [&] {
        Lib3dsFile* file = nullptr;
        const double seconds = pairedtiming::secondsOf([&] { file = lib3ds_file_load(grid3ds().c_str()); });
        if (file == nullptr) state.SkipWithError("lib3ds did not read the grid");
        // The caller owns what lib3ds_file_load returns; freeing it here keeps the release out of
        // the measured time.
        lib3ds_file_free(file);
        return seconds;
    };
    pairedtiming::runPaired(
        state, [&] { return ownImport(state); }, peer, 5);
    state.counters["triangles"] = kTriangles3ds;
}

void BM_Read3dsChunksVsLib3ds(benchmark::State& state) {
    auto own = [&] {
        return pairedtiming::secondsOf([&] {
            // Loading the bytes belongs to the measured work because lib3ds's loader also starts
            // from a path. The buffer is declared before File3DS and so outlives it, and both are
            // destroyed inside the timing.
            std::string bytes;
            readModelFileBytes(grid3ds().c_str(), bytes);
            File3DS file(nullptr, nullptr);
            file.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            if (file.records.size() != 1) state.SkipWithError("the grid did not read");
        });
    };
    auto peer = [&] {
        Lib3dsFile* file = nullptr;
        const double seconds = pairedtiming::secondsOf([&] { file = lib3ds_file_load(grid3ds().c_str()); });
        lib3ds_file_free(file);
        return seconds;
    };
    pairedtiming::runPaired(state, own, peer, 5);
    state.counters["triangles"] = kTriangles3ds;
}

void BM_Export3dsVsAssimp(benchmark::State& state) {
    registerOnce();
    SceneX scene;
    ObjectP* object = gridObject(scene, kTriangles3ds);
    // The importer owns the scene that read points to, so it has to stay alive until the last
    // export pair is done.
    Assimp::Importer importer;
    const aiScene* read = importer.ReadFile(grid3ds(), 0);
    if (read == nullptr) {
        state.SkipWithError("assimp did not read the grid");
        return;
    }
    const std::string ownPath = benchscratch::path("own.3ds"), peerPath = benchscratch::path("peer.3ds");
    auto own = [&] {
        // The list is built before the clock starts, so only the export is timed.
        DynArray<Object*> list;
        list.append(object);
        return pairedtiming::secondsOf([&] { export3DS(ownPath.c_str(), list, false, 1); });
    };
    auto peer = [&] {
        Assimp::Exporter exporter;
        return pairedtiming::secondsOf([&] { exporter.Export(read, "3ds", peerPath); });
    };
    pairedtiming::runPaired(state, own, peer, 5);
    // Every run writes to the same two paths, so one removal after the pairs is enough. The shared
    // grid file stays for the other benchmarks.
    std::remove(ownPath.c_str());
    std::remove(peerPath.c_str());
    state.counters["triangles"] = kTriangles3ds;
}

void BM_FactWeldVsAssimp(benchmark::State& state) {
    // Six corners per quad of the grid.
    const std::string& path = gridFile(static_cast<int>(state.range(0)) / 3);
    std::string text;
    readModelFileBytes(path.c_str(), text);
    ObjFileData data;
    ObjFileParser(data, nullptr).parse(text.data(), text.size());
    const GroupedMeshData& mesh = data.mesh;
    std::vector<UnifiedVertex> corners;
    // Flattens the faces into one key per corner. Each of the three ref arrays has its own start
    // in the face: with firstPosition 6, corner 2 reads positionRefs[8]. The loop runs to
    // positionCount for all three, so it relies on every face having a texture coordinate and a
    // normal for each position, as the grid's faces do.
    for (const MeshFace& face : mesh.faces)
        for (int c = 0; c < face.positionCount; ++c)
            corners.emplace_back(mesh.positionRefs[face.firstPosition + c], mesh.texCoordRefs[face.firstTexCoord + c],
                                 mesh.normalRefs[face.firstNormal + c]);
    int ownVertices = 0;
    unsigned peerVertices = 0;
    auto own = [&] {
        // Both vectors are new in each run, so the weld starts from empty outputs and its
        // allocations are part of the time.
        std::vector<UnifiedVertex> vertices;
        std::vector<int> vertexOfCorner;
        const double seconds = pairedtiming::secondsOf([&] { weldCorners(corners, vertices, vertexOfCorner); });
        ownVertices = static_cast<int>(vertices.size());
        return seconds;
    };
    auto peer = [&] {
        Assimp::Importer importer;
        // The file is read again for every run, untimed, because the join changes the importer's
        // scene in place and a second join would find its vertices already merged.
        importer.ReadFile(path, 0);
        if (importer.GetScene() == nullptr) {
            state.SkipWithError("assimp did not read the grid");
            // Leaves before the scene is used below; the value only stands in for a time, as the
            // benchmark is already marked as failed.
            return 1.0;
        }
        const double seconds =
            pairedtiming::secondsOf([&] { importer.ApplyPostProcessing(aiProcess_JoinIdenticalVertices); });
        peerVertices = importer.GetScene()->mMeshes[0]->mNumVertices;
        return seconds;
    };
    pairedtiming::runPaired(state, own, peer, 3);
    state.counters["corners"] = static_cast<double>(corners.size());
    // The counts come from the last run of each side and show how far each one merged the corners.
    state.counters["own_vertices"] = ownVertices;
    state.counters["peer_vertices"] = peerVertices;
}

} // namespace

// Iterations(1) fixes the iteration count, so the library does not pick one itself; repetition is
// left to runPaired.
BENCHMARK(BM_Import3dsVsAssimp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import3dsVsLib3ds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read3dsChunksVsLib3ds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export3dsVsAssimp)->Iterations(1)->Unit(benchmark::kMillisecond);
// The arguments are corner counts, not triangles as in the counters of the 3DS rows.
BENCHMARK(BM_FactWeldVsAssimp)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
