// The font pane: a full paint of 30 previewed rows beside cairo drawing the same row texts, each in its own face,
// into an image surface; and the first build of the font list beside fc-list listing the installed families.
// Both timed in random pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "document/VellTextManager.h"
#include "panels/text/VellFontPane.h"
#include "platform/win/WinUser.h"
#include "text/InstalledFontList.h"
#include "toolkit/ovWindow.h"

namespace {

// Two paired timings share this file. The paint benchmark builds the font list, shows a pane in an
// owner window and collects the row labels, then repaints the pane against a cairo surface of the
// same size. The list benchmark makes a new text manager in each run and sets its build against a
// complete fc-list process.
constexpr int kRows = 30;
constexpr int kWidth = 400, kHeight = kRows * VellFontPane::kRowHeight;

void paintOwn(VellFontPane& pane) {
    // UpdateWindow paints at once, but only if part of the window is invalid, so the whole client
    // area is marked first.
    InvalidateRect(pane.nativeHandle(), nullptr, FALSE);
    UpdateWindow(pane.nativeHandle());
}

void paintCairo(cairo_surface_t* surface, const std::vector<std::string>& texts) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    for (size_t row = 0; row < texts.size(); ++row) {
        cairo_select_font_face(cr, texts[row].c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        // Sets the text baseline 5 pixels above the row's bottom edge: row 0 at kRowHeight - 5,
        // row 1 at 2 * kRowHeight - 5.
        cairo_move_to(cr, 170, VellFontPane::kRowHeight * double(row + 1) - 5);
        cairo_show_text(cr, texts[row].c_str());
    }
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    // Completes pending drawing, so its cost falls inside the timed call.
    cairo_surface_flush(surface);
}

void fontPanePaintVsCairo(benchmark::State& state) {
    InstalledFontList::build(true);
    // Declared before the pane that is given it, so it is destroyed after the pane.
    VellTextManager fonts;
    fonts.buildFontList(false, {});
    ovWindow owner(ovRect(0, 0, kWidth + 20, kHeight + 20), nullptr, "owner", {.popup = true});
    owner.create();
    VellFontPane pane(ovRect(0, 0, kWidth, kHeight), &owner, 34, fonts, nullptr);
    owner.show();
    pane.show();
    // The rows drawn, repeated when the machine has fewer families than rows.
    std::vector<std::string> texts;
    // The count test also guards the modulo: an empty list yields no texts. With 12 families, row
    // 12 takes label 0 again and row 29 label 5.
    for (int row = 0; pane.rowCount() > 0 && row < kRows; ++row) texts.push_back(pane.rowLabel(row % pane.rowCount()));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { paintOwn(pane); }); },
        [&] { return pairedtiming::secondsOf([&] { paintCairo(surface, texts); }); }, 100);
    cairo_surface_destroy(surface);
}
BENCHMARK(fontPanePaintVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

void fontListBuildVsFcList(benchmark::State& state) {
    pairedtiming::runPaired(
        state,
        [] {
            return pairedtiming::secondsOf([] {
                VellTextManager fonts;
                fonts.buildFontList(true, {});
                benchmark::DoNotOptimize(fonts.menuList().size());
            });
        },
        [] {
            return pairedtiming::secondsOf([] {
                FILE* pipe = popen("fc-list : family fullname file", "r");
                char line[1024];
                while (pipe && std::fgets(line, sizeof line, pipe)) benchmark::DoNotOptimize(line[0]);
                // pclose waits for fc-list to exit, so the time covers the process from start to
                // end.
                if (pipe) pclose(pipe);
            });
        },
        20);
}
BENCHMARK(fontListBuildVsFcList)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
