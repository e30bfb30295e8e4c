// The effect's costs inside a host beside what the application pays for the same work, measured in pairs in
// one run (PairedTiming.h):
//  - a 1920 x 1080 frame of the title project through the test host's render command, beside the scene
//    renderer rendering the same project and frame alone (aim: ratio at most 1.05);
//  - flattening a project of about 2 MB into a host handle, beside writing the same project to a file
//    (aim: ratio at most 1.2).
#include "../support/PairedTiming.h"
#include "../support/ScratchFolder.h"

#include "app/OrvalisApp.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/OrvalisPlug.h"
#include "plugin/effect/SequenceData.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "testhost/TestHost.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kTitleProject = std::string(KINEMORA_SOURCE_DIR) + "/tests/data/plugin/title_640x480.ova";

Composition hdComposition() {
    Composition comp;
    comp.width = 1920;
    comp.height = 1080;
    CompositionLayer layer;
    layer.name = "Title";
    layer.effect = "kinemora";
    layer.project = kTitleProject;
    comp.layers.push_back(layer);
    return comp;
}

// A host with the title project open on its instance, as a render engine.
std::unique_ptr<TestHost> openedHost() {
    auto host = std::make_unique<TestHost>(effectMain, hdComposition());
    host->setRenderEngine(true);
    std::string error;
    if (host->globalSetup() != 0 || host->resetupFrom(host->handedOverSequenceData(error)) != 0) return nullptr;
    return host;
}

OrvalisPlug* plugOf(TestHost& host) {
    const std::vector<unsigned char> live = host.handles().bytesOf(host.sequenceData());
    return live.size() == kLiveRecordSize ? LivePlugRegistry::instance().find(liveRecordAddress(live.data())).plug
                                          : nullptr;
}

void BM_FrameThroughTheHost(benchmark::State& state) {
    std::unique_ptr<TestHost> host = openedHost();
    OrvalisApp app(AppRole::Standalone);
    if (!host || !app.initialize(false) || !app.openCommandLineFile(kTitleProject.c_str())) {
        state.SkipWithError("the title project could not be opened");
        return;
    }
    VellSceneManager& scenes = app.sceneManager();
    VellSceneRenderer renderer;
    Camera* camera = scenes.sceneCamera();
    ViewDisplayState frame = projectFrameState(scenes.renderSettings(), projectTiming(scenes), renderer,
                                               camera != nullptr ? camera->name() : "", 1920, 1080);
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { host->render(12); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                OrvalisApp::setInstance(&app);
                app.trackManager().setCurrentTime(12, true);
                ViewDisplayState copy = frame;
                std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(*scenes.currentScene(), copy);
                benchmark::DoNotOptimize(picture.get());
                OrvalisApp::setInstance(nullptr);
            });
        },
        3);
    host->sequenceSetdown();
    host->globalSetdown();
}
BENCHMARK(BM_FrameThroughTheHost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FlattenBesideWritingAFile(benchmark::State& state) {
    std::unique_ptr<TestHost> host = openedHost();
    OrvalisPlug* plug = host ? plugOf(*host) : nullptr;
    if (plug == nullptr || plug->plugApp() == nullptr) {
        state.SkipWithError("the title project could not be opened");
        return;
    }
    OrvalisApp& app = *plug->plugApp();
    OrvalisApp::setInstance(&app);
    // Boxes until the project's text is about 2 MB.
    SceneX* scene = app.sceneManager().currentScene();
    char name[32];
    for (int i = 0; i < 1800; ++i) {
        std::snprintf(name, sizeof name, "Box %d", i);
        ObjectP::createCubeObject(scene, name, 10.0 + i, 10.0, 10.0);
    }
    OrvalisApp::setInstance(nullptr);
    benchscratch::ScratchFolder folder;
    const std::string path = folder.path() + "/project.ova";
    size_t flatBytes = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            std::vector<unsigned char> flat;
            const double seconds = pairedtiming::secondsOf([&] { host->flatten(flat); });
            flatBytes = flat.size();
            return seconds;
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                OrvalisApp::setInstance(&app);
                app.sceneManager().writeFile(path.c_str(), false);
                OrvalisApp::setInstance(nullptr);
            });
        },
        5);
    state.counters["flat_MB"] = flatBytes / 1e6;
    host->sequenceSetdown();
    host->globalSetdown();
}
BENCHMARK(BM_FlattenBesideWritingAFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
