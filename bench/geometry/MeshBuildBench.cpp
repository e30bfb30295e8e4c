// Packing, welding and smoothing triangle meshes: the cost per triangle from 10k to 4M triangles, and one
// million triangles beside assimp's JoinIdenticalVertices and GenSmoothNormals on the same triangles, timed in
// randomly ordered pairs on one core; and the back-to-front sort of 100,000 polygons.

#include "bench/support/PairedTiming.h"
#include "foundation/Matrix4.h"
#include "geometry/PackedObjDB.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// A torus of around x tube quads cut into two triangles each: every corner carries its position and texture
// coordinate, as a model reader hands them over before welding. The grid points are computed once; the
// triangles name them.
struct TorusSoup {
    int around = 0, tube = 0;
    std::vector<double> positions; // 3 per grid point
    std::vector<double> texCoords; // 3 per grid point (u, v, 0)
    int triangles() const { return 2 * around * tube; }
    int point(int i, int j) const { return i * (tube + 1) + j; }
    // The grid points of triangle t's corners.
    void corners(int t, int out[3]) const {
        const int quad = t / 2, i = quad / tube, j = quad % tube;
        if (t % 2 == 0) {
            out[0] = point(i, j), out[1] = point(i + 1, j), out[2] = point(i + 1, j + 1);
        } else {
            out[0] = point(i, j), out[1] = point(i + 1, j + 1), out[2] = point(i, j + 1);
        }
    }
};

// A torus of about the given number of triangles, twice as many quads around as across the tube.
const TorusSoup& torusSoup(int triangles) {
    static std::map<int, TorusSoup> made;
    TorusSoup& s = made[triangles];
    if (s.around > 0) return s;
    s.tube = std::max(2, int(std::lround(std::sqrt(triangles / 4.0))));
    s.around = 2 * s.tube;
    for (int i = 0; i <= s.around; ++i)
        for (int j = 0; j <= s.tube; ++j) {
            const double a = 2 * M_PI * i / s.around, b = 2 * M_PI * j / s.tube;
            const double r = 3 + std::cos(b);
            s.positions.insert(s.positions.end(), {r * std::cos(a), r * std::sin(a), std::sin(b)});
            s.texCoords.insert(s.texCoords.end(), {double(i) / s.around, double(j) / s.tube, 0.0});
        }
    return s;
}

// Welds the soup's corners into a packed mesh, one face per triangle, and smooths it.
void packWeldAndSmooth(const TorusSoup& soup, PackedObjDB& mesh) {
    const double noNormal[3] = {0, 0, 0};
    int points[3], corners[3];
    for (int t = 0; t < soup.triangles(); ++t) {
        soup.corners(t, points);
        for (int c = 0; c < 3; ++c)
            corners[c] = mesh.addWeldedVertex(&soup.positions[3 * points[c]], noNormal, &soup.texCoords[3 * points[c]]);
        mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    }
    mesh.smoothNormals(175);
}

void BM_PackWeldAndSmoothPerTriangle(benchmark::State& state) {
    const TorusSoup& soup = torusSoup(int(state.range(0)));
    pairedtiming::pinToCurrentCore();
    double seconds = 0;
    for (auto _ : state) {
        PackedObjDB mesh;
        seconds += pairedtiming::secondsOf([&] { packWeldAndSmooth(soup, mesh); });
        benchmark::DoNotOptimize(mesh.vertexCount());
    }
    state.counters["triangles"] = soup.triangles();
    state.counters["ns_per_triangle"] = 1e9 * seconds / (double(soup.triangles()) * state.iterations());
}

// The soup in assimp's binary format, so that each peer run starts from a freshly read scene without the
// cost of parsing text.
std::string soupAsAssbin(const TorusSoup& soup) {
    std::string obj;
    char line[160];
    for (int t = 0; t < soup.triangles(); ++t) {
        int points[3];
        soup.corners(t, points);
        for (int p : points) {
            std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\nvt %.9g %.9g\n", soup.positions[3 * p],
                          soup.positions[3 * p + 1], soup.positions[3 * p + 2], soup.texCoords[3 * p],
                          soup.texCoords[3 * p + 1]);
            obj += line;
        }
    }
    for (int t = 0; t < soup.triangles(); ++t) {
        const int a = 3 * t + 1;
        std::snprintf(line, sizeof line, "f %d/%d %d/%d %d/%d\n", a, a, a + 1, a + 1, a + 2, a + 2);
        obj += line;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(obj.data(), obj.size(), 0, "obj");
    Assimp::Exporter exporter;
    const aiExportDataBlob* blob = scene ? exporter.ExportToBlob(scene, "assbin") : nullptr;
    return blob ? std::string(static_cast<const char*>(blob->data), blob->size) : std::string();
}

void BM_PackWeldAndSmoothVsAssimp(benchmark::State& state) {
    const TorusSoup& soup = torusSoup(1000000);
    static const std::string assbin = soupAsAssbin(soup);
    if (assbin.empty()) {
        state.SkipWithError("assimp cannot export its binary format");
        return;
    }
    auto own = [&] {
        PackedObjDB mesh;
        return pairedtiming::secondsOf([&] { packWeldAndSmooth(soup, mesh); });
    };
    auto peer = [&] {
        Assimp::Importer importer;
        importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, 175.0f);
        importer.ReadFileFromMemory(assbin.data(), assbin.size(), 0, "assbin");
        return pairedtiming::secondsOf([&] {
            const aiScene* scene =
                importer.ApplyPostProcessing(aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals);
            benchmark::DoNotOptimize(scene->mMeshes[0]->mNumVertices);
        });
    };
    pairedtiming::runPaired(state, own, peer, 7);
}

void BM_SortBackToFront(benchmark::State& state) {
    PackedObjDB mesh;
    for (int p = 0; p < 100000; ++p) {
        const float x = float((p * 7919LL) % 1000), y = float((p * 104729LL) % 997), z = float(p % 101);
        const int corners[] = {mesh.appendVertex(x, y, z, 0, 0, 0, 0, 1), mesh.appendVertex(x + 1, y, z, 0, 0, 0, 0, 1),
                               mesh.appendVertex(x, y + 1, z, 0, 0, 0, 0, 1)};
        mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    }
    Matrix4 identity;
    for (auto _ : state) mesh.sortPolygonsBackToFront(Vector3(500, 500, -2000), identity);
    state.counters["polygons/s"] = benchmark::Counter(100000.0 * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PackWeldAndSmoothPerTriangle)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PackWeldAndSmoothVsAssimp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortBackToFront)->Unit(benchmark::kMillisecond)->UseRealTime();
