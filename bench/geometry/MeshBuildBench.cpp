// Packing, welding and smoothing a mesh of one million triangles, beside assimp's JoinIdenticalVertices and
// GenSmoothNormals on the same triangles; and the back-to-front sort of 100,000 polygons.

#include "foundation/Matrix4.h"
#include "geometry/PackedObjDB.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A torus of 1000 x 500 quads cut into two triangles each: every corner carries its position and texture
// coordinate, as a model reader hands them over before welding.
struct TriangleSoup {
    std::vector<double> positions;  // 9 per triangle
    std::vector<double> texCoords;  // 6 per triangle
    int triangles = 0;
};

const TriangleSoup& torusSoup() {
    static const TriangleSoup soup = [] {
        TriangleSoup s;
        const int around = 1000, tube = 500;
        auto corner = [&](int i, int j) {
            const double a = 2 * M_PI * i / around, b = 2 * M_PI * j / tube;
            const double r = 3 + std::cos(b);
            s.positions.insert(s.positions.end(), {r * std::cos(a), r * std::sin(a), std::sin(b)});
            s.texCoords.insert(s.texCoords.end(), {double(i) / around, double(j) / tube});
        };
        for (int i = 0; i < around; ++i)
            for (int j = 0; j < tube; ++j) {
                corner(i, j), corner(i + 1, j), corner(i + 1, j + 1);
                corner(i, j), corner(i + 1, j + 1), corner(i, j + 1);
                s.triangles += 2;
            }
        return s;
    }();
    return soup;
}

void BM_PackWeldAndSmooth(benchmark::State& state) {
    const TriangleSoup& soup = torusSoup();
    const double noNormal[3] = {0, 0, 0};
    for (auto _ : state) {
        PackedObjDB mesh;
        int corners[3];
        for (int t = 0; t < soup.triangles; ++t) {
            for (int c = 0; c < 3; ++c) {
                const int k = 3 * t + c;
                const double uv[3] = {soup.texCoords[2 * k], soup.texCoords[2 * k + 1], 0};
                corners[c] = mesh.addWeldedVertex(&soup.positions[3 * k], noNormal, uv);
            }
            mesh.addFaceOfVertices(3, corners, 0, 0, -1);
        }
        mesh.smoothNormals(175);
        benchmark::DoNotOptimize(mesh.vertexCount());
    }
    state.counters["vertices/s"] = benchmark::Counter(3.0 * soup.triangles * state.iterations(), benchmark::Counter::kIsRate);
}

std::string soupAsObj(const TriangleSoup& soup) {
    std::string text;
    char line[128];
    for (int k = 0; k < 3 * soup.triangles; ++k) {
        std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\nvt %.9g %.9g\n", soup.positions[3 * k], soup.positions[3 * k + 1],
                      soup.positions[3 * k + 2], soup.texCoords[2 * k], soup.texCoords[2 * k + 1]);
        text += line;
    }
    for (int t = 0; t < soup.triangles; ++t) {
        const int a = 3 * t + 1;
        std::snprintf(line, sizeof line, "f %d/%d %d/%d %d/%d\n", a, a, a + 1, a + 1, a + 2, a + 2);
        text += line;
    }
    return text;
}

void BM_AssimpJoinAndSmooth(benchmark::State& state) {
    static const std::string obj = soupAsObj(torusSoup());
    for (auto _ : state) {
        state.PauseTiming();
        Assimp::Importer importer;
        importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, 175.0f);
        importer.ReadFileFromMemory(obj.data(), obj.size(), 0, "obj");
        state.ResumeTiming();
        const aiScene* scene = importer.ApplyPostProcessing(aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals);
        benchmark::DoNotOptimize(scene->mMeshes[0]->mNumVertices);
        state.PauseTiming();
        importer.FreeScene();
        state.ResumeTiming();
    }
    state.counters["vertices/s"] =
        benchmark::Counter(3.0 * torusSoup().triangles * state.iterations(), benchmark::Counter::kIsRate);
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

}  // namespace

BENCHMARK(BM_PackWeldAndSmooth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AssimpJoinAndSmooth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortBackToFront)->Unit(benchmark::kMillisecond)->UseRealTime();
