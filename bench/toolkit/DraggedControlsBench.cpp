// One drag step of the dragged controls, the value change and the repaint it causes, beside cairo
// drawing the same picture directly into an image surface, timed in random pairs on one core: a
// range slider, a two-arrow knob and the time ruler at panel sizes. And the ruler of a
// million-frame project zoomed all the way out, whose paint work follows the labels shown.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTimeline.h"
#include "toolkit/ovWindow.h"

namespace {

constexpr int kPairs = 2000;

// The top-level window the dragged controls live in. It must outlive them, so the benchmarks
// declare it first.
struct Owner : ovWindow {
    Owner() : ovWindow(ovRect(0, 0, 640, 200), nullptr, "owner", {.popup = true}) {
        setCentreOnCreate(false);
        create();
    }
    // Reports commands as handled, so that a value change notified to the owner ends here.
    bool onCommand(ovEvent&) override { return true; }
};

ovEvent at(int x, int y) {
    ovEvent event;
    event.position.set(x, y);
    return event;
}

// Moves the pressed control's pointer and repaints it as the loop would.
void step(ovControl& control, int x, int y) {
    ovEvent move = at(x, y);
    control.onMouseMove(move);
    // The move has to come first, so that the paint shows the new value. Asking for the repaint
    // explicitly means a step includes one even where the move itself asked for none; dispatching
    // then handles what is queued.
    control.invalidateNow();
    kinemora::win::dispatchPending();
}

void grey(cairo_t* cr, int n) {
    cairo_set_source_rgb(cr, n / 255.0, n / 255.0, n / 255.0);
}

// Only builds the closed path; the caller fills it with cairo_fill_preserve, which keeps the path
// for the outline stroked afterwards.
void triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
}

// Here y is the baseline, and the colour is whatever source the caller has set.
void text(cairo_t* cr, const char* s, double x, double y) {
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s);
}

// --- Slider: 300 x 30, a title, a track and two thumbs.

