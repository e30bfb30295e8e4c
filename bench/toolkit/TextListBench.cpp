// Repainting a page of a 100,000-line text list scrolled to its middle, beside cairo drawing the same rows
// (frame, ten lines of text, corner square) directly into an image surface, timed in random pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTextList.h"
#include "toolkit/ovWindow.h"

namespace {

// Paints the same page of numbered lines in two ways, through an ovTextList in a real window and
// through cairo on an image surface. Both sides use one vector of lines and start at line kMiddle,
// and building the lines, the list and the surface stays outside the timed lambdas.
constexpr int kWidth = 400, kHeight = 152, kLines = 100000, kMiddle = 50000;

std::vector<std::string> numberedLines() {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) lines.push_back("Line " + std::to_string(i) + " of the statistics dump");
    return lines;
}

void paintOwn(ovTextList& list) {
    InvalidateRect(list.nativeHandle(), nullptr, FALSE);
    // Sends the paint message at once instead of leaving it for a message loop, so the painting
    // falls inside the timed call.
    UpdateWindow(list.nativeHandle());
}

void paintCairo(cairo_surface_t* surface, const std::vector<std::string>& lines) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 220 / 255.0, 220 / 255.0, 220 / 255.0);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
    // The half-pixel inset lets the one-pixel line cover the outermost pixels exactly instead of
    // blurring over two.
    cairo_rectangle(cr, 0.5, 0.5, kWidth - 1, kHeight - 1);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The frame's two pixel rows are taken off first, and the integer division drops a row that
    // would fit only in part.
    for (int row = 0; row < (kHeight - 2) / ovTextList::kRowHeight; ++row) {
        // Text is placed by its baseline, here 3 pixels above the lower edge of its row.
        cairo_move_to(cr, 5, ovTextList::kRowHeight * (row + 1) - 3);
        cairo_show_text(cr, lines[kMiddle + row].c_str());
    }
    cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
    // Covers x 384 to 399 and y 135 to 150, which leaves the frame's bottom line at y 151 visible.
    cairo_rectangle(cr, kWidth - 16, kHeight - 17, 16, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void textListPageVsCairo(benchmark::State& state) {
    ovWindow owner(ovRect(0, 0, kWidth + 20, kHeight + 20), nullptr, "owner", {.popup = true});
    owner.create();
    const std::vector<std::string> lines = numberedLines();
    ovTextList list(ovRect(0, 0, kWidth, kHeight), &owner, 9, lines);
    // Must agree with the kMiddle + row index in paintCairo, or the two sides would draw different
    // texts.
    list.verticalBar()->setPosition(kMiddle);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { paintOwn(list); }); },
        [&] { return pairedtiming::secondsOf([&] { paintCairo(surface, lines); }); }, 300);
    cairo_surface_destroy(surface);
}
BENCHMARK(textListPageVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
