// The four views of the 3D Preview after one change of a 40-glyph title at 1280 x 720 on Mesa's llvmpipe: one
// idle walk of the toolkit, each view painted once, beside four draws of the minimal vertex-buffer program at a
// view's size, the device's own limit for the same triangles.
#define GL_GLEXT_PROTOTYPES 1
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/glview/TitleRepaint.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "toolkit/ovMessageLoop.h"
#include "views/MultiViewPanes.h"
#include "bench/glview/BenchGLWindow.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"

namespace {

using titlerepaint::kHeight;
using titlerepaint::kWidth;
using titlerepaint::MinimalProgram;
using titlerepaint::TitleScene;

// The preview's window with one multi-view of four views, each with its camera bar, repainted by the idle walk.
struct FourViews {
    VellSceneManager scenes;
    VellSceneRenderer renderer;
    std::unique_ptr<ovWindow> window;
    std::unique_ptr<VellMultiSceneView> multi;
    std::vector<std::unique_ptr<VellSceneView>> views;

    explicit FourViews(TitleScene& title) {
        scenes.setCurrentScene(&title.scene);
        SceneViewContext context;
        context.scenes = &scenes;
        context.renderer = &renderer;
        window = std::make_unique<ovWindow>(ovRect(0, 0, kWidth, kHeight), nullptr, "preview",
                                            ovWindowOptions{.popup = true});
        window->create();
        multi = std::make_unique<VellMultiSceneView>(ovRect(0, 0, kWidth, kHeight), window.get(), 2);
        for (int i = 0; i < 4; ++i) {
            views.push_back(
                std::make_unique<VellSceneView>(context, ovRect(0, 0, 10, 10), window.get(), 10 + i, "C", true));
            views.back()->displayState().quality.antiAliasFactor = 1;
            views.back()->displayState().shadingMode = title.state.shadingMode;
            multi->addView(views.back().get(), true);
        }
        multi->setLayout(kLayoutFour, true);
        DynArray<AString> names;
        for (int i = 0; i < title.scene.objectCount(); ++i)
            names.append(AString::fromCString(title.scene.objectAt(i)->name()));
        multi->setObjects(names, false);
        window->show();
        ovDocumentWindows().append(window.get());
    }
    ~FourViews() {
        DynArray<ovWindow*>& documents = ovDocumentWindows();
        for (int i = documents.count() - 1; i >= 0; --i)
            if (documents[i] == window.get()) documents.removeAt(i, 1);
        multi.reset();
        views.clear();
        window.reset();
        renderer.releaseRenderContext();
        scenes.setCurrentScene(nullptr);
    }
    // A letter moves: every view shows it again on the next idle walk.
    void changeAndWalk(TitleScene& title, int step) {
        title.scene.objectAt(0)->DAGNode::transform().setTranslate(Vector3(-200.0 + step % 2, -7.0, 0.0));
        for (auto& view : views) view->invalidate();
        ovIdleWork();
        glFinish();
    }
    int paints() const {
        int total = 0;
        for (const auto& view : views) total += view->paintCount();
        return total;
    }
};

void BM_FourViewIdleRepaintVsFourVertexBufferDraws(benchmark::State& state) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(kWidth, kHeight);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        TitleScene title(40, 50);
        title.repaint(); // bakes the material's texture once
        MinimalProgram minimal(title);
        FourViews preview(title);
        int step = 0;
        preview.changeAndWalk(title, step); // builds the display batches of every view once
        const int paintsBefore = preview.paints();
        const ViewDisplayState& shown = preview.views[0]->displayState();
        const double viewWidth = shown.viewWidth, viewHeight = shown.viewHeight;
        pairedtiming::runPaired(
            state,
            [&] {
                ++step;
                return pairedtiming::secondsOf([&] { preview.changeAndWalk(title, step); });
            },
            [&] {
                return pairedtiming::secondsOf([&] {
                    gl.makeCurrent();
                    title.state.viewWidth = viewWidth;
                    title.state.viewHeight = viewHeight;
                    for (int i = 0; i < 4; ++i) minimal.draw(title);
                });
            },
            5);
        state.counters["paints_per_walk"] = double(preview.paints() - paintsBefore) / std::max(1, step);
        state.counters["triangles"] = minimal.indexCount / 3;
    }
}
BENCHMARK(BM_FourViewIdleRepaintVsFourVertexBufferDraws)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
