// Repainting a 1280 x 800 panel of 200 controls (buttons, captions, check boxes, picture buttons and
// dividers, 40 of each) through the toolkit, beside the same picture drawn with cairo calls into an image
// surface, timed in randomly ordered pairs on one core; and the pixels repainted when the pointer moves
// across hot-tracked buttons.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kColumns = 10, kRows = 20;
// A cell is 1280 / 10 = 128 pixels wide and 800 / 20 = 40 high.
constexpr int kCellWidth = kWidth / kColumns, kCellHeight = kHeight / kRows;

// The control of a cell: 116 x 30 pixels; the kind cycles along each row.
ovRect cellRect(int row, int column) {
    // The offsets centre the control in its cell. Row 1, column 2 gives x = 262 and y = 45, so the
    // rectangle runs from (262, 45) to (378, 75).
    const int x = column * kCellWidth + 6, y = row * kCellHeight + 5;
    return ovRect(x, y, x + kCellWidth - 12, y + kCellHeight - 10);
}

// Shared by the buttons, which add to it in onPaint, and the hover benchmark, which clears it
// before a pass. Other repaints of the panel add to it as well.
long long repaintedPixels = 0;

// A button that counts the pixels it repaints.
class CountingButton : public ovButton {
public:
    using ovButton::ovButton;
    bool onPaint(ovEvent& event) override {
        ovRect client;
        getClientRect(client);
        // Adds the whole client area per paint call, however small the part that was invalid, so
        // the counter measures paints times button size.
        repaintedPixels += client.area();
        return ovButton::onPaint(event);
    }
};

// Holds the window and its 200 heap-allocated controls. The controls are reached through the
// window's list of children, which the destructor empties; buttons_ merely points at some of them
// and must not delete them.
class ToolkitPanel {
public:
    ToolkitPanel() : panel_(ovRect(0, 0, kWidth, kHeight), nullptr, "panel", {.popup = true}) {
        panel_.setCentreOnCreate(false);
        panel_.create();
        const ovColor divider(26214, 26214, 26214);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const ovRect r = cellRect(row, column);
                // Five kinds over ten columns put two of each kind in a row, hence 40 of each in
                // 20 rows. Row 0 has its buttons in columns 0 and 5, row 1 in columns 4 and 9.
                switch ((row + column) % 5) {
                case 0: {
                    auto* button = new CountingButton(r, &panel_, "Button", 1, false, nullptr);
                    button->enableHotTracking();
                    buttons_.push_back(button);
                    break;
                }
                case 1: new ovCaption(r, &panel_, "Caption text", 0, ovCaption::kCentred); break;
                case 2: new ovCheckbox(r, &panel_, "Check box", 2, {}); break;
                case 3: new ovPictureButton(r, &panel_, 3, 0); break;
                default:
                    // Three pixels high, from 12 to 15 below the cell rectangle's top, the same
                    // rows that CairoPanel fills for its divider.
                    new ovDivider(ovRect(r.left(), r.top() + 12, r.right(), r.top() + 15), &panel_, divider, false);
                }
            }
        panel_.setBackgroundColor(ovColor(1), true);
        // Handles the messages left by the set-up here, so that they do not fall into the first
        // timed repaint.
        kinemora::win::dispatchPending();
    }
    // Runs before panel_ itself is destroyed, while its list of children is still valid. The loop
    // relies on a deleted control leaving that list, and taking the last one first avoids indexing
    // past the shrinking end.
    ~ToolkitPanel() {
        while (panel_.hasChildren()) delete panel_.children()[panel_.children().count() - 1];
    }
    void paint() { panel_.redrawNow(true); }
    // Moves the pointer across the middle of every button of the first row and repaints what asks for it.
    void hoverAcross() {
        // Covers all the buttons the constructor collected, 40 in the whole panel. The positions
        // are relative to the button: (10, 10) lies inside its 116 x 30 pixels, (-100, -100)
        // outside.
        for (CountingButton* button : buttons_) {
            ovEvent inside;
            inside.position.set(10, 10);
            button->onMouseMove(inside);
            // Redrawing between the two moves keeps entering and leaving apart; with one redraw at
            // the end, both changes could merge into a single paint.
            panel_.redrawNow(false);
            ovEvent outside;
            outside.position.set(-100, -100);
            button->onMouseMove(outside);
            panel_.redrawNow(false);
        }
    }
    int buttonCount() const { return static_cast<int>(buttons_.size()); }

private:
    ovWindow panel_;
    std::vector<CountingButton*> buttons_;
};

