// The gradient strip's bar (the row cache) and the Circle preset thumbnail (16 samples a pixel) beside cairo
// drawing the same gradient over the same checkerboard into an ARGB32 surface, in randomly ordered pairs on one
// core; and the repaint of the strip during a stop drag, against the 16 ms of a frame.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "bench/support/PairedTiming.h"
#include "panels/materials/GradientPicture.h"
#include "panels/materials/VellGradient.h"
#include "shading/Gradient.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

namespace {

struct Stop {
    double position;
    double r, g, b, a;
};
constexpr Stop kStops[] = {{0.0, 1, 0, 0, 1}, {0.4, 0, 1, 0.2, 0.5}, {1.0, 0, 0, 1, 1}};

Gradient benchGradient() {
    Gradient g;
    g.interpType = Gradient::kRGB;
    g.interpSmoothness = 0.0;
    for (const Stop& s : kStops) {
        g.colorStops.append(ColorStop(s.position, int(s.r * 65535), int(s.g * 65535), int(s.b * 65535)));
        const int level = int(s.a * 65535);
        g.opacityStops.append(ColorStop(s.position, level, level, level));
    }
    return g;
}

void addStops(cairo_pattern_t* pattern) {
    for (const Stop& s : kStops) cairo_pattern_add_color_stop_rgba(pattern, s.position, s.r, s.g, s.b, s.a);
}

// The 8 x 8 tile of the 209 / 145 checkerboard, repeated.
cairo_pattern_t* checkerPattern() {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* c = cairo_create(tile);
    cairo_set_source_rgb(c, 209 / 255.0, 209 / 255.0, 209 / 255.0);
    cairo_paint(c);
    cairo_set_source_rgb(c, 145 / 255.0, 145 / 255.0, 145 / 255.0);
    cairo_rectangle(c, 4, 0, 4, 4);
    cairo_rectangle(c, 0, 4, 4, 4);
    cairo_fill(c);
    cairo_destroy(c);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_surface_destroy(tile);
    return pattern;
}

void pairWithCairo(benchmark::State& state, const GradientPictureOptions& options, int width, int height,
                   cairo_pattern_t* gradient, int side) {
    const Gradient g = benchGradient();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * side, height * side);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, side, side);
    cairo_pattern_t* checker = checkerPattern();
    const auto own = [&] {
        return pairedtiming::secondsOf([&] {
            auto picture = renderGradientPicture(g, width, height, options);
            benchmark::DoNotOptimize(picture->pixelAddress(0, 0));
        });
    };
    const auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            cairo_set_source(context, checker);
            cairo_paint(context);
            cairo_set_source(context, gradient);
            cairo_paint(context);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        });
    };
    pairedtiming::runPaired(state, own, peer, 31);
    cairo_pattern_destroy(checker);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

void BM_StripBarVsCairo(benchmark::State& state) {
    cairo_pattern_t* linear = cairo_pattern_create_linear(0, 0, 504, 0);
    addStops(linear);
    pairWithCairo(state, GradientPictureOptions{}, 505, 33, linear, 1);
    cairo_pattern_destroy(linear);
}

void BM_CircleThumbnailVsCairo(benchmark::State& state) {
    // Radius: t = 1 at 0.6 x 50 pixels from the centre; cairo draws the 4 x 4 samples as a picture 4 times larger.
    cairo_pattern_t* radial = cairo_pattern_create_radial(25, 25, 0, 25, 25, 30);
    addStops(radial);
    pairWithCairo(state, {.shape = 3, .scale = 0.6, .samplesPerAxis = 4}, 50, 50, radial, 4);
    cairo_pattern_destroy(radial);
}

// One move of a dragged stop: the gradient changes, the bar is rendered again and painted.
void BM_StripDragRepaint(benchmark::State& state) {
    Gradient g = benchGradient();
    ovWindow owner(ovRect(0, 0, 560, 120), nullptr, "owner", {.popup = true});
    owner.create();
    VellGradient strip(ovRect(0, 0, 529, 97), &owner, 20, &g);
    ovEvent press;
    press.position.set(strip.markerX(0.4), 25);
    strip.onMouseDown(press);
    int x = 0;
    for (auto _ : state) {
        ovEvent move;
        move.position.set(100 + (x++ % 300), 25);
        strip.onMouseMove(move);
        strip.renderStrip();
        benchmark::DoNotOptimize(strip.stripPicture());
    }
    strip.onMouseUp(press);
    state.counters["frame_ms"] = 16.0;
}

} // namespace

BENCHMARK(BM_StripBarVsCairo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CircleThumbnailVsCairo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StripDragRepaint)->Unit(benchmark::kMillisecond);
