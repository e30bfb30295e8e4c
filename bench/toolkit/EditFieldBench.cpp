// A keystroke in an edit field until the field shows it: the key goes through the queue, the field's
// filter and the edit window, which repaints; beside cairo drawing the same field (white face, sunken
// edge, text and caret) directly into an image surface, timed in random pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovWindow.h"

namespace {

constexpr int kWidth = 120, kHeight = 17;
constexpr const char* kStart = "1234.5";
// The field starts over after this many keys, so the text stays the length of a typed number.
constexpr int kKeysPerText = 6;

void paintCairo(cairo_surface_t* surface, const std::string& text) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_move_to(cr, 0.5, kHeight - 0.5);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, kWidth - 0.5, 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, kWidth - 0.5, 0.5);
    cairo_line_to(cr, kWidth - 0.5, kHeight - 0.5);
    cairo_line_to(cr, 0.5, kHeight - 0.5);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 3, kHeight - 4);
    cairo_show_text(cr, text.c_str());
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_rectangle(cr, 3 + extents.x_advance, 3, 1, kHeight - 6);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void keystrokeVsCairo(benchmark::State& state) {
    ovWindow owner(ovRect(0, 0, 200, 60), nullptr, "owner", {.popup = true});
    owner.create();
    ovEditField field(ovRect(10, 10, 10 + kWidth, 10 + kHeight), &owner, 7, {.digitsOnly = true});
    field.setText(kStart);
    field.takeFocus();
    kinemora::win::dispatchPending();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    std::string peerText = kStart;
    int ownKeys = 0, peerKeys = 0;
    auto own = [&] {
        if (ownKeys++ % kKeysPerText == 0) {
            field.setText(kStart);
            kinemora::win::dispatchPending();
        }
        return pairedtiming::secondsOf([&] {
            kinemora::win::injectKeyStroke('7');
            kinemora::win::dispatchPending();
        });
    };
    auto peer = [&] {
        if (peerKeys++ % kKeysPerText == 0) peerText = kStart;
        return pairedtiming::secondsOf([&] {
            peerText += '7';
            paintCairo(surface, peerText);
        });
    };
    pairedtiming::runPaired(state, own, peer, 2000);
    cairo_surface_destroy(surface);
}
BENCHMARK(keystrokeVsCairo)->Iterations(1)->Unit(benchmark::kMicrosecond);

} // namespace
