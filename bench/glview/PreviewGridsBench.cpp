// A Grids change of the 3D Preview in its four views of a 200-glyph title at 1280 x 720 on Mesa's llvmpipe: the
// menu's command, the idle walk and each view painted once, beside the renderer drawing the same four display
// states offscreen alone, the least such a change can cost.
#define GL_GLEXT_PROTOTYPES 1
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/glview/BenchGLWindow.h"
#include "bench/glview/TitleRepaint.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "views/VellSceneView.h"

namespace {

using titlerepaint::kHeight;
using titlerepaint::kWidth;
using titlerepaint::TitleScene;

constexpr const char* kPreviewCameras[] = {"dflt_cam", "|CamAlt1",  "|CamAlt2", "|CamFront", "|CamBack",
                                           "|CamLeft", "|CamRight", "|CamTop",  "|CamBottom"};
constexpr int kTitleSafePosition = 4, kTitleSafeItem = 10006;

// The panel in a window of its own over the title, in four views.
struct PreviewPanel {
    VellSceneManager scenes;
    VellSceneRenderer renderer;
    std::unique_ptr<ovWindow> window;
    std::unique_ptr<Vell3DPanel> panel;

    explicit PreviewPanel(TitleScene& title) {
        for (const char* name : kPreviewCameras)
            static_cast<CameraX*>(new CameraX(&title.scene, name))->setDistance(600.0);
        scenes.setCurrentScene(&title.scene);
        SceneViewContext context;
        context.scenes = &scenes;
        context.renderer = &renderer;
        context.showMessage = [](const char*) {};
        window = std::make_unique<ovWindow>(ovRect(0, 0, kWidth, kHeight), nullptr, "preview",
                                            ovWindowOptions{.popup = true});
        window->create();
        panel = std::make_unique<Vell3DPanel>(ovRect(0, 0, kWidth, kHeight), window.get(), "3D Preview", context);
        panel->create();
        ovEvent size;
        panel->onSize(size);
        panel->setSplitMode(Vell3DPanel::kFour);
        for (int i = 0; i < Vell3DPanel::kViewCount; ++i) panel->view(i)->displayState().quality.antiAliasFactor = 1;
        window->show();
        ovDocumentWindows().append(window.get());
    }
    ~PreviewPanel() {
        DynArray<ovWindow*>& documents = ovDocumentWindows();
        for (int i = documents.count() - 1; i >= 0; --i)
            if (documents[i] == window.get()) documents.removeAt(i, 1);
        panel.reset();
        window.reset();
        renderer.releaseRenderContext();
        scenes.setCurrentScene(nullptr);
    }
    // Title Safe turned over as the user does in the Grids menu; the views show it on the next idle walk.
    void toggleTitleSafe(int step) {
        panel->gridMenu()->setChecked(kTitleSafePosition, step % 2 == 1);
        panel->sendCommand(Vell3DPanel::kGridMenuId, kTitleSafeItem, 21);
        ovIdleWork();
        glFinish();
    }
};

void BM_PreviewGridsChangeVsFourOffscreenDraws(benchmark::State& state) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(kWidth, kHeight);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        TitleScene title(200, 50);
        title.repaint(); // bakes the material's texture once
        PreviewPanel preview(title);
        int step = 0;
        preview.toggleTitleSafe(step); // builds the display batches of every view once
        std::vector<ViewDisplayState> shown;
        std::vector<std::unique_ptr<ImageBuffer>> pictures;
        for (int i = 0; i < Vell3DPanel::kViewCount; ++i) {
            shown.push_back(preview.panel->view(i)->paintState());
            pictures.push_back(std::make_unique<ImageBuffer>(std::max(1, int(shown.back().viewWidth)),
                                                             std::max(1, int(shown.back().viewHeight)),
                                                             ImageBuffer::kByte));
        }
        pairedtiming::runPaired(
            state,
            [&] {
                ++step;
                return pairedtiming::secondsOf([&] { preview.toggleTitleSafe(step); });
            },
            [&] {
                return pairedtiming::secondsOf([&] {
                    for (int i = 0; i < Vell3DPanel::kViewCount; ++i)
                        preview.renderer.renderGLFrame(*pictures[size_t(i)], title.scene, shown[size_t(i)]);
                    glFinish();
                });
            },
            5);
    }
}
BENCHMARK(BM_PreviewGridsChangeVsFourOffscreenDraws)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
