// Vertices per second of every warp style on a text mesh of a million vertices, beside two yardsticks measured
// in the same run: Eigen applying one batched affine transform to the same positions (the floor: a warp does at
// least that much per vertex), and Blender's Simple Deform modifier on the same vertices, timed inside Blender's
// Python (tools/make_warp_blender_reference.py --time), for Twist, Bend and Taper.
//
//     build/bench/effects/effects_bench
//
// BM_Warp/<style>/<threads>/<space>: threads 0 is the whole OpenMP team; space 1 local (the warps compose
// through a matrix per vertex, 128 bytes of memory each), 2 global (they move the positions only). Warps are new
// warps of the style (no smoothing). Counters: Mvertices/s, and for the styles with a
// Blender peer blender_Mvertices/s and own/blender (the time ratio; below 1 is faster). BM_EigenFloor: Mvertices/s
// of the floor on one thread.

#include "bench/support/ScratchFolder.h"
#include "bench/extrude/ExtrudedTitle.h"
#include "effects/WarpApply.h"
#include "effects/WarpUnit.h"

#include <Eigen/Geometry>
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace {

constexpr int kTargetVertices = 1000000;

// The render meshes of the title's glyphs, laid out again in rows until a million vertices are reached.
const PackedObjDB& textMesh() {
    static PackedObjDB mesh = [] {
        PackedObjDB out;
        titlebench::Title& t = titlebench::title();
        for (int copy = 0; out.vertexCount() < kTargetVertices; ++copy) {
            const float dx = static_cast<float>((copy % 5) * 2500 - 5000);
            const float dy = static_cast<float>((copy / 5) * 150 - 600);
            for (ObjectX* object : t.objects) {
                PackedObjDB* glyph = object->evaluateGeometry(kVariantRender, nullptr);
                if (glyph == nullptr) continue;
                const float ox = static_cast<float>(object->transform().translate().x);
                for (int i = 0; i < glyph->vertexCount() && out.vertexCount() < kTargetVertices; ++i) {
                    const PackedVertex& v = glyph->vertex(i);
                    out.appendVertex(v.x + ox + dx, v.y + dy, v.z, v.u, v.v, v.nx, v.ny, v.nz);
                }
            }
        }
        return out;
    }();
    return mesh;
}

WarpInstance benchWarp(int style) {
    WarpInstance warp;
    warp.style = style;
    warp.axis = style == kWarpBendFromCenter ? kWarpAxisZ : (style == kWarpTaper ? kWarpAxisX : kWarpAxisY);
    warp.amount = 50;
    warp.limits = style >= kWarpSpherify && style <= kWarpSpherifyCustom ? 60 : 600;
    return warp;
}

double secondsOfWarp(int style, int globLoc, PackedObjDB& target, PackedObjDB& source) {
    const Matrix4 identity;
    const WarpUnit unit;
    WarpInstance warp = benchWarp(style);
    warp.globLoc = globLoc;
    const double start = omp_get_wtime();
    DynArray<Matrix4> perVertex; // made per evaluation, as the objects make it
    applyWarp(unit, warp, target, source, perVertex, identity, identity, identity, nullptr);
    return omp_get_wtime() - start;
}

// Blender's seconds per method on the text mesh's vertices; empty when blender is not installed.
const std::map<std::string, std::pair<double, int>>& blenderTimes() {
    static std::map<std::string, std::pair<double, int>> times = [] {
        std::map<std::string, std::pair<double, int>> out;
        const std::string points = benchscratch::path("points.f32");
        std::FILE* file = std::fopen(points.c_str(), "wb");
        if (file == nullptr) return out;
        const PackedObjDB& mesh = textMesh();
        for (int i = 0; i < mesh.vertexCount(); ++i) std::fwrite(&mesh.vertex(i).x, sizeof(float), 3, file);
        std::fclose(file);
        std::string output;
        const bool ran = titlebench::runProgram(
            {"blender", "-b", "--factory-startup", "--python",
             std::string(KINEMORA_SOURCE_DIR) + "/tools/make_warp_blender_reference.py", "--", "--time", points},
            &output);
        std::remove(points.c_str());
        if (!ran) return out;
        std::istringstream lines(output);
        for (std::string word; lines >> word;) {
            if (word != "blender") continue;
            std::string method;
            double seconds;
            int vertices;
            if (lines >> method >> seconds >> vertices) out[method] = {seconds, vertices};
        }
        return out;
    }();
    return times;
}

const char* blenderMethodOf(int style) {
    switch (style) {
    case kWarpTwistFromCenter: return "TWIST";
    case kWarpBendFromCenter: return "BEND";
    case kWarpTaper: return "TAPER";
    default: return nullptr;
    }
}

void BM_Warp(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const int globLoc = static_cast<int>(state.range(2));
    const int team = omp_get_max_threads();
    if (threads > 0) omp_set_num_threads(threads);
    const PackedObjDB& original = textMesh();
    PackedObjDB source(original), target(original);
    double seconds = 0;
    for (auto _ : state) {
        const double s = secondsOfWarp(style, globLoc, target, source);
        state.SetIterationTime(s);
        seconds += s;
    }
    omp_set_num_threads(team);
    const double perSecond = original.vertexCount() * static_cast<double>(state.iterations()) / seconds;
    state.counters["Mvertices/s"] = perSecond / 1e6;
    state.SetLabel(warpStyleName(style));
    if (const char* method = blenderMethodOf(style)) {
        const auto found = blenderTimes().find(method);
        if (found == blenderTimes().end()) {
            state.SetLabel(std::string(warpStyleName(style)) + "; blender skipped: not installed");
        } else {
            const double blenderPerSecond = found->second.second / found->second.first;
            state.counters["blender_Mvertices/s"] = blenderPerSecond / 1e6;
            state.counters["own/blender"] = blenderPerSecond / perSecond;
        }
    }
}

void warpArguments(benchmark::internal::Benchmark* b) {
    for (int style = kWarpBendFromCenter; style <= kWarpAdventure; ++style) {
        b->Args({style, 0, kWarpSpaceLocal});
        b->Args({style, 1, kWarpSpaceLocal});
        b->Args({style, 0, kWarpSpaceGlobal});
        b->Args({style, 1, kWarpSpaceGlobal});
    }
}
BENCHMARK(BM_Warp)->Apply(warpArguments)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The floor: every position through one affine transform, batched, on one thread.
void BM_EigenFloor(benchmark::State& state) {
    const PackedObjDB& mesh = textMesh();
    const int n = mesh.vertexCount();
    Eigen::Matrix3Xf points(3, n), out(3, n);
    for (int i = 0; i < n; ++i) points.col(i) << mesh.vertex(i).x, mesh.vertex(i).y, mesh.vertex(i).z;
    Eigen::Affine3f transform = Eigen::Translation3f(5, -3, 2) * Eigen::AngleAxisf(0.4f, Eigen::Vector3f::UnitY());
    for (auto _ : state) {
        out.noalias() = transform * points;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["Mvertices/s"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EigenFloor)->Unit(benchmark::kMillisecond);

} // namespace
