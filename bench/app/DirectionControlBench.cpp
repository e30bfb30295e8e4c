// One paint of the shaded direction control at 64 x 64 (a software render of the direction scene and
// its compositing over the backdrop) beside cairo drawing the backdrop and a flat arrow; a paint that
// fits a 60 Hz drag takes well under the 16.7 ms of a frame (the counter frameShare).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/OrvalisApp.h"
#include "app/VellDirectionControl.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovWindow.h"

namespace {

constexpr int kSize = 64;
constexpr double kFrameSeconds = 1.0 / 60.0;

void cairoDirection(cairo_surface_t* surface, double angle) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_paint(cr);
    cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.24, 0.24, 0.27);
    cairo_fill(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, angle * M_PI / 180.0);
    cairo_move_to(cr, 0, -26);
    cairo_line_to(cr, 8, 10);
    cairo_line_to(cr, -8, 10);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void directionControlPaintVsCairo(benchmark::State& state) {
    benchscratch::ScratchFolder scratch;
    setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
    OrvalisApp app;
    if (!app.initialize()) {
        state.SkipWithError("the application did not start");
        return;
    }
    ovWindow owner(ovRect(0, 0, 100, 100), nullptr, "owner", {.popup = true});
    owner.create();
    VellDirectionControl control("Light", ovRect(0, 0, kSize, kSize), &owner, 1, 0, 0, false);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
    double angle = 0;
    double ownSeconds = 0;
    int ownRuns = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            // A new angle each time, as during a drag, so that every paint renders.
            control.setAngles(angle += 3, 0);
            const double s = pairedtiming::secondsOf([&] {
                control.invalidateNow();
                kinemora::win::dispatchPending();
            });
            ownSeconds += s;
            ++ownRuns;
            return s;
        },
        [&] { return pairedtiming::secondsOf([&] { cairoDirection(surface, angle += 3); }); }, 20);
    state.counters["frameShare"] = ownRuns > 0 ? ownSeconds / ownRuns / kFrameSeconds : 0;
    cairo_surface_destroy(surface);
}
BENCHMARK(directionControlPaintVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