void paintSliderCairo(cairo_surface_t* surface, int x1, int x2) {
    cairo_t* cr = cairo_create(surface);
    grey(cr, 140);
    cairo_paint(cr);
    grey(cr, 0);
    text(cr, "Depth", 0, 19);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 40, 22.5);
    cairo_line_to(cr, 291, 22.5);
    cairo_stroke(cr);
    // The x2 thumb goes first, so the x1 thumb lies on top where they overlap. The comparison
    // gives x1 the lighter fill; with equal positions both would get it.
    for (int x : {x2, x1}) {
        triangle(cr, x + 0.5, 22.5, x - 5.5, 28.5, x + 7.5, 28.5);
        grey(cr, x == x1 ? 228 : 128);
        cairo_fill_preserve(cr);
        grey(cr, 0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void sliderDragStepVsCairo(benchmark::State& state) {
    Owner owner;
    ovSlider slider("Depth", ovRect(10, 10, 310, 40), &owner, 5,
                    {.minimum = 0, .maximum = 1000, .value = 100, .rangeMode = true, .value2 = 900});
    // The first complete paint happens here, outside the timed steps.
    slider.invalidateNow();
    kinemora::win::dispatchPending();
    // The press uses the x the slider itself reports, so it follows the layout instead of a fixed
    // number. The moves in step continue from this press, and the release after the pairs ends it.
    ovEvent press = at(slider.valueToX(true), 25);
    slider.onMouseDown(press);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 30);
    int ownStep = 0, peerStep = 0;
    auto own = [&] {
        // The position runs from 60 to 159 and starts over. Own and peer count their steps
        // separately, so both go through the same positions whichever of them a pair runs first,
        // and the counting stays outside the timed part.
        const int x = 60 + (ownStep++ % 100);
        return pairedtiming::secondsOf([&] { step(slider, x, 25); });
    };
    auto peer = [&] {
        const int x = 60 + (peerStep++ % 100);
        return pairedtiming::secondsOf([&] { paintSliderCairo(surface, x, 250); });
    };
    pairedtiming::runPaired(state, own, peer, kPairs);
    slider.onMouseUp(press);
    cairo_surface_destroy(surface);
}
BENCHMARK(sliderDragStepVsCairo)->Iterations(1)->Unit(benchmark::kMicrosecond);

// --- Knob: 145 x 60, a title, the dial picture, the arc and two arrows.

void arrow(cairo_t* cr, double a, double r, double red, double green, double blue) {
    const double rad = a * M_PI / 180, l = (a - 25) * M_PI / 180, h = (a + 25) * M_PI / 180;
    triangle(cr, 115 + 0.9 * r * std::sin(rad), 30 - 0.9 * r * std::cos(rad), 115 + 0.4 * r * std::sin(l),
             30 - 0.4 * r * std::cos(l), 115 + 0.4 * r * std::sin(h), 30 - 0.4 * r * std::cos(h));
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void paintKnobCairo(cairo_surface_t* surface, cairo_surface_t* dial, double a1, double a2) {
    cairo_t* cr = cairo_create(surface);
    grey(cr, 140);
    cairo_paint(cr);
    grey(cr, 0);
    text(cr, "Spread", 10, 35);
    // Placed at (89, 4), the 52 x 52 picture has its middle at (115, 30), the point the arrows
    // turn around.
    cairo_set_source_surface(cr, dial, 89, 4);
    cairo_paint(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 45 / 255.0, 98 / 255.0, 232 / 255.0);
    // Cairo measures angles from the positive x axis, the arrows from the top, hence the 90
    // degrees taken off. An a1 of 90 starts the arc at the right-hand side.
    cairo_arc(cr, 115.5, 30.5, 27, (a1 - 90) * M_PI / 180, (a2 - 90) * M_PI / 180);
    cairo_stroke(cr);
    // Back to one pixel, or the arrow outlines would take the arc's width of 4.
    cairo_set_line_width(cr, 1);
    arrow(cr, a2, 30, 205 / 255.0, 0, 0);
    arrow(cr, a1, 30, 45 / 255.0, 164 / 255.0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void knobDragStepVsCairo(benchmark::State& state) {
    Owner owner;
    ovDirectionKnob knob("Spread", ovRect(10, 10, 155, 70), &owner, 6, 30, 120, true, false);
    knob.invalidateNow();
    kinemora::win::dispatchPending();
    // Inside the range: both arrows are dragged.
    ovEvent press = at(135, 25);
    knob.onMouseDown(press);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 145, 60);
    // Nothing is drawn into this picture, so it stays blank; it stands for the cost of copying a
    // dial of that size.
    cairo_surface_t* dial = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 52, 52);
    int ownStep = 0, peerStep = 0;
    auto own = [&] {
        // A step of pi / 90 is 2 degrees, so 180 steps make a full turn. The peer below counts the
        // same 2 degrees, but in degrees, as paintKnobCairo expects.
        const double a = (ownStep++ % 180) * M_PI / 90;
        return pairedtiming::secondsOf(
            [&] { step(knob, 115 + static_cast<int>(20 * std::sin(a)), 30 - static_cast<int>(20 * std::cos(a))); });
    };
    auto peer = [&] {
        // The second arrow stays 90 degrees ahead, the distance the knob starts with between 30
        // and 120.
        const double a = (peerStep++ % 180) * 2.0;
        return pairedtiming::secondsOf([&] { paintKnobCairo(surface, dial, a, a + 90); });
    };
    pairedtiming::runPaired(state, own, peer, kPairs);
    knob.onMouseUp(press);
    cairo_surface_destroy(dial);
    cairo_surface_destroy(surface);
}
BENCHMARK(knobDragStepVsCairo)->Iterations(1)->Unit(benchmark::kMicrosecond);

// --- Ruler: 412 x 30 over 300 frames, ten labels, the work area and three markers.

void paintRulerCairo(cairo_surface_t* surface, int current) {
    cairo_t* cr = cairo_create(surface);
    grey(cr, 140);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    // The grey outline sits one pixel right of and below the black one and is drawn first, so the
    // black frame covers it where they cross.
    grey(cr, 136);
    cairo_rectangle(cr, 5.5, 3.5, 401, 26);
    cairo_stroke(cr);
    grey(cr, 0);
    cairo_rectangle(cr, 4.5, 2.5, 401, 26);
    cairo_stroke(cr);
    grey(cr, 221);
    cairo_rectangle(cr, 5, 3, 400, 25);
    cairo_fill(cr);
    grey(cr, 200);
    // The ruler maps 300 frames to 400 pixels from x = 5. The work area of frames 30 to 270 thus
    // starts at 5 + 40 = 45 and ends at 5 + 360 = 365.
    cairo_rectangle(cr, 45, 3, 320, 25);
    cairo_fill(cr);
    grey(cr, 0);
    char label[16];
    // Ticks and labels come every 30 frames, leaving out both ends: frame 30 at x = 45.5 reads
    // 01:00, frame 270 at x = 365.5 reads 09:00.
    for (int frame = 30; frame < 300; frame += 30) {
        const double x = 5 + frame * 400.0 / 300 + 0.5;
        cairo_move_to(cr, x, 3);
        cairo_line_to(cr, x, 6);
        cairo_stroke(cr);
        std::snprintf(label, sizeof label, "%02d:00", frame / 30);
        text(cr, label, x - 12, 18);
    }
    // A row holds the marker's x, red and green; blue is fixed at 0 below. The last marker follows
    // the current frame, at x = 205 for frame 150.
    const double markers[][3] = {{45, 0, 85 / 255.0}, {365, 1, 0}, {5 + current * 400.0 / 300, 1, 1}};
    for (const auto& m : markers) {
        triangle(cr, m[0], 2, m[0] + 6, 2, m[0] + 3, 11);
        cairo_set_source_rgb(cr, m[1], m[2], 0);
        cairo_fill_preserve(cr);
        grey(cr, 0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void rulerDragStepVsCairo(benchmark::State& state) {
    Owner owner;
    ovTimeline ruler("", ovRect(10, 10, 422, 40), &owner, 7,
                     {.current = 150, .projectEnd = 300, .workStart = 30, .workEnd = 270, .visibleEnd = 300});
    ruler.invalidateNow();
    kinemora::win::dispatchPending();
    // In the peer's scale x = 205 is frame 150, the ruler's current frame.
    ovEvent press = at(205, 15);
    ruler.onMouseDown(press);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 412, 30);
    int ownStep = 0, peerStep = 0;
    auto own = [&] {
        const int x = 105 + (ownStep++ % 200);
        return pairedtiming::secondsOf([&] { step(ruler, x, 15); });
    };
    auto peer = [&] {
        // Frames 75 to 224 lie at about x = 105 to 304 in the peer's picture, the same stretch the
        // own pointer covers in 200 steps of one pixel.
        const int frame = 75 + (peerStep++ % 150);
        return pairedtiming::secondsOf([&] { paintRulerCairo(surface, frame); });
    };
    pairedtiming::runPaired(state, own, peer, kPairs);
    ruler.onMouseUp(press);
    cairo_surface_destroy(surface);
}
BENCHMARK(rulerDragStepVsCairo)->Iterations(1)->Unit(benchmark::kMicrosecond);

// The whole project in view: the labels drawn, not the frames, decide the paint's work.
void rulerOfManyFramesZoomedOut(benchmark::State& state) {
    Owner owner;
    const int frames = static_cast<int>(state.range(0));
    ovTimeline ruler("", ovRect(10, 10, 622, 40), &owner, 7,
                     {.current = frames / 2, .projectEnd = frames, .workEnd = frames, .visibleEnd = frames});
    // There is no peer here: the library's own timing of a repaint is the result, to be compared
    // between the project lengths.
    for (auto _ : state) {
        ruler.invalidateNow();
        kinemora::win::dispatchPending();
    }
    // Taken from the last paint, so that the time can be set against the number of labels drawn.
    state.counters["labels"] = ruler.labelsLastPainted();
}
BENCHMARK(rulerOfManyFramesZoomedOut)->Arg(300)->Arg(30000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
