// A view repaint of a title-sized textured scene on Mesa's llvmpipe at 1280 x 720 beside a minimal
// program that draws the same triangles from one vertex buffer with the same light and texture:
// the device's own limit for that geometry.
#define GL_GLEXT_PROTOTYPES 1
#include <benchmark/benchmark.h>

#include "bench/glview/BenchGLWindow.h"
#include "bench/glview/TitleRepaint.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"

namespace {

using titlerepaint::kHeight;
using titlerepaint::kWidth;
using titlerepaint::MinimalProgram;
using titlerepaint::PerObjectDraws;
using titlerepaint::TitleScene;

void BM_ViewRepaintVsVertexBuffer(benchmark::State& state) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(kWidth, kHeight);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        TitleScene title(int(state.range(1)), int(state.range(2)), int(state.range(3)));
        title.repaint(); // bakes the material's texture once
        MinimalProgram minimal(title);
        const bool wholeView = state.range(0) != 0;
        pairedtiming::runPaired(
            state, [&] { return pairedtiming::secondsOf([&] { wholeView ? title.repaintView() : title.repaint(); }); },
            [&] { return pairedtiming::secondsOf([&] { minimal.draw(title); }); }, 5);
        state.counters[minimal.wire ? "segments" : "triangles"] = minimal.indexCount / (minimal.wire ? 2 : 3);
    }
}
// Arguments: 0 the objects alone or 1 the scene draw of a view with its aids and overlays; the glyphs; the grid
// cells along each glyph's side (two triangles each); the shading mode (2 textured, 0 wire). The title of 40
// glyphs, one of 5,000 small glyphs, and one imported mesh of a million triangles, shaded and in wire.
BENCHMARK(BM_ViewRepaintVsVertexBuffer)
    ->Args({0, 40, 50, 2})
    ->Args({1, 40, 50, 2})
    ->Args({0, 5000, 10, 2})
    ->Args({0, 1, 708, 2})
    ->Args({0, 5000, 10, 0})
    ->Args({0, 1, 708, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What one draw per object costs by itself: the same glyphs drawn one by one under their own matrices with
// nothing else between them, beside the one buffer. The view's repaint cannot come nearer the buffer than this.
void BM_PerObjectDrawsVsVertexBuffer(benchmark::State& state) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(kWidth, kHeight);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        TitleScene title(int(state.range(0)), int(state.range(1)));
        title.repaint(); // bakes the material's texture once
        MinimalProgram minimal(title);
        PerObjectDraws perObject(title);
        pairedtiming::runPaired(
            state, [&] { return pairedtiming::secondsOf([&] { perObject.draw(title); }); },
            [&] { return pairedtiming::secondsOf([&] { minimal.draw(title); }); }, 5);
    }
}
// Arguments: the glyphs and the grid cells along each glyph's side, as the 5,000-glyph title above.
BENCHMARK(BM_PerObjectDrawsVsVertexBuffer)->Args({5000, 10})->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
