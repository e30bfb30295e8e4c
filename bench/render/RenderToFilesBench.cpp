// Render Movie to a PNG sequence through the Output panel's driver beside the renderer alone writing the same
// files, in one run: 30 frames at 1280 x 720 of a 10-glyph title by the software road, the driver's render
// window on the headless display. The driver adds the window, its display copy (counted: one per frame) and the
// pumping between frames; the ratio own / peer should stay at 1.05 or below.
#include "app/OrvalisApp.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "animation/VellTrackManager.h"
#include "panels/output/RenderToWindowOrFile.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "shading/Camera.h"
#include "tests/render/TitleScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times one movie made in two ways from the same scene. BenchTitle starts the application headless
// and sets the scene, size, method and frame range that both sides use. The own side calls
// renderToWindowOrFile, with BenchHost and BenchStarter in place of the application's windows and
// panel, and a dialog responder types the file name. The peer side steps the time, renders and
// saves each frame itself. The host outlives the single runs, so its count of display copies adds
// up over them.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 30;

// The application's side as a headless program has it: one list of windows, no titles on a desktop.
class BenchHost : public RenderOutputHost {
public:
    bool standalone() const override { return true; }
    std::string frameWindowTitle() const override { return "bench.ova"; }
    std::string mainWindowTitle() const override { return title_; }
    void setMainWindowTitle(const char* title) override { title_ = title; }
    void addRenderWindow(ovWindow* window) override { windows_.push_back(window); }
    // The copies are read from the window here, while the pointer is still valid. A window of
    // another type fails the cast and adds nothing.
    void removeRenderWindow(ovWindow* window) override {
        if (auto* render = dynamic_cast<VellRenderWindow*>(window)) displayCopies += render->displayCopiesBuilt();
        std::erase(windows_, window);
    }
    bool listsRenderWindow(const ovWindow* window) const override {
        return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
    }
    int renderWindowCount() const override { return static_cast<int>(windows_.size()); }
    void setDocumentWindowTitle(ovWindow* window, const char* title) override { window->setTitle(title); }
    void previewSelectionChanged(int) override {}
    void menusChanged() override {}
    void showMessage(const char* text) override { std::fprintf(stderr, "%s\n", text); }
    // The bell's pause belongs to the desktop, not to the render.
    void movieEndBeeps() override {}
    void renderWindowClosed(ovWindow* window) override { removeRenderWindow(window); }
    void retitleRenderWindow(ovWindow* window, const char* title) override { window->setTitle(title); }

    int displayCopies = 0;

private:
    std::string title_ = "bench.ova";
    // Plain pointers that the host lists but never deletes.
    std::vector<ovWindow*> windows_;
};

// Stands in for the panel that starts a render: it keeps the rendering flag, ignores requests to
// redraw and has no movie button to offer.
class BenchStarter : public RenderStarter {
public:
    bool rendering() const override { return rendering_; }
    void setRendering(bool on) override { rendering_ = on; }
    void restoreButtonTexts() override {}
    void redrawPanel() override {}
    ovWindow* movieButton() const override { return nullptr; }

private:
    bool rendering_ = false;
};

// Holds the application and the scene for one benchmark. If the application does not start or the
// scene can't be built, title stays null, which the caller must check before using the rest.
struct BenchTitle {
    BenchTitle() {
        // Set before initialize, so that the start-up already finds it in the environment.
        setenv("KINEMORA_DISPLAY", "headless", 1);
        if (!app.initialize(false)) return;
        title = titletest::buildTitleScene("KinemoraTV");
        if (!title) return;
        VellSceneManager& scenes = app.sceneManager();
        scenes.setCurrentScene(&title->scene);
        RenderSettingsRecord& record = scenes.renderSettings();
        record.width = kWidth;
        record.height = kHeight;
        record.renderMethod = ViewDisplayState::kRenderSoftware;
        record.antiAliasLevel = 1;
        record.renderWhat = 2;
        app.trackManager().setFrameStart(0);
        // The last frame is inclusive: 0 to 29 makes 30 frames, as many as the peer's loop
        // renders.
        app.trackManager().setFrameEnd(kFrames - 1);
    }
    // The members go in reverse order, title before app, so the scene manager must let go of the
    // scene first or it would be left pointing at a destroyed one.
    ~BenchTitle() { app.sceneManager().setCurrentScene(nullptr); }

    OrvalisApp app;
    std::unique_ptr<titletest::TitleScene> title;
};

void RenderMovieToPngVsRendererAlone(benchmark::State& state) {
    BenchTitle bench;
    if (!bench.title) {
        state.SkipWithError("the title's font is not installed");
        return;
    }
    benchscratch::ScratchFolder scratch;
    VellSceneManager& scenes = bench.app.sceneManager();
    VellTrackManager& tracks = bench.app.trackManager();
    BenchHost host;
    const std::string sequence = scratch.path() + "/own.png";
    // Answers the file dialog without a user: it picks the type, fills in the name and then
    // presses Return, which has to come last because it accepts what the field holds. The lambda
    // refers to sequence, so it must be removed before that string goes.
    kinemora::win::setDialogResponder([&sequence](HWND dialog) {
        // PNG, the second file type of the Save dialog.
        SendMessageA(dialog, WM_COMMAND, kFileDialogTypeButton, 0);
        SetDlgItemTextA(dialog, kFileDialogNameField, sequence.c_str());
        kinemora::win::injectKeyStroke(VK_RETURN);
    });
    // Each run gets a new starter with rendering already switched on, made outside the timed part.
    // Answering the dialog falls inside it.
    const auto own = [&] {
        BenchStarter starter;
        starter.setRendering(true);
        return pairedtiming::secondsOf([&] {
            renderToWindowOrFile(starter, {&scenes, &tracks, &host}, kRenderOutputMode, false);
        });
    };
    const auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            // The renderer is made inside the timed part, so its construction counts towards the
            // peer's time.
            VellSceneRenderer renderer;
            for (int frame = 0; frame < kFrames; ++frame) {
                // The time is moved first, so that the frame state and the picture are both made
                // for this frame.
                tracks.setCurrentTime(frame);
                ViewDisplayState frameState =
                    projectFrameState(scenes.renderSettings(), projectTiming(scenes), renderer,
                                      scenes.sceneCamera()->name(), kWidth, kHeight);
                std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(*scenes.currentScene(), frameState);
                char path[64];
                std::snprintf(path, sizeof path, "/peer_%04d.png", frame);
                // A frame that gives no picture is passed over without a file. The files are named
                // peer_0000.png to peer_0029.png, apart from the own side's.
                if (picture) picture->saveFile((scratch.path() + path).c_str(), true);
            }
        });
    };
    pairedtiming::runPaired(state, own, peer, 1);
    kinemora::win::setDialogResponder(nullptr);
    // The cast keeps the division from dropping the fraction.
    state.counters["display_copies_per_movie"] = host.displayCopies / static_cast<double>(state.iterations());
}
BENCHMARK(RenderMovieToPngVsRendererAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
