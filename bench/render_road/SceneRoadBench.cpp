// The whole road per frame at 1920 x 1080, anti-alias 3: the title scene built from the font (outlines,
// profiles, extruded objects, material, light, camera), its geometry evaluated, the frame rendered by the
// software road or the OpenGL road, and the picture saved as PNG. Beside it, on the same world-space mesh
// exported once: POV-Ray 3.7 (its scene parse, render with the soft-shadow area light and PNG save) and
// Blender's workbench engine run headless (process start, OBJ import, render and save). A peer that is not
// installed is skipped.
#include "bench/support/ScratchFolder.h"
#include "TitleMeshExport.h"
#include "TitleScene.h"

#include "bench/support/PairedTiming.h"

#include "document/MemberKinds.h"
#include "render/image/ImageBuffer.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/TextureCacheGL.h"
#include "render/VellSceneRenderer.h"
#include "shading/MapTextureCache.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const std::string& workFolder() {
    return benchscratch::folder();
}

bool installed(const char* program) {
    const std::string command = std::string("command -v ") + program + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// One frame of the whole road; an empty text when it went through, else why it did not. With save false the
// picture is not written, to tell the save's share of the road.
std::string roadFrame(int method, bool save) {
    registerMemberKinds();
    std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene();
    if (!title) return "DejaVu Sans Bold is not installed";
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    std::string failure;
    VellSceneRenderer renderer;
    ViewDisplayState display = titletest::titleOutputState(renderer, method, kWidth, kHeight);
    try {
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(title->scene, display);
        const std::string png = workFolder() + "/ours.png";
        if (!picture || (save && picture->saveFile(png.c_str(), true) != 0)) failure = "the frame was not saved";
    } catch (const SceneRenderError& error) {
        failure = error.what();
    }
    cache.clear(false);
    MapTextureCache::install(nullptr);
    return failure;
}

void renderRoad(benchmark::State& state, int method) {
    for (auto _ : state) {
        const std::string failure = roadFrame(method, state.range(0) != 0);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    state.counters["threads"] = omp_get_max_threads();
}

void BM_WholeRoadSoftware(benchmark::State& state) {
    renderRoad(state, ViewDisplayState::kRenderSoftware);
}
BENCHMARK(BM_WholeRoadSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WholeRoadOpenGL(benchmark::State& state) {
    renderRoad(state, ViewDisplayState::kRenderOpenGL);
}
BENCHMARK(BM_WholeRoadOpenGL)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The road's first half alone: the scene built from the font and every object's render geometry.
void BM_SceneAndGeometryOnly(benchmark::State& state) {
    registerMemberKinds();
    for (auto _ : state) {
        std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene();
        if (!title) {
            state.SkipWithError("DejaVu Sans Bold is not installed");
            break;
        }
        for (int i = 0; i < title->scene.objectCount(); ++i)
            benchmark::DoNotOptimize(title->scene.objectAt(i)->evaluateGeometry(kVariantRender, nullptr));
    }
}
BENCHMARK(BM_SceneAndGeometryOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The peers' inputs, written once from the same scene.
struct PeerFiles {
    std::string pov, hardPov, obj, script, povPng, blenderPng;
    bool ready = false;
};

const PeerFiles& peerFiles() {
    static const PeerFiles files = [] {
        registerMemberKinds();
        PeerFiles f;
        const std::string folder = workFolder();
        f.pov = folder + "/title.pov";
        f.hardPov = folder + "/title_hard.pov";
        f.obj = folder + "/title.obj";
        f.script = folder + "/title.py";
        f.povPng = folder + "/povray.png";
        f.blenderPng = folder + "/blender.png";
        std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene();
        if (!title) return f;
        const titlebench::WorldMesh mesh = titlebench::worldMeshOf(title->scene);
        const Vector3 light = title->spot->worldMatrix().translation();
        f.ready = titlebench::writePovScene(mesh, *title->camera, light, kWidth, kHeight, true, f.pov) &&
                  titlebench::writePovScene(mesh, *title->camera, light, kWidth, kHeight, false, f.hardPov) &&
                  titlebench::writeObj(mesh, f.obj) &&
                  titlebench::writeBlenderScript(f.obj, *title->camera, kWidth, kHeight, f.blenderPng, f.script);
        return f;
    }();
    return files;
}

void runPeer(benchmark::State& state, const char* program, const std::string& command) {
    if (!installed(program)) {
        state.SkipWithError((std::string(program) + " is not installed").c_str());
        return;
    }
    if (!peerFiles().ready) {
        state.SkipWithError("the title scene could not be exported");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError((std::string(program) + " failed").c_str());
            return;
        }
    }
}

// POV-Ray on the title at 1920 x 1080: anti-aliasing with a 3 x 3 grid of samples per pixel (method 1, depth 3),
// as our anti-alias 3, on the given number of threads.
std::string povCommand(bool soft, int threads) {
    const PeerFiles& f = peerFiles();
    return "povray +I" + (soft ? f.pov : f.hardPov) + " +O" + f.povPng + " +W1920 +H1080 +UA -D +A0.0 +AM1 +R3 +WT" +
           std::to_string(threads) + " > /dev/null 2>&1";
}

// Argument 1: the soft shadow of an area light; 0: a hard shadow, for the cost of the rest of the frame.
void BM_PovRay(benchmark::State& state) {
    runPeer(state, "povray", povCommand(state.range(0) != 0, omp_get_max_threads()));
}
BENCHMARK(BM_PovRay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BlenderWorkbench(benchmark::State& state) {
    const PeerFiles& f = peerFiles();
    runPeer(state, "blender", "blender -b -noaudio -P " + f.script + " > /dev/null 2>&1");
}
BENCHMARK(BM_BlenderWorkbench)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Blender's own start and stop, to tell its render from its process.
void BM_BlenderStartOnly(benchmark::State& state) {
    runPeer(state, "blender", "blender -b -noaudio --python-expr 'pass' > /dev/null 2>&1");
}
BENCHMARK(BM_BlenderStartOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The comparisons in pairs of random order on one core (bench/support/PairedTiming.h): our whole road against
// POV-Ray with the hard shadow and against Blender's workbench, each writing its PNG.
void comparePaired(benchmark::State& state, int method, const char* program, const std::string& command) {
    if (!installed(program) || !peerFiles().ready) {
        state.SkipWithError((std::string(program) + " is not installed or the title could not be exported").c_str());
        return;
    }
    std::string failure;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { failure = roadFrame(method, true); }); },
        [&] { return pairedtiming::secondsOf([&] { std::system(command.c_str()); }); }, 2);
    if (!failure.empty()) state.SkipWithError(failure.c_str());
}

void BM_WholeRoadSoftwareVsPovRay(benchmark::State& state) {
    comparePaired(state, ViewDisplayState::kRenderSoftware, "povray", povCommand(false, 1));
}
BENCHMARK(BM_WholeRoadSoftwareVsPovRay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WholeRoadSoftwareVsBlender(benchmark::State& state) {
    comparePaired(state, ViewDisplayState::kRenderSoftware, "blender",
                  "blender -b -noaudio -P " + peerFiles().script + " > /dev/null 2>&1");
}
BENCHMARK(BM_WholeRoadSoftwareVsBlender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WholeRoadOpenGLVsBlender(benchmark::State& state) {
    comparePaired(state, ViewDisplayState::kRenderOpenGL, "blender",
                  "blender -b -noaudio -P " + peerFiles().script + " > /dev/null 2>&1");
}
BENCHMARK(BM_WholeRoadOpenGLVsBlender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
