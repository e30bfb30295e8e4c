// Nanoseconds per sample of material shading of a plain material under three point lights, on one thread and on
// fifteen, beside a minimal Blinn-Phong loop over the same samples and lights as the floor of what a lit sample
// can cost.
//
//   build/bench/shading/shading_bench --benchmark_filter=Shade
// Compare the time per item of ShadePlainMaterial/1 with BlinnPhongFloor/1 (and /15 with /15).
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "shading/FrameLights.h"
#include "shading/MaterialX.h"
#include "shading/ShadeRequest.h"
#include "shading/ShadeSample.h"
#include "shading/ShadingUtilities.h"

namespace {

constexpr int kSide = 256;
constexpr double kRadius = 100.0;
const Vector3 kEye(0.0, 0.0, 300.0);
const Vector3 kLights[3] = {{200.0, 200.0, 200.0}, {-200.0, 100.0, 150.0}, {0.0, -250.0, 100.0}};
constexpr double kIntensity = 0.5;

// Points and normals of a hemisphere facing the eye.
struct Surface {
    std::vector<Vector3> points, normals;
    Surface() {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const double u = (x + 0.5) / kSide * 2.0 - 1.0, v = (y + 0.5) / kSide * 2.0 - 1.0;
                const double z = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
                const Vector3 n = Vector3::normalized(Vector3(u, v, z + 1e-3));
                normals.push_back(n);
                points.push_back(n * kRadius);
            }
        }
    }
};

const Surface& surface() {
    static const Surface s;
    return s;
}

template <class Shade>
void shadeSurface(benchmark::State& state, Shade&& shade) {
    const int threads = static_cast<int>(state.range(0));
    const Surface& s = surface();
    const int count = static_cast<int>(s.points.size());
    double checksum = 0.0;
    for (auto _ : state) {
        double sum = 0.0;
#pragma omp parallel for num_threads(threads) schedule(static, 256) reduction(+ : sum)
        for (int i = 0; i < count; ++i)
            sum += shade(s.points[static_cast<size_t>(i)], s.normals[static_cast<size_t>(i)]);
        checksum += sum;
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * count);
}

void ShadePlainMaterial(benchmark::State& state) {
    prepareShadingTables();
    SceneX scene;
    MaterialX material(&scene, "Plain");
    for (const Vector3& position : kLights) {
        auto* light = new LightX(&scene, "L");
        light->DAGNode::transform().setTranslate(position);
        light->setIntensity(kIntensity);
        light->updateDirection();
    }
    // The renderer's way: the frame's lights gathered once.
    const FrameLights lights = FrameLights::ofScene(&scene, false);
    ShadeRequest request;
    request.fixedTime = true;
    request.lights = &lights;
    shadeSurface(state, [&](const Vector3& p, const Vector3& n) {
        ShadeSample sample;
        sample.point = p;
        sample.normal = n;
        sample.eye = kEye;
        sample.uMin = sample.uMax = 0.5;
        sample.vMin = sample.vMax = 0.5;
        RGBAColor out;
        return double(material.shade(out, sample, request).r);
    });
}

// Diffuse plus a Blinn-Phong highlight of sharpness 80 per light, clamped: the least a lit sample does.
void BlinnPhongFloor(benchmark::State& state) {
    shadeSurface(state, [&](const Vector3& p, const Vector3& n) {
        const Vector3 view = Vector3::normalized(kEye - p);
        double diffuse = 0.0, highlight = 0.0;
        for (const Vector3& position : kLights) {
            const Vector3 toLight = Vector3::normalized(position - p);
            diffuse += kIntensity * std::max(0.0, n.dot(toLight));
            const double f = std::max(0.0, n.dot(Vector3::normalized(toLight + view)));
            highlight += kIntensity * 0.2 * std::pow(f, 80.0);
        }
        return std::min(1.0, 0.8 * diffuse + highlight);
    });
}

} // namespace

BENCHMARK(ShadePlainMaterial)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BlinnPhongFloor)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
