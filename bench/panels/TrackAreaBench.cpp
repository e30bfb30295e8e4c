// The timeline's track area: repainting 20 visible rows of 100 with 50 segments each beside cairo drawing the same
// bars and labels into an image surface; a zoom laying out 5,000 segment controls beside the 5,000 bar
// rectangles computed alone; and the processor time of 10 seconds of the application loop with 50 selected
// segments and the focus in the rows. Pairs timed in random order on one core.
#include "bench/support/PairedTiming.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "document/MemberKinds.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellTrackControl.h"
#include "panels/VellTrackSegmentControl.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovTimeline.h"
#include "toolkit/ovWindow.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kTracks = 100;
constexpr int kSegments = 50;
constexpr int kShownRows = 20;
constexpr int kWidth = 1200;
// (height - 27) / 20 whole rows are shown.
constexpr int heightFor(int rows) {
    return 27 + 20 * rows;
}
constexpr int kSegmentFrames = 10;

// 100 object tracks of 25 poses and 25 transitions each, every segment ten frames and labelled, in a track area.
struct Timeline {
    // The scene keeps its frame ranges in its timing block, which the member kinds provide.
    struct Kinds {
        Kinds() { registerMemberKinds(); }
    } kinds;
    SceneX scene;
    VellTrackManager manager;
    ovWindow owner;
    std::unique_ptr<VellMultiTrackControl> area;

    // Rows hold segment controls once shown: a timeline tall enough for every row makes all 5,000.
    explicit Timeline(int shownRows)
        : owner(ovRect(0, 0, kWidth + 20, heightFor(shownRows) + 20), nullptr, "bench", {.popup = true}) {
        manager.attachScene(&scene);
        const int end = kSegments * kSegmentFrames;
        manager.setFrameStart(0);
        manager.setFrameEnd(end);
        manager.setVisibleFrameStart(0);
        manager.setVisibleFrameEnd(end);
        for (int t = 0; t < kTracks; ++t) {
            const std::string name = "Track" + std::to_string(t);
            DynArray<SceneMember*> objects;
            objects.append(ObjectP::createNullObject(&scene, (name + " object").c_str(), 0));
            VellTrackManager::NewTrack options;
            manager.addTrack(name.c_str(), objects, AnimTrack::kObjectTrack, options);
            const int row = manager.trackCount() - 1;
            for (int pass = 0; pass < 2; ++pass)
                for (int s = pass; s < kSegments; s += 2)
                    manager.insertSegment(row, pass == 1, s * kSegmentFrames, (s + 1) * kSegmentFrames - 1, nullptr,
                                          false, false, nullptr);
            AnimTrack* track = manager.track(row);
            for (int s = 0; s < track->segmentCount(); ++s)
                track->segment(s)->setDescription(("Segment " + std::to_string(s)).c_str());
        }
        owner.create();
        area = std::make_unique<VellMultiTrackControl>(manager, "Tracks", ovRect(0, 0, kWidth, heightFor(shownRows)),
                                                       &owner, 0);
        area->syncRows();
        owner.show();
        area->show();
    }
};

void paintNow(ovWindow* window) {
    InvalidateRect(window->nativeHandle(), nullptr, FALSE);
    UpdateWindow(window->nativeHandle());
}

// The shown rows as the screen gets them; each row draws its own bars.
void repaintShownRows(VellMultiTrackControl& area) {
    for (int r = 0; r < area.rowCount(); ++r) {
        VellTrackControl* row = area.trackControl(r);
        if (!row->isHidden()) paintNow(row);
    }
}

