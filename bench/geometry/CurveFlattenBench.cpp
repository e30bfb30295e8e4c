// Flattening throughput of DejaVu Sans outlines at the preview and render tolerances, beside cairo's
// flattening of the same paths. Counters: points per second and the time per glyph.

#include "tests/geometry/GlyphOutlines.h"

#include "bench/support/PairedTiming.h"
#include "geometry/Geo2Interface.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Font units: 2048 to the em. A preview tolerance of 2 units and a render tolerance of 0.25 units match
// about 1/1000 and 1/8000 of the em.
constexpr double kPreviewTolerance = 2.0;
constexpr double kRenderTolerance = 0.25;

const std::vector<glyphs::Glyph>& benchGlyphs() {
    static const std::vector<glyphs::Glyph> list = [] {
        std::string codes;
        for (char c = 33; c < 127; ++c) codes += c;
        return glyphs::loadGlyphs(codes);
    }();
    return list;
}

const std::vector<InputProfile2>& benchProfiles() {
    static const std::vector<InputProfile2> list = [] {
        std::vector<InputProfile2> profiles;
        for (const glyphs::Glyph& g : benchGlyphs()) profiles.push_back(glyphs::profileOf(g));
        return profiles;
    }();
    return list;
}

// A shape target that only counts, so the measurement is the flattening itself.
class CountingShape : public Geo2Interface {
public:
    int64_t points = 0;
    int32_t addPosition(const Point2D&) override { return static_cast<int32_t>(points++); }
    int32_t addNormal(const Point2D&) override { return 0; }
    int32_t addTexCoord(const Point2D&) override { return 0; }
    void addCorners(int32_t count, const Point2D*, const Point2D*, const Point2D*, int32_t* positionIndices,
                    int32_t* normalIndices, int32_t* texCoordIndices) override {
        for (int32_t i = 0; i < count; ++i) {
            positionIndices[i] = static_cast<int32_t>(points + i);
            normalIndices[i] = texCoordIndices[i] = 0;
        }
        points += count;
    }
    int32_t addLoop(int32_t, int32_t, int32_t, const int32_t*, int32_t, const int32_t*, int32_t,
                    const int32_t*) override {
        return 0;
    }
};

void reportCounters(benchmark::State& state, int64_t points, size_t glyphCount) {
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    // An inverted rate is shown as a time: the time spent on one glyph.
    state.counters["time/glyph"] = benchmark::Counter(
        static_cast<double>(glyphCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_KinemoraFlatten(benchmark::State& state, double tolerance) {
    std::vector<InputProfile2> profiles = benchProfiles();
    int64_t points = 0;
    for (auto _ : state) {
        CountingShape target;
        for (InputProfile2& profile : profiles) profile.flattenByTolerance(false, false, tolerance, 30, &target);
        points += target.points;
        benchmark::DoNotOptimize(target.points);
    }
    reportCounters(state, points, profiles.size());
}

void BM_CairoFlatten(benchmark::State& state, double tolerance) {
    const std::vector<glyphs::Glyph>& list = benchGlyphs();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, tolerance);
    int64_t points = 0;
    for (auto _ : state) {
        for (const glyphs::Glyph& g : list) {
            cairo_new_path(cr);
            glyphs::appendCairoPath(cr, g);
            cairo_path_t* path = cairo_copy_path_flat(cr);
            points += path->num_data / 2;
            cairo_path_destroy(path);
        }
    }
    reportCounters(state, points, list.size());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Both flattenings of every glyph once per timed run, in random pairs on one core; the ratio own / cairo is
// the median of the pairs'.
void BM_FlattenVsCairo(benchmark::State& state, double tolerance) {
    std::vector<InputProfile2> profiles = benchProfiles();
    const std::vector<glyphs::Glyph>& list = benchGlyphs();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, tolerance);
    auto own = [&] {
        return pairedtiming::secondsOf([&] {
            CountingShape target;
            for (InputProfile2& profile : profiles) profile.flattenByTolerance(false, false, tolerance, 30, &target);
            benchmark::DoNotOptimize(target.points);
        });
    };
    auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            for (const glyphs::Glyph& g : list) {
                cairo_new_path(cr);
                glyphs::appendCairoPath(cr, g);
                cairo_path_t* path = cairo_copy_path_flat(cr);
                benchmark::DoNotOptimize(path->num_data);
                cairo_path_destroy(path);
            }
        });
    };
    pairedtiming::runPaired(state, own, peer, 41);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Arc-length tables of every curve of the glyphs, and of as many cubics that turn back on themselves (a cusp
// never passes the flatness test, so its table grows to the largest grid): hostile fonts are made of those.
void BM_ArcLengthTables(benchmark::State& state, bool cusps) {
    std::vector<Curve2> curves;
    for (const InputProfile2& profile : benchProfiles())
        for (const CompositeCurve2& shape : profile.shapes)
            for (const Curve2& c : shape.curves) curves.push_back(c);
    if (cusps)
        for (size_t i = 0; i < curves.size(); ++i) {
            Curve2 c;
            c.type = Curve2::Bezier;
            const double x = static_cast<double>(i % 97);
            for (double px : {x, x + 30, x - 29, x + 1}) c.points.append(CurvePoint(Point2D{px, 0}));
            curves[i] = c;
        }
    for (auto _ : state)
        for (Curve2& c : curves) {
            c.computeLength();
            benchmark::DoNotOptimize(c.length);
        }
    state.counters["curves/s"] =
        benchmark::Counter(static_cast<double>(curves.size()), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(BM_ArcLengthTables, glyphs, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArcLengthTables, cusps, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlattenVsCairo, preview, kPreviewTolerance)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlattenVsCairo, render, kRenderTolerance)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KinemoraFlatten, preview, kPreviewTolerance)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CairoFlatten, preview, kPreviewTolerance)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KinemoraFlatten, render, kRenderTolerance)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CairoFlatten, render, kRenderTolerance)->Unit(benchmark::kMillisecond);

} // namespace
