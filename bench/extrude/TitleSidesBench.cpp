// The sides of the 40-character title at render smoothness with a round bevel (fast mitre), set in a TrueType, a
// CFF and a Type 1 font: the whole object
// build per glyph (flattening, face, caps, sides) and the rebuild of the sides alone (the geometry port over the
// kept face and caps), beside Blender's and three.js's bevelled text on the same font and string in the same run
// (bench/extrude/peers; skipped when absent). The result is checked as a solid: after welding equal positions
// every edge of a glyph must be used once in each direction. Counters: ms per glyph of both builds, the glyphs
// that are closed solids, and own / peer of the whole build.
#include "ExtrudedTitle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace {

using namespace titlebench;

// Whether every edge of the mesh, positions welded where equal, is used once in each direction.
bool isClosedSolid(const PackedObjDB& mesh) {
    std::map<std::tuple<float, float, float>, int> ids;
    auto id = [&](int vertex) {
        const PackedVertex& v = mesh.vertex(vertex);
        return ids.emplace(std::make_tuple(v.x, v.y, v.z), static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> balance; // +1 low->high, -1 high->low
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& poly = mesh.polygons[p];
        for (int k = 0; k < poly.vertexCount; ++k) {
            const int a = id(mesh.indices[poly.firstIndex + k]);
            const int b = id(mesh.indices[poly.firstIndex + (k + 1) % poly.vertexCount]);
            if (a != b) balance[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
        }
    }
    for (const auto& entry : balance)
        if (entry.second != 0) return false;
    return !balance.empty();
}

// A round bevel that closes the solid as the peers' do: a quarter round out by the bevel at the front, straight
// back, and a quarter round in again at the back (percent of the depth; the peers' bevel resolution at render).
void useSolidRoundBevel(Title& t) {
    if (!t.scene->findProfile("Solid Round Bevel")) {
        const double w = 100.0 * kBevel / kDepth;
        CompositeCurve2 shape;
        Curve2 curve;
        curve.type = Curve2::Linear;
        const int steps = kPeerBevel[1];
        for (int i = 0; i <= steps; ++i) {
            const double a = M_PI / 2 * i / steps;
            curve.points.append(CurvePoint(Point2D(w * std::sin(a), w - w * std::cos(a))));
        }
        for (int i = 1; i <= steps; ++i) {
            const double a = M_PI / 2 * i / steps;
            curve.points.append(CurvePoint(Point2D(w * std::cos(a), 100 - w + w * std::sin(a))));
        }
        shape.curves.append(curve);
        shape.detectClosedCurves();
        InputProfile2 section;
        section.shapes.append(shape);
        auto* bevel = new ProfileI(t.scene.get(), "Solid Round Bevel");
        bevel->profilePort().setProfile(section);
        bevel->refreshInputProfile();
    }
    t.style->setPerimProfileByName("Solid Round Bevel");
}

void BM_TitleSidesAtRenderSmoothness(benchmark::State& state) {
    const int font = static_cast<int>(state.range(0));
    Title& t = title(font);
    t.style->setMitreMethod(0);
    const std::string before = t.style->perimName();
    useSolidRoundBevel(t);
    double whole = 0, sides = 0;
    for (auto _ : state) {
        for (ProfileT* face : t.faces) face->refreshInputProfile();
        auto start = std::chrono::steady_clock::now();
        for (ObjectX* object : t.objects) benchmark::DoNotOptimize(object->evaluateGeometry(kVariantRender, nullptr));
        whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (ObjectX* object : t.objects) {
            object->markChanged(kObjectChangedMaterials); // the geometry port alone rebuilds
            object->pushSettings();
        }
        start = std::chrono::steady_clock::now();
        for (ObjectX* object : t.objects) benchmark::DoNotOptimize(object->evaluateGeometry(kVariantRender, nullptr));
        sides += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perGlyph = 1000.0 / (static_cast<double>(state.iterations()) * glyphCount());
    int solids = 0;
    for (ObjectX* object : t.objects)
        if (PackedObjDB* mesh = object->evaluateGeometry(kVariantRender, nullptr)) solids += isClosedSolid(*mesh);
    state.counters["ms/glyph"] = whole * perGlyph;
    state.counters["sides_ms/glyph"] = sides * perGlyph;
    state.counters["closed_solids"] = solids;
    const Counts counts = countVertices(t, kVariantRender);
    state.counters["vertices"] = static_cast<double>(counts.vertices);
    state.counters["welded"] = static_cast<double>(counts.welded);
    state.counters["glyphs"] = glyphCount();
    std::string label;
    reportPeer(state, "blender", blenderPeer(1, font), whole * perGlyph, &label);
    reportPeer(state, "three", threePeer(1, font), whole * perGlyph, &label);
    state.SetLabel(std::string(kTitleFonts[font].name) + (label.empty() ? "" : "; " + label));
    t.style->setPerimProfileByName(before.c_str());
}

} // namespace

BENCHMARK(BM_TitleSidesAtRenderSmoothness)
    ->ArgName("font")
    ->DenseRange(0, kTitleFontCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
