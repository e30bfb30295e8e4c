// Build time per glyph of a 40-character DejaVu Sans Bold title as extruded objects with a round bevel, at the
// preview and render smoothness and with the fast and the complex mitre, beside two peers on the same font and
// string in the same run: Blender's text object with extrude and a round bevel converted to a mesh (run with
// `blender -b`, timed inside its Python around the evaluation) and three.js TextGeometry with a bevel (under
// node; `npm install` in bench/extrude/peers once). A peer that is not installed is skipped. Counters: the time
// per glyph, the vertices of the whole title before and after welding equal positions, and for the peers the
// ratio own / peer of the time per glyph.
#include "ExtrudedTitle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace titlebench;

// quality 0: preview smoothness, 1: render smoothness; mitre 0 fast, 1 complex.
void BM_ExtrudedTitle(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0)), mitre = static_cast<int>(state.range(1));
    Title& t = title();
    t.style->setMitreMethod(mitre);
    const int variant = quality == 0 ? kVariantPreview : kVariantRender;
    double seconds = 0;
    for (auto _ : state) {
        // A new outline serial on every glyph: flattening, face, caps and sides all rebuild, as after an edit.
        for (ProfileT* face : t.faces) face->refreshInputProfile();
        const auto start = std::chrono::steady_clock::now();
        for (ObjectX* object : t.objects) benchmark::DoNotOptimize(object->evaluateGeometry(variant, nullptr));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ownMs = 1000.0 * seconds / (static_cast<double>(state.iterations()) * glyphCount());
    const Counts counts = countVertices(t, variant);
    state.counters["ms/glyph"] = ownMs;
    state.counters["vertices"] = static_cast<double>(counts.vertices);
    state.counters["welded"] = static_cast<double>(counts.welded);
    std::string label;
    reportPeer(state, "blender", blenderPeer(quality), ownMs, &label);
    reportPeer(state, "three", threePeer(quality), ownMs, &label);
    if (!label.empty()) state.SetLabel(label);
}

} // namespace

BENCHMARK(BM_ExtrudedTitle)
    ->ArgNames({"render", "complex"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
