// Relayout and repaint of the set-up window with every one of its 17 panel kinds shown, at 1920 x 1080, beside a
// bare cairo fill of the same area, timed in randomly ordered pairs on one core.
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "platform/win/WinTesting.h"
#include "scene/SceneX.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Set-up and teardown stay outside the timed lambdas, so a pair compares only one relayout and
// repaint with one fill of the same 1920 x 1080 pixels.
void setupWindowRelayoutVsCairoFill(benchmark::State& state) {
    registerMemberKinds();
    // Set before the application initialises, so that start-up code reading the variable gets the
    // scratch folder.
    setenv("XDG_DATA_HOME", benchscratch::path("setup-window").c_str(), 1);
    OrvalisApp app;
    app.initialize();
    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    app.sceneManager().setCurrentScene(scene.get());
    VellFrameManager& frames = *app.frameManager();
    frames.buildPanels(false, kWidth, kHeight);
    // togglePanel flips the state, so without the check a panel already shown would be hidden.
    for (int kind = 0; kind < VellFrameManager::kPanelCount; ++kind)
        if (!frames.isPanelShown(kind)) frames.togglePanel(kind);
    ovFrameWindow* window = frames.frameWindow();
    window->setBounds(ovRect(0, 0, kWidth, kHeight));
    window->show();
    // Handles the messages left by building and showing the window, which would otherwise be
    // charged to the first timed run.
    kinemora::win::dispatchPending();
    // Counted from the real state after the toggles; a panels_shown below kPanelCount means the
    // figure covers fewer panels.
    int shown = 0;
    for (int kind = 0; kind < VellFrameManager::kPanelCount; ++kind) shown += frames.isPanelShown(kind) ? 1 : 0;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    auto fill = [&] {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.237, 0.237, 0.237);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    };
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                window->layoutFrames();
                window->tree()->refreshFrames(true);
                // Dispatched inside the timing, so that work the two calls leave pending counts
                // towards this run.
                kinemora::win::dispatchPending();
            });
        },
        [&] { return pairedtiming::secondsOf(fill); }, 50);
    state.counters["panels_shown"] = shown;
    cairo_surface_destroy(surface);
    frames.destroyPanels();
    // The scene is declared after app and so is destroyed first; clearing it here keeps the
    // manager from holding a dangling pointer.
    app.sceneManager().setCurrentScene(nullptr);
}
BENCHMARK(setupWindowRelayoutVsCairoFill)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
