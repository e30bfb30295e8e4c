// The software rasterizer's share of a 1920 x 1080 frame: filing 40 tessellated spheres (128,000 triangles,
// standing in for a line of bevelled glyphs) into strips, then rasterizing every strip and resolving every
// pixel on OpenMP workers, at anti-alias 1, 3 and 5 and on 1 and 15 threads. Shading is not included.
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Triangle {
    Vector3 p[3];
};

const std::vector<Triangle>& glyphs() {
    static const std::vector<Triangle> triangles = [] {
        std::vector<Triangle> out;
        const int rings = 40, segments = 40;
        for (int g = 0; g < 40; ++g) {
            const Vector3 centre{-19.5 + (g % 10) * 4.3, -6.0 + (g / 10) * 4.0, -60.0};
            auto at = [&](int r, int s) {
                const double theta = M_PI * r / rings, phi = 2 * M_PI * s / segments;
                return Vector3{centre.x + 1.9 * std::sin(theta) * std::cos(phi),
                               centre.y + 1.9 * std::sin(theta) * std::sin(phi), centre.z + 1.9 * std::cos(theta)};
            };
            for (int r = 0; r < rings; ++r)
                for (int s = 0; s < segments; ++s) {
                    out.push_back({{at(r, s), at(r + 1, s), at(r + 1, s + 1)}});
                    out.push_back({{at(r, s), at(r + 1, s + 1), at(r, s + 1)}});
                }
        }
        return out;
    }();
    return triangles;
}

// The glyphs filed into a new scene of a 1920 x 1080 frame seen through the default lens.
std::unique_ptr<RasterScene> fileGlyphs(int antiAlias) {
    RasterCamera camera;
    RasterSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.antiAlias = antiAlias;
    auto scene = std::make_unique<RasterScene>(nullptr, settings, &camera, false, nullptr);
    const std::vector<Triangle>& triangles = glyphs();
    for (size_t i = 0; i < triangles.size(); ++i)
        scene->addCameraTriangle(triangles[i].p, int32_t(i), 0, kTriangleOpaque, uint32_t(i / 3200));
    scene->finishFiling();
    return scene;
}

void BM_RasterFrame(benchmark::State& state) {
    const int antiAlias = int(state.range(0));
    omp_set_num_threads(int(state.range(1)));
    double covered = 0;
    for (auto _ : state) {
        std::unique_ptr<RasterScene> owned = fileGlyphs(antiAlias);
        RasterScene& scene = *owned;
        double sum = 0;
#pragma omp parallel for schedule(dynamic, 1) reduction(+ : sum)
        for (int position = 0; position < scene.bucketCount(); ++position) {
            RasterBucket* bucket = scene.rasterizeBucket(position);
            DynArray<ResolveNode> nodes;
            for (int py = bucket->y0() / antiAlias; py <= bucket->y1() / antiAlias; ++py)
                for (int px = bucket->x0() / antiAlias; px <= bucket->x1() / antiAlias; ++px)
                    if (bucket->resolvePixel(px, py, nodes)) sum += 1;
            scene.releaseBucket(position);
        }
        covered = sum;
    }
    state.counters["drawn_pixels"] = covered;
    omp_set_num_threads(omp_get_num_procs());
}

// The serial part of the frame above: projecting, clipping and filing the triangles on one thread.
void BM_RasterFiling(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fileGlyphs(int(state.range(0)))->bucketCount());
}

BENCHMARK(BM_RasterFiling)->Arg(1)->Arg(5)->ArgName("aa")->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RasterFrame)
    ->ArgsProduct({{1, 3, 5}, {1, 15}})
    ->ArgNames({"aa", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