// The same bars drawn by cairo: a fill, a light top and left, a dark bottom and right, and the label.
void paintCairo(cairo_surface_t* surface, int rowWidth) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    const double barWidth = double(rowWidth - 2) / kSegments;
    for (int r = 0; r < kShownRows; ++r) {
        const double top = 20.0 * r;
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 0.5, top + 0.5, rowWidth - 1, 19);
        cairo_stroke(cr);
        for (int s = 0; s < kSegments; ++s) {
            const double left = 1 + barWidth * s;
            cairo_set_source_rgb(cr, s % 2 ? 0.62 : 0.38, s % 2 ? 0.66 : 0.44, s % 2 ? 0.76 : 0.57);
            cairo_rectangle(cr, left, top + 1, barWidth, 18);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.79, 0.84, 0.93);
            cairo_move_to(cr, left, top + 1.5);
            cairo_line_to(cr, left + barWidth, top + 1.5);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.25, 0.29, 0.37);
            cairo_move_to(cr, left + barWidth - 0.5, top + 1);
            cairo_line_to(cr, left + barWidth - 0.5, top + 19);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, left + 3, top + 14);
            cairo_show_text(cr, ("Segment " + std::to_string(s)).c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void BM_RepaintTwentyRowsVsCairo(benchmark::State& state) {
    Timeline timeline(kShownRows);
    const int rowWidth = kWidth - VellMultiTrackControl::kLabelWidth - VellMultiTrackControl::kScrollBarSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rowWidth, 20 * kShownRows);
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { repaintShownRows(*timeline.area); }); },
        [&] { return pairedtiming::secondsOf([&] { paintCairo(surface, rowWidth); }); }, 5);
    cairo_surface_destroy(surface);
}

void BM_ZoomLayingOutFiveThousandSegmentsVsTheRectangles(benchmark::State& state) {
    Timeline timeline(kTracks);
    VellTrackManager& m = timeline.manager;
    const int end = kSegments * kSegmentFrames;
    const int rowWidth = kWidth - VellMultiTrackControl::kLabelWidth - VellMultiTrackControl::kScrollBarSize;
    int zoom = 0;
    long sink = 0;
    // The widths of one bar at the two zooms, to show that the bars did move.
    int widths[2] = {0, 0};
    timeline.area->ruler()->setProjectEnd(end);
    timeline.area->ruler()->setWorkEnd(end);
    int controls = 0;
    for (int r = 0; r < timeline.area->rowCount(); ++r) controls += timeline.area->trackControl(r)->segmentCount();
    state.counters["controls"] = controls;
    pairedtiming::runPaired(
        state,
        [&] {
            // Zoomed in and out by turns, so that every bar moves.
            zoom = 1 - zoom;
            timeline.area->ruler()->setVisibleRange(0, zoom ? end / 2 : end);
            m.setVisibleFrameEnd(zoom ? end / 2 : end);
            // The zoom's own path: the track manager hands the new ranges to every row.
            const double seconds = pairedtiming::secondsOf([&] { m.updateTimelineRanges(nullptr); });
            ovRect bar;
            timeline.area->trackControl(kTracks / 2)->segmentControl(10)->getBounds(bar);
            widths[zoom] = bar.width();
            return seconds;
        },
        [&] {
            const int visibleEnd = zoom ? end / 2 : end;
            return pairedtiming::secondsOf([&] {
                for (int r = 0; r < kTracks; ++r)
                    for (int s = 0; s < kSegments; ++s)
                        sink += VellTrackControl::frameSpanRect(rowWidth, 20, s * kSegmentFrames,
                                                                (s + 1) * kSegmentFrames - 1, 0, visibleEnd, 0, end)
                                    .width();
            });
        },
        5);
    benchmark::DoNotOptimize(sink);
    state.counters["bar_whole"] = widths[0];
    state.counters["bar_zoomed"] = widths[1];
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void endLoop(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    ovQuit();
}

void BM_IdleTenSecondsWithFiftySelectedSegments(benchmark::State& state) {
    Timeline timeline(kShownRows);
    for (int r = 0; r < 5; ++r)
        for (int s = 0; s < 10; ++s) timeline.manager.track(r)->segment(s)->setSelected(true);
    timeline.area->redrawRows();
    // With the focus in the rows the selection frames march.
    ovSetFocus(timeline.area->trackControl(0));
    double busy = 0, wall = 0;
    for (auto _ : state) {
        const double cpu0 = processorSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        SetTimer(nullptr, 0, 10000, endLoop);
        ovRunAppLoop(nullptr);
        busy += processorSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["cpu_share_percent"] = wall > 0 ? 100.0 * busy / wall : 0;
}

} // namespace

BENCHMARK(BM_RepaintTwentyRowsVsCairo)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ZoomLayingOutFiveThousandSegmentsVsTheRectangles)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_IdleTenSecondsWithFiftySelectedSegments)->Unit(benchmark::kMillisecond)->Iterations(1);
