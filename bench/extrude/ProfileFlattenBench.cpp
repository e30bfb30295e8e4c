// Flattening and bounds of the glyph profiles of a 40-character DejaVu Sans string at the preview and render
// tolerances, through the profiles' ports as the extruded objects ask for them, beside cairo flattening the
// same glyphs (as FreeType decomposes them) and measuring the flat path's extents. Counters: points per second
// and the time per glyph.
#include "tests/geometry/GlyphOutlines.h"

#include "document/MemberKinds.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ProfileT.h"
#include "scene/SceneX.h"
#include "text/Font.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Font units: 2048 to the em; 2 units for the preview and 0.25 for the render, as in the curve benchmark.
constexpr double kPreviewTolerance = 2.0;
constexpr double kRenderTolerance = 0.25;
const std::string kText = "Kinemora titles: Bold 3D logos, 2026 ok!"; // 40 characters

std::string glyphCodes() {
    std::string codes;
    for (char c : kText) {
        if (c != ' ') codes += c;
    }
    return codes;
}

// One scene holding a character profile per glyph of the string, read by the font reader.
struct GlyphScene {
    std::unique_ptr<SceneX> scene;
    std::vector<ProfileT*> profiles;

    GlyphScene() {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("bench");
        orvalis::Font font(false, orvalis::TrueType, "DejaVu Sans", glyphs::dejaVuSansPath(), nullptr);
        int index = 0;
        for (char c : glyphCodes()) {
            InputProfile2 outline(font.outlineFor(static_cast<uint16_t>(static_cast<unsigned char>(c))));
            outline.scale(font.unitsPerEm);
            std::string name = "glyph " + std::to_string(index);
            auto* profile = new ProfileT(scene.get(), name.c_str(), nullptr, index++);
            profile->setOutline(outline);
            profiles.push_back(profile);
        }
    }
};

GlyphScene& glyphScene() {
    static GlyphScene scene;
    return scene;
}

void reportCounters(benchmark::State& state, int64_t points, size_t glyphCount) {
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["time/glyph"] = benchmark::Counter(
        static_cast<double>(glyphCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProfileFlattenAndBounds(benchmark::State& state, double tolerance) {
    GlyphScene& glyphs = glyphScene();
    int64_t points = 0;
    for (auto _ : state) {
        for (ProfileT* profile : glyphs.profiles) {
            // A new outline serial: every flattening and box recomputes, as after an edit of the text.
            profile->refreshInputProfile();
            ProfileGeometry* geometry = profile->flattenedProfile({.tolerance = tolerance, .cornerAngle = 30}, nullptr);
            Bounds2 box = profile->bounds2D();
            benchmark::DoNotOptimize(box);
            points += geometry ? geometry->positionCount() : 0;
        }
    }
    reportCounters(state, points, glyphs.profiles.size());
}

void BM_CairoFlattenAndExtents(benchmark::State& state, double tolerance) {
    const std::vector<glyphs::Glyph> list = glyphs::loadGlyphs(glyphCodes());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, tolerance);
    int64_t points = 0;
    for (auto _ : state) {
        for (const glyphs::Glyph& glyph : list) {
            cairo_new_path(cr);
            glyphs::appendCairoPath(cr, glyph);
            cairo_path_t* path = cairo_copy_path_flat(cr);
            double x1, y1, x2, y2;
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            benchmark::DoNotOptimize(x1);
            for (int i = 0; i < path->num_data; i += path->data[i].header.length) ++points;
            cairo_path_destroy(path);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    reportCounters(state, points, list.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_ProfileFlattenAndBounds, preview, kPreviewTolerance)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CairoFlattenAndExtents, preview, kPreviewTolerance)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProfileFlattenAndBounds, render, kRenderTolerance)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CairoFlattenAndExtents, render, kRenderTolerance)->Unit(benchmark::kMicrosecond);
