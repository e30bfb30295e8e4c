// The gradient editor's 176 x 142 wipe preview at each oversampling setting, beside cairo (the library pycairo
// wraps) painting the same radial gradient at the same size and, for the oversampled settings, at the same
// number of samples per pixel.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <vector>

#include "bench/support/PairedTiming.h"
#include "document/VellGradientManager.h"
#include "shading/Gradient.h"
#include "shading/GradientUnit.h"

namespace {

constexpr int kWidth = 176;
constexpr int kHeight = 142;

GradientUnit previewUnit(int oversampling) {
    GradientUnit unit;
    unit.TargetType = GradientUnit::kTargetNone;
    unit.Boost = 1.0;
    unit.Oversampling = oversampling;
    unit.setStartPosition(60.25, 50.5);
    unit.Size = 37.5;
    unit.gradient.type = Gradient::kCircle;
    return unit;
}

void BM_RenderWipe(benchmark::State& state) {
    GradientUnit unit = previewUnit(static_cast<int>(state.range(0)));
    const std::vector<RGBAColor> source(kWidth * kHeight, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<RGBAColor> out(kWidth * kHeight);
    VellGradientManager manager;
    manager.setSettings(&unit);
    for (auto _ : state) {
        manager.renderWipe(source.data(), 0, out.data(), 0, kWidth, kHeight, 1.0, false);
        benchmark::DoNotOptimize(out.data());
    }
}

// Cairo's radial pattern with the repeat extend, drawn with one sample per pixel (scale 1) or with the grid of
// samples the refinement takes at that setting (the picture drawn larger by the grid's side), in randomly
// ordered pairs with the wipe on one core: own_ms, peer_ms and the median per-pair ratio.
void BM_RenderWipeVsCairo(benchmark::State& state) {
    const int oversampling = static_cast<int>(state.range(0));
    GradientUnit unit = previewUnit(oversampling);
    const std::vector<RGBAColor> source(kWidth * kHeight, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<RGBAColor> out(kWidth * kHeight);
    VellGradientManager manager;
    manager.setSettings(&unit);

    const int side = oversampling == 0 ? 1 : (oversampling + 2) / 3 + 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * side, kHeight * side);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, side, side);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(60.25, 50.5, 0.0, 60.25, 50.5, 37.5);
    cairo_pattern_add_color_stop_rgb(pattern, 0.0, 1, 0, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 0.5, 0, 1, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 1.0, 0, 0, 1);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    const auto own = [&] {
        return pairedtiming::secondsOf([&] {
            manager.renderWipe(source.data(), 0, out.data(), 0, kWidth, kHeight, 1.0, false);
            benchmark::DoNotOptimize(out.data());
        });
    };
    const auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            cairo_set_source(context, pattern);
            cairo_paint(context);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        });
    };
    pairedtiming::runPaired(state, own, peer, 15);
    cairo_pattern_destroy(pattern);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(BM_RenderWipe)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWipeVsCairo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
