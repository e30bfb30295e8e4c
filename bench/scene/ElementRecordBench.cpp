// The software renderer's per-sample surface evaluation: an element record evaluated at a sample's weights
// (world point and unit normal, as a plain material asks) beside the least a renderer could do instead, a
// barycentric set-up per sample (three index loads, then the point and normal blended from the corners and the
// normal normalised), on the same random samples of a sphere's triangles in the same run. Also the filling of a
// record per triangle (interpolateElements). Counters: ns per call of each and the ratio record / barycentric.
#include "document/MemberKinds.h"
#include "geometry/PackedObjDB.h"
#include "scene/ElementRecord.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/ElementRecordEvaluation.h"
#include "shading/ShadeSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Sphere {
    std::unique_ptr<SceneX> scene;
    ObjectP* object = nullptr;
    WorldElements elements;
    const ElementInterpValue* value = nullptr;
    struct Triangle {
        int element, triangle;
    };
    std::vector<Triangle> triangles;

    Sphere() {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("bench");
        object = ObjectP::createSphereObject(scene.get(), "Sphere", 3.0);
        object->evaluateGeometry(1, nullptr);
        elements = object->pushWorldSettings(1);
        value = elements.value;
        const PackedObjDB& mesh = *value->mesh;
        for (int e = 0; e < mesh.polygons.count(); ++e)
            for (int k = 0; k + 2 < mesh.polygons[e].vertexCount; ++k) triangles.push_back({e, k});
    }
};

Sphere& sphere() {
    static Sphere made;
    return made;
}

// One sample: its triangle and weights.
struct Sample {
    int triangle;
    float u, v;
};

std::vector<Sample> samples(int count, int triangles) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Sample> out(count);
    for (Sample& s : out) {
        s.triangle = int(random() % triangles);
        s.u = unit(random), s.v = unit(random);
        if (s.u + s.v > 1.0f) s.u = 1.0f - s.u, s.v = 1.0f - s.v;
    }
    return out;
}

void BM_ElementEvaluationBesideBarycentric(benchmark::State& state) {
    Sphere& s = sphere();
    const PackedObjDB& mesh = *s.value->mesh;
    const auto& world = *static_cast<const DynArray<Float3>*>(s.value->worldVertices);
    const auto& normals = *static_cast<const DynArray<Float3>*>(s.value->worldNormals);
    const int n = static_cast<int>(s.triangles.size());
    // The renderer fills a triangle's record once and evaluates it for every sample on the triangle.
    std::vector<ElementRecord> records(n);
    std::vector<int> corners(3 * size_t(n));
    for (int t = 0; t < n; ++t) {
        ShadeSample sample;
        sample.element = s.triangles[t].element;
        sample.triangle = s.triangles[t].triangle;
        s.object->interpolateElements(s.elements, &sample, &records[t]);
        const PackedPolygon& p = mesh.polygons[sample.element];
        corners[3 * t] = mesh.indices[p.firstIndex];
        corners[3 * t + 1] = mesh.indices[p.firstIndex + sample.triangle + 1];
        corners[3 * t + 2] = mesh.indices[p.firstIndex + sample.triangle + 2];
    }
    const std::vector<Sample> work = samples(1 << 16, n);
    const double cu[4] = {0, 0, 0, 0}, cv[4] = {0, 0, 0, 0};
    double recordSeconds = 0, plainSeconds = 0;
    int64_t calls = 0;
    ShadeSample shade;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const Sample& x : work) evaluateElementRecord(records[x.triangle], shade, x.u, x.v, cu, cv);
        benchmark::DoNotOptimize(shade.point);
        recordSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        float sink = 0;
        for (const Sample& x : work) {
            const int* c = &corners[3 * size_t(x.triangle)];
            const Float3 &a = world[c[0]], &b = world[c[1]], &d = world[c[2]];
            const Float3 &na = normals[c[0]], &nb = normals[c[1]], &nd = normals[c[2]];
            const float w = 1.0f - x.u - x.v;
            const float px = x.u * a.x + x.v * b.x + w * d.x, py = x.u * a.y + x.v * b.y + w * d.y,
                        pz = x.u * a.z + x.v * b.z + w * d.z;
            float nx = x.u * na.x + x.v * nb.x + w * nd.x, ny = x.u * na.y + x.v * nb.y + w * nd.y,
                  nz = x.u * na.z + x.v * nb.z + w * nd.z;
            const float scale = 1.0f / std::sqrt(nx * nx + ny * ny + nz * nz);
            nx *= scale, ny *= scale, nz *= scale;
            Vector3 point(px, py, pz), normal(nx, ny, nz);
            benchmark::DoNotOptimize(point);
            benchmark::DoNotOptimize(normal);
            sink += px;
        }
        benchmark::DoNotOptimize(sink);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        calls += static_cast<int64_t>(work.size());
    }
    state.counters["record_ns"] = 1e9 * recordSeconds / double(calls);
    state.counters["barycentric_ns"] = 1e9 * plainSeconds / double(calls);
    state.counters["record/barycentric"] = recordSeconds / plainSeconds;
}

void BM_InterpolateElements(benchmark::State& state) {
    Sphere& s = sphere();
    const int n = static_cast<int>(s.triangles.size());
    ElementRecord record;
    int64_t calls = 0;
    for (auto _ : state) {
        for (int t = 0; t < n; ++t) {
            ShadeSample sample;
            sample.element = s.triangles[t].element;
            sample.triangle = s.triangles[t].triangle;
            benchmark::DoNotOptimize(s.object->interpolateElements(s.elements, &sample, &record));
        }
        calls += n;
    }
    state.counters["ns/triangle"] =
        benchmark::Counter(double(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ElementEvaluationBesideBarycentric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpolateElements)->Unit(benchmark::kMicrosecond);
