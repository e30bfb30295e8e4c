// A column of 30 titled panes restacked and repainted after one twirl, beside cairo drawing the same
// picture (titles on their caption boxes, engraved boxes round the open contents) into an image.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTwirlyPane.h"

namespace {

// Times one twirl of the top pane in a column of 30, with the restacking and repaint that follow,
// beside cairo drawing such a column from scratch. PaneColumn is the parent window of the panes
// and restacks them when a command reaches it. The cairo side keeps no panes: it gets the state of
// the first one as a flag and works out the positions anew on each draw.
constexpr int kPanes = 30;
constexpr int kGap = 5;
constexpr int kWidth = 220;
constexpr int kOpenHeight = 60;

class PaneColumn : public ovWindow {
public:
    // The height is 30 * 65 = 1950, exactly where the last of 30 panes 60 high ends: 5 + 29 * 65 +
    // 60.
    PaneColumn() : ovWindow(ovRect(0, 0, kWidth, kPanes * (kOpenHeight + kGap)), nullptr, "column", {.popup = true}) {
        setCentreOnCreate(false);
        create();
        for (int i = 0; i < kPanes; ++i) {
            auto* pane =
                new ovTwirlyPane(ovRect(5, 0, kWidth - 5, kOpenHeight), this, 100 + i, "Section", true, false, 0);
            pane->show();
            panes_.push_back(pane);
        }
        restack();
        kinemora::win::dispatchPending();
    }
    ~PaneColumn() override {
        // The panes were given this window as their parent, so they are deleted here, while the
        // ovWindow base still exists.
        for (ovTwirlyPane* pane : panes_) delete pane;
    }
    bool onCommand(ovEvent&) override {
        restack();
        return true;
    }
    void restack() {
        int y = kGap;
        for (ovTwirlyPane* pane : panes_) {
            pane->moveToY(y);
            // The bounds are read back after the move because a pane's height depends on whether
            // it is open. A pane ending at 65 puts the next one at 70.
            ovRect r;
            pane->getBounds(r);
            y = r.bottom() + kGap;
        }
    }
    // One twirl of the first pane, then the repaint of the whole column.
    void twirlAndPaint() {
        ovEvent click;
        click.commandId = ovTwirlyPane::kTwirlCommand;
        click.value = 0;
        // The command goes straight to the pane, without mouse input. The first pane is used
        // because a change in its height shifts all the others.
        panes_[0]->onCommand(click);
        // Called inside the timed step, so that the repaint counts towards it.
        redrawNow(true);
    }

private:
    std::vector<ovTwirlyPane*> panes_;
};

void cairoColumn(cairo_surface_t* surface, bool firstOpen) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0.76, 0.76, 0.76);
    cairo_paint(cr);
    cairo_select_font_face(cr, "MS Sans Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    cairo_set_line_width(cr, 1);
    double y = kGap;
    for (int i = 0; i < kPanes; ++i) {
        const bool open = i > 0 || firstOpen;
        // A closed pane keeps 15 pixels for its title. With the first pane closed the second
        // starts at 5 + 15 + 5 = 25 instead of 70, so the rest move up by 45.
        const double h = open ? kOpenHeight : 15;
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
        cairo_rectangle(cr, 20, y, kWidth - 15, 14);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, 22, y + 11);
        cairo_show_text(cr, "Section");
        cairo_move_to(cr, 5, y + 1);
        cairo_line_to(cr, 10, y + 5);
        cairo_line_to(cr, 5, y + 9);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (open) {
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            // The fill covers rows y + 15 to y + 58 of an open pane, and the line drawn next runs
            // round it on rows y + 14 and y + 59, the last of the pane's 60.
            cairo_rectangle(cr, 10, y + 15, kWidth - 20, h - 16);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
            cairo_rectangle(cr, 9.5, y + 14.5, kWidth - 19, h - 15);
            cairo_stroke(cr);
        }
        y += h + kGap;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void paneColumnTwirlVsCairo(benchmark::State& state) {
    PaneColumn column;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kPanes * (kOpenHeight + kGap));
    // Flipped before each cairo draw, so the first draw shows the top pane closed and later ones
    // alternate, as the twirls do on the other side.
    bool open = true;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { column.twirlAndPaint(); }); },
        [&] { return pairedtiming::secondsOf([&] { cairoColumn(surface, open = !open); }); }, 100);
    cairo_surface_destroy(surface);
}
BENCHMARK(paneColumnTwirlVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
