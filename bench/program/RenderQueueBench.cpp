// The render queue's unattended run of three 10-frame PNG items beside the same work without the queue: the same
// three projects opened as the queue opens them, their frames rendered and saved in-process, and the project
// open before opened again. Timed in randomly ordered pairs on one core; the ratio is the queue's overhead (its
// list file, rows, render windows and their titles).
#include "app/OrvalisApp.h"
#include "app/RenderQueueHost.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "panels/VellRenderPanel.h"
#include "render/RenderItemUnit.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "shading/Camera.h"
#include "tests/app/TitleProject.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProjects = 3;
constexpr int kLastFrame = 9;

// The window the panel lives in, as the set-up window's workspace holds it.
class PanelOwner : public ovWindow {
public:
    PanelOwner() : ovWindow(ovRect(0, 0, 300, 300), nullptr, "owner", {.popup = true}) { create(); }
};

// The frames of the project open, rendered and saved as the queue's render windows save them.
void renderFrames(OrvalisApp& app, const std::string& stem) {
    VellSceneManager& scenes = app.sceneManager();
    const RenderSettingsRecord& record = scenes.renderSettings();
    VellSceneRenderer& renderer = scenes.sceneRenderer();
    for (int frame = 0; frame <= kLastFrame; ++frame) {
        Camera* camera = scenes.sceneCamera();
        ViewDisplayState state =
            projectFrameState(record, projectTiming(scenes), renderer, camera != nullptr ? camera->name() : "",
                              static_cast<int>(record.width), static_cast<int>(record.height));
        app.trackManager().setCurrentTime(frame);
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(*scenes.currentScene(), state);
        if (picture)
            picture->saveFile((stem + RenderItemUnit::outputSuffix(RenderItemUnit::kPNG, true, frame)).c_str(), true);
    }
}

void renderQueueVsInProcessRenders(benchmark::State& state) {
    registerMemberKinds();
    const std::string folder = benchscratch::path("render-queue");
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::create_directories(folder + "/out");
    OrvalisApp app;
    if (!app.initialize()) {
        state.SkipWithError("the application could not start");
        return;
    }
    titleproject::Options options;
    options.workFrameStart = 0;
    options.workFrameEnd = kLastFrame;
    std::vector<std::string> projects;
    for (int i = 0; i < kProjects; ++i) {
        projects.push_back(folder + "/title" + std::to_string(i) + ".ova");
        if (titleproject::write(app, projects.back().c_str(), options) != 0) {
            state.SkipWithError("the title projects could not be written (DejaVu Sans Bold missing?)");
            return;
        }
    }
    const std::string before = projects[0];
    app.reopenAfterQueue(before, 1);

    RenderQueueContext context = renderQueueContext(app);
    context.listPath = folder + "/Batch Render List";
    context.confirmCloseScene = nullptr;
    context.endBeeps = [] {};
    context.showMessage = [](const char*) {};
    PanelOwner owner;
    VellRenderPanel panel(ovRect(0, 0, 300, 300), &owner, "Batch Project Rendering", context);
    panel.create();
    ovEvent sized;
    panel.onSize(sized);
    for (int i = 0; i < kProjects; ++i) {
        auto* item = new RenderItemUnit;
        item->ProjectPath.setNormalized(projects[static_cast<std::size_t>(i)].c_str());
        item->OutputPath.setNormalized((folder + "/out/queue" + std::to_string(i)).c_str());
        item->Type = RenderItemUnit::kPNG;
        item->VariableIndex = -1;
        panel.addItemRow(item);
    }

    int rendered = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            for (int i = 0; i < panel.rowCount(); ++i) panel.rowItem(i)->Status = RenderItemUnit::kNotRendered;
            panel.writeRenderList();
            const double seconds = pairedtiming::secondsOf([&] { panel.runQueue(); });
            for (int i = 0; i < panel.rowCount(); ++i)
                rendered += panel.rowItem(i)->Status == RenderItemUnit::kRenderedOK ? 1 : 0;
            return seconds;
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                for (int i = 0; i < kProjects; ++i) {
                    app.openQueuedProject(projects[static_cast<std::size_t>(i)]);
                    renderFrames(app, folder + "/out/direct" + std::to_string(i));
                }
                app.reopenAfterQueue(before, 1);
            });
        },
        3);
    state.counters["items_rendered"] = rendered;
}
BENCHMARK(renderQueueVsInProcessRenders)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
