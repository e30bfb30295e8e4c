// The pop-up of a menu control with 1,000 items: repainting it beside cairo drawing the same rows (row
// buttons with their texts) directly into an image surface, timed in random pairs on one core; and opening
// and filling the pop-up for growing item counts, which should grow linearly.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovWindow.h"

namespace {

constexpr int kItems = 1000;

std::string itemText(int i) {
    return "Preset " + std::to_string(i) + " of the library";
}

void fill(ovMenu& menu, int count) {
    for (int i = 0; i < count; ++i) menu.addItem(itemText(i).c_str(), i + 1);
}

BOOL invalidateChild(HWND child, LPARAM) {
    InvalidateRect(child, nullptr, TRUE);
    return TRUE;
}

void repaintOwn(HWND popup) {
    InvalidateRect(popup, nullptr, TRUE);
    EnumChildWindows(popup, invalidateChild, 0);
    kinemora::win::dispatchPending();
}

// Rows as large as the pop-up's own.
void paintCairo(cairo_surface_t* surface, int rowWidth, int rowHeight) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 212 / 255.0, 208 / 255.0, 200 / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1);
    for (int row = 0; row < kItems; ++row) {
        const double top = row * rowHeight;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, 0.5, top + rowHeight - 0.5);
        cairo_line_to(cr, 0.5, top + 0.5);
        cairo_line_to(cr, rowWidth - 0.5, top + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_move_to(cr, rowWidth - 0.5, top + 0.5);
        cairo_line_to(cr, rowWidth - 0.5, top + rowHeight - 0.5);
        cairo_line_to(cr, 0.5, top + rowHeight - 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, 6, top + rowHeight - 5);
        cairo_show_text(cr, itemText(row).c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void popupRepaintVsCairo(benchmark::State& state) {
    ovWindow owner(ovRect(0, 0, 300, 100), nullptr, "owner", {.popup = true});
    owner.create();
    ovMenu menu(ovRect(10, 10, 190, 30), &owner, 5, 0, nullptr, false);
    fill(menu, kItems);
    // The timing runs while the pop-up is open, from the responder the layer calls for it; Escape closes it.
    kinemora::win::setDialogResponder([&](HWND popup) {
        RECT client{};
        GetClientRect(popup, &client);
        const int rowWidth = client.right, rowHeight = client.bottom / kItems;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rowWidth, rowHeight * kItems);
        pairedtiming::runPaired(
            state, [&] { return pairedtiming::secondsOf([&] { repaintOwn(popup); }); },
            [&] { return pairedtiming::secondsOf([&] { paintCairo(surface, rowWidth, rowHeight); }); }, 20);
        cairo_surface_destroy(surface);
        kinemora::win::injectKeyStroke(VK_ESCAPE);
    });
    menu.popUp();
    kinemora::win::setDialogResponder(nullptr);
}
BENCHMARK(popupRepaintVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

// Filling the menu control and opening its pop-up (built from the items, laid out and shown once).
void popupOpenAndFill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ovWindow owner(ovRect(0, 0, 300, 100), nullptr, "owner", {.popup = true});
    owner.create();
    kinemora::win::setDialogResponder([](HWND) { kinemora::win::injectKeyStroke(VK_ESCAPE); });
    for (auto _ : state) {
        ovMenu menu(ovRect(10, 10, 190, 30), &owner, 5, 0, nullptr, false);
        fill(menu, count);
        menu.popUp();
    }
    kinemora::win::setDialogResponder(nullptr);
    state.SetComplexityN(count);
}
BENCHMARK(popupOpenAndFill)
    ->RangeMultiplier(2)
    ->Range(125, 2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