// The same picture with cairo: bevelled buttons, centred captions, ticked boxes, crosses and two-tone lines.
class CairoPanel {
public:
    CairoPanel() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)) {}
    ~CairoPanel() { cairo_surface_destroy(surface_); }

    // Creating and destroying the context is part of the peer's time. The grey paint covers the
    // picture of the run before, so every run does the same work.
    void paint() {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        grey(cr, 140);
        cairo_paint(cr);
        cairo_select_font_face(cr, "MS Sans Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 8);
        cairo_set_line_width(cr, 1);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const ovRect r = cellRect(row, column);
                const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
                switch ((row + column) % 5) {
                case 0:
                    fill(cr, l, t, w, h, 180);
                    frame(cr, l, t, w, h, 64);
                    // With the next line this makes the bevel: a light stroke up the left side and
                    // along the top, then a darker one along the bottom and up the right side.
                    line(cr, {l + 1.5, t + h - 2, l + 1.5, t + 1.5, l + w - 1, t + 1.5}, 255);
                    line(cr, {l + 1.5, t + h - 1.5, l + w - 1.5, t + h - 1.5, l + w - 1.5, t + 1}, 119);
                    text(cr, "Button", l, t, w, h);
                    break;
                case 1: text(cr, "Caption text", l, t, w, h); break;
                case 2:
                    fill(cr, l + 3, t + 10, 9, 9, 255);
                    frame(cr, l, t + 8, 13, 13, 128);
                    line(cr, {l + 4, t + 13, l + 6, t + 17, l + 11, t + 11}, 0);
                    // The label is centred in what remains to the right of the 13 pixel box and
                    // its gap, 116 - 17 = 99 pixels.
                    text(cr, "Check box", l + 17, t, w - 17, h);
                    break;
                case 3:
                    line(cr, {l, t, l + w, t + h}, 0);
                    line(cr, {l + w, t, l, t + h}, 0);
                    break;
                default: fill(cr, l, t + 12, w, 1, 102); fill(cr, l, t + 13, w, 2, 153);
                }
            }
        cairo_destroy(cr);
        // Finishes any pending drawing inside the timed call.
        cairo_surface_flush(surface_);
    }

private:
    static void grey(cairo_t* cr, int level) { cairo_set_source_rgb(cr, level / 255.0, level / 255.0, level / 255.0); }
    static void fill(cairo_t* cr, double l, double t, double w, double h, int level) {
        cairo_rectangle(cr, l, t, w, h);
        grey(cr, level);
        cairo_fill(cr);
    }
    static void frame(cairo_t* cr, double l, double t, double w, double h, int level) {
        // A one pixel stroke is centred on its path, so the half pixel inset makes it cover whole
        // pixels: l = 6 and w = 116 give 6.5 to 121.5, which is pixels 6 to 121.
        cairo_rectangle(cr, l + 0.5, t + 0.5, w - 1, h - 1);
        grey(cr, level);
        cairo_stroke(cr);
    }
    // Takes x, y pairs in one flat list and strokes them as an open line; six values give two
    // segments. At least one pair is required, since p[0] and p[1] are read unchecked.
    static void line(cairo_t* cr, std::initializer_list<double> xy, int level) {
        const std::vector<double> p(xy);
        cairo_move_to(cr, p[0], p[1]);
        for (std::size_t i = 2; i + 1 < p.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
        grey(cr, level);
        cairo_stroke(cr);
    }
    static void text(cairo_t* cr, const char* label, double l, double t, double w, double h) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label, &extents);
        // The advance width centres the text across; the y given to cairo is the baseline, so half
        // the text height is added to the middle. With h = 30 and a height of 6 the baseline is at
        // t + 18.
        cairo_move_to(cr, l + (w - extents.x_advance) / 2, t + (h + extents.height) / 2);
        grey(cr, 0);
        cairo_show_text(cr, label);
    }

    cairo_surface_t* surface_;
};

void controlPanelRepaintVsCairo(benchmark::State& state) {
    ToolkitPanel own;
    CairoPanel peer;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { own.paint(); }); },
        [&] { return pairedtiming::secondsOf([&] { peer.paint(); }); }, 100);
}
BENCHMARK(controlPanelRepaintVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

// Entering and leaving each hot-tracked button repaints that button twice and nothing else: the counter
// is the repainted pixels per button crossed, against the button's own area.
void hoverRepaintsOnlyTheControlCrossed(benchmark::State& state) {
    ToolkitPanel own;
    for (auto _ : state) {
        // Cleared per iteration, so the counter below describes the last pass and leaves out the
        // paints of the set-up.
        repaintedPixels = 0;
        own.hoverAcross();
    }
    const ovRect r = cellRect(0, 0);
    // Two repaints of a button of 116 x 30 = 3480 pixels come to 6960 here, twice the buttonArea
    // counter. A larger figure means extra button repaints; paints of other controls are not
    // counted.
    state.counters["pixelsPerButtonCrossed"] = static_cast<double>(repaintedPixels) / own.buttonCount();
    state.counters["buttonArea"] = r.area();
}
BENCHMARK(hoverRepaintsOnlyTheControlCrossed)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
