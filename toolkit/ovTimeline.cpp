// ovTimeline: the time ruler with its work area and current-time markers.
#include "toolkit/ovTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovShapeDrawing.h"

namespace {

// Maps frames to pixels over a visible range and lets the user drag the current-frame and
// work-area markers along it. frameToX counts from the ruler's left edge while xToFrame takes a
// client x, so code that mixes them must add or take off that edge. A press chooses a target in
// hitTest, each move goes through dragCurrent or dragWorkMarker, which may shift the view, and the
// release clears the target. The flag declared here is shared by all timelines and marks a drag in
// progress.
bool scrubbing = false;

constexpr COLORREF grey(int n) {
    return RGB(n, n, n);
}

constexpr COLORREF kOutsideProject = RGB(128, 100, 100);
constexpr COLORREF kWorkStartGreen = RGB(0, 85, 0);
constexpr COLORREF kWorkEndRed = RGB(255, 0, 0);
constexpr COLORREF kCurrentYellow = RGB(255, 255, 0);
constexpr int kLabelHeight = 15;

// The frames between labels for the number of frames one label may cover.
int frameNumberStep(int c) {
    // The first limit above c picks the step: c = 7 is below 11, so labels stand 10 frames apart,
    // and a c of 5000 or more gives 10000.
    const int limits[] = {1, 3, 6, 11, 26, 51, 101, 200, 500, 1000, 5000};
    const int steps[] = {1, 2, 5, 10, 25, 50, 100, 200, 500, 1000, 5000};
    for (int i = 0; i < 11; ++i)
        if (c < limits[i]) return steps[i];
    return 10000;
}

// Beyond ten frames the step is a whole number of seconds, rounded to a frame. At 30 fps, c = 40
// is not below 31 but is below 61, so the step is 60 frames, two seconds.
int timeCodeStep(int c, double fps) {
    if (c < 1) return 1;
    if (c < 3) return 2;
    if (c < 6) return 5;
    if (c < 11) return 10;
    const int seconds[] = {1, 2, 5, 10, 30, 60, 120, 300, 600, 1800, 3600, 7200, 18000, 36000, 108000};
    for (int t : seconds)
        if (c < t * fps + 1) return static_cast<int>(t * fps + 0.5);
    return static_cast<int>(108000 * fps + 0.5);
}

} // namespace

bool ovTimelineScrubbing() {
    return scrubbing;
}

void ovSetTimelineScrubbing(bool on) {
    scrubbing = on;
}

// A frame rate of zero or less becomes 30, because the time-code text divides by it; setFrameRate
// keeps the same rule by ignoring such a rate.
ovTimeline::ovTimeline(const char* title, const ovRect& rect, ovWindow* parent, int id, const ovTimelineRange& range)
    : ovControl(rect, parent, title, id), frameNumbers_(range.frameNumbers), bounded_(range.bounded),
      frameRate_(range.frameRate > 0.0 ? range.frameRate : 30.0), current_(range.current),
      projectStart_(range.projectStart), projectEnd_(range.projectEnd), workStart_(range.workStart),
      workEnd_(range.workEnd), visibleStart_(range.visibleStart), visibleEnd_(range.visibleEnd) {
    create();
}

void ovTimeline::resetState() {
    ovControl::resetState();
    frameRate_ = 30.0;
    current_ = 0;
    projectStart_ = workStart_ = visibleStart_ = 0;
    projectEnd_ = workEnd_ = visibleEnd_ = 150;
    frameNumbers_ = false;
    target_ = kNoTarget;
}

ovRect ovTimeline::rulerArea() const {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    return ovRect(client.left() + 5, client.top() + 3, client.right() - 7, client.bottom() - 2);
}

int ovTimeline::frameToX(int frame) const {
    const int frames = std::max(visibleEnd_ - visibleStart_, 1);
    // The lower limit of 1 on the frame count prevents a division by zero for an empty view. With
    // a width of 600 and frames 100 to 400 visible, a frame takes 2 pixels, so frame 150 lies at
    // 100.
    return static_cast<int>(static_cast<double>(rulerArea().width()) / frames * (frame - visibleStart_));
}

int ovTimeline::xToFrame(int x) const {
    const int frames = std::max(visibleEnd_ - visibleStart_, 1);
    const double perFrame = static_cast<double>(std::max(rulerArea().width(), 1)) / frames;
    // Adding 0.5 rounds to the nearest frame for positive results. An x beyond the ruler is not
    // clamped: it gives a frame outside the view, which is what lets a drag shift the view.
    return static_cast<int>(visibleStart_ + (x - rulerArea().left()) / perFrame + 0.5);
}

int ovTimeline::trackXToFrame(int x) const {
    // The 5 is the left inset of rulerArea, which xToFrame takes off again, so x here counts from
    // the ruler's left edge.
    return xToFrame(x + 5);
}

void ovTimeline::timeCodeText(int n, char* buffer, int size, bool full) const {
    const double r = frameRate_;
    // Hours, minutes and seconds are split off in turn. At 30 fps, n = 3725 gives 0 hours, 2
    // minutes, 4 seconds and 5 frames, shown as 02:04:05, or as 0:02:04:05 when full is set.
    const int h = static_cast<int>(n / 60 / 60 / r);
    double rest = n - h * 3600 * r;
    const int m = static_cast<int>(rest / 60 / r);
    rest -= m * 60 * r;
    const int s = static_cast<int>(rest / r);
    const int f = static_cast<int>(rest - s * r);
    if (full || h != 0)
        std::snprintf(buffer, size, "%d:%02d:%02d:%02d", h, m, s, f);
    else if (m != 0)
        std::snprintf(buffer, size, "%02d:%02d:%02d", m, s, f);
    else
        std::snprintf(buffer, size, "%02d:%02d", s, f);
}

void ovTimeline::labelText(int frame, char* buffer, int size) const {
    if (frameNumbers_)
        std::snprintf(buffer, size, "%d", frame);
    else
        timeCodeText(frame, buffer, size, false);
}

int ovTimeline::labelStep() {
    char text[kTimeCodeSize];
    labelText(visibleEnd_, text, sizeof text);
    return labelStepFor(measureText(text, true));
}

int ovTimeline::labelStepFor(int labelWidth) const {
    const int w = std::max(labelWidth, 1);
    // The number of labels that fit, each with a tenth of its width as a gap. A ruler of 600
    // pixels and labels of 50 give k = 10; 300 visible frames then make c = 30, and frame numbers
    // step by 50.
    const int k = std::max(static_cast<int>(rulerArea().width() / (w * 1.1)), 1);
    const int c = (visibleEnd_ - visibleStart_) / k;
    return frameNumbers_ ? frameNumberStep(c) : timeCodeStep(c, frameRate_);
}

void ovTimeline::setCurrentFrame(int frame) {
    if (bounded_) {
        // std::clamp requires an upper bound that is not below the lower one, so the inner max
        // covers a project end that lies before its start.
        frame = std::clamp(frame, projectStart_, std::max(projectStart_, projectEnd_));
        if (frame < visibleStart_ || frame > visibleEnd_) {
            const int width = visibleEnd_ - visibleStart_;
            // A frame out of view becomes the new left edge and the width is kept. In a project
            // from 0 to 1000 with a width of 200, frame 900 would reach 1100, so the view becomes
            // 800 to 1000.
            visibleStart_ = frame;
            visibleEnd_ = frame + width;
            if (visibleEnd_ > projectEnd_ + 5) {
                visibleEnd_ = projectEnd_;
                visibleStart_ = std::max(projectStart_, projectEnd_ - width);
            }
        }
    }
    current_ = frame;
    redraw();
}

void ovTimeline::setShowsFrameNumbers(bool on) {
    frameNumbers_ = on;
    redraw();
}

void ovTimeline::setFrameRate(double fps) {
    if (fps > 0.0) frameRate_ = fps;
    redraw();
}

void ovTimeline::setProjectStart(int frame) {
    projectStart_ = frame;
    workStart_ = std::max(workStart_, frame);
    workEnd_ = std::max(workEnd_, frame);
    current_ = std::max(current_, frame);
    // Taken before the start moves, so the view slides instead of shrinking until the project's
    // end cuts it: 0 to 100 with a new start of 30 and an end of 120 becomes 30 to 120.
    const int width = visibleEnd_ - visibleStart_;
    visibleStart_ = std::max(visibleStart_, frame);
    visibleEnd_ = std::min(visibleStart_ + width, projectEnd_);
    redraw();
}

void ovTimeline::setProjectEnd(int frame) {
    projectEnd_ = frame;
    workEnd_ = std::min(workEnd_, frame);
    workStart_ = std::min(workStart_, frame);
    current_ = std::min(current_, frame);
    visibleEnd_ = std::min(visibleEnd_, frame);
    // Widens a view of fewer than five frames, though not past the project's end.
    if (visibleEnd_ - visibleStart_ < 5) visibleEnd_ = std::min(visibleStart_ + 5, projectEnd_);
    redraw();
}

void ovTimeline::setWorkStart(int frame) {
    workStart_ = std::max(frame, projectStart_);
    redraw();
}

void ovTimeline::setWorkEnd(int frame) {
    workEnd_ = std::min(frame, projectEnd_);
    redraw();
}

void ovTimeline::setVisibleStart(int frame) {
    visibleStart_ = frame;
    redraw();
}

void ovTimeline::setVisibleEnd(int frame) {
    visibleEnd_ = frame;
    redraw();
}

void ovTimeline::setVisibleRange(int first, int last) {
    // A first of -1 asks for the whole project, and the last that was passed is then ignored.
    if (first == -1) {
        first = projectStart_;
        last = projectEnd_;
    }
    visibleStart_ = first;
    visibleEnd_ = last;
    // The current frame is pulled into the new view, so its marker stays visible.
    current_ = std::clamp(current_, first, std::max(first, last));
    redraw();
}

void ovTimeline::clampViewToProject() {
    if (bounded_) {
        visibleStart_ = std::max(visibleStart_, projectStart_);
        visibleEnd_ = std::min(visibleEnd_, projectEnd_);
    } else {
        // An unbounded timeline may look past the project's end, but not before frame 0.
        visibleStart_ = std::max(visibleStart_, 0);
    }
}

void ovTimeline::zoomIn(int centre) {
    const int w = visibleEnd_ - visibleStart_;
    if (w <= kNarrowestZoom) return;
    const int a = centre == -1 ? current_ : centre;
    const bool outside = a < visibleStart_ || a > visibleEnd_;
    // Halving both the width and the distance from a to the left edge keeps a in its relative
    // place: 0 to 100 around 40 becomes 20 to 70. A frame outside the view lands in the middle of
    // the new one.
    visibleStart_ = outside ? a - (w >> 2) : a - ((a - visibleStart_) >> 1);
    visibleEnd_ = visibleStart_ + (w >> 1);
    if (visibleEnd_ < 0) {
        visibleStart_ = projectStart_;
        visibleEnd_ = std::min(projectEnd_, kNarrowestZoom);
    }
    clampViewToProject();
    redraw();
}

void ovTimeline::zoomOut(int centre) {
    const int w = visibleEnd_ - visibleStart_, d = 2 * w;
    const int a = centre == -1 ? current_ : centre;
    if (a < visibleStart_ || a > visibleEnd_) {
        visibleStart_ = a - w;
        visibleEnd_ = visibleStart_ + d;
    } else {
        // Doubles the distance from a to both edges: 20 to 70 around 40 becomes 0 to 100.
        visibleStart_ = 2 * visibleStart_ - a;
        visibleEnd_ = 2 * visibleEnd_ - a;
    }
    if (visibleEnd_ < 0) {
        visibleStart_ = projectStart_;
        visibleEnd_ = std::min(projectEnd_, kNarrowestZoom);
    }
    if (bounded_) {
        clampViewToProject();
        // Width lost to the clamp at one project edge is added at the other. In a project from 0
        // to 300, zooming out of 0 to 100 around 50 gives -50 to 150, clamped to 0 to 150, then
        // widened to 0 to 200. The clamp after this block trims what goes too far.
        if (visibleEnd_ - visibleStart_ < d) {
            if (visibleStart_ > projectStart_)
                visibleStart_ = visibleEnd_ - d;
            else if (visibleEnd_ < projectEnd_)
                visibleEnd_ = visibleStart_ + d;
        }
    }
    clampViewToProject();
    redraw();
}

int ovTimeline::hitTest() {
    const int f = lastX_ - rulerArea().left();
    auto inView = [this](int frame) { return frame >= visibleStart_ && frame <= visibleEnd_; };
    auto grab = [this, f](int target, int x) {
        target_ = target;
        // Remembers how far from the marker the press fell. onMouseMove takes this off the
        // pointer's x, so a marker gripped 4 pixels off its frame does not jump by those 4 pixels.
        grabOffset_ = f - x;
        return target;
    };
    // Tested first, so the current marker wins where it overlaps a work marker. The hit ranges
    // follow the shapes in paintMarkers: the start flag lies to the right of its frame, the end
    // flag to the left.
    if (inView(current_)) {
        const int x = frameToX(current_);
        if (x - 5 <= f && f <= x + 7) return grab(kCurrentMarker, x);
    }
    // Markers on top of each other: the one that can move into the view is taken.
    if (workStart_ == workEnd_ && (workStart_ == visibleStart_ || workStart_ == visibleEnd_)) {
        const int x = frameToX(workStart_);
        if (x - 6 <= f && f <= x + 7) return grab(workStart_ == visibleStart_ ? kWorkEndMarker : kWorkStartMarker, x);
    }
    if (inView(workStart_)) {
        const int x = frameToX(workStart_);
        if (x <= f && f <= x + 7) return grab(kWorkStartMarker, x);
    }
    if (inView(workEnd_)) {
        const int x = frameToX(workEnd_);
        if (x - 6 <= f && f <= x + 2) return grab(kWorkEndMarker, x);
    }
    // A press on no marker brings the current frame to the pointer and drags it from there. The
    // limits are applied afterwards, when onMouseDown goes on to onMouseMove and so to
    // dragCurrent.
    current_ = xToFrame(lastX_);
    target_ = kCurrentMarker;
    grabOffset_ = 0;
    return target_;
}

bool ovTimeline::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    pressX_ = lastX_ = event.position.x();
    pressY_ = lastY_ = event.position.y();
    hitTest();
    moved_ = true;
    ovSetTimelineScrubbing(true);
    ovControl::onMouseDown(event);
    // Handling the press as a move applies the frame and notifies the owner at once. It has to
    // follow the base handler, since onMouseMove does nothing unless isPressed() holds.
    return onMouseMove(event);
}

void ovTimeline::shiftView(int d) {
    visibleStart_ += d;
    visibleEnd_ += d;
}

void ovTimeline::dragCurrent(int frame) {
    // Two seconds past contentEnd_, in frames: 300 at 30 fps gives 360. On an unbounded timeline
    // whose view reaches this far, the marker stops at the view's right edge instead of scrolling
    // on.
    const int lookAhead = static_cast<int>(contentEnd_ + 2 * frameRate_ + 0.5);
    int next = frame;
    if (bounded_) {
        next = std::clamp(next, projectStart_, std::max(projectStart_, projectEnd_));
    } else {
        next = std::max(next, 0);
        if (visibleEnd_ >= lookAhead) next = std::min(next, visibleEnd_);
    }
    int d = next - current_;
    // Limits the shift so that it does not carry the view out of the project: with a project from
    // 0 to 1000 and a view of 700 to 950, d is at most 50.
    if (bounded_)
        d = std::clamp(d, projectStart_ - visibleStart_,
                       std::max(projectStart_ - visibleStart_, projectEnd_ - visibleEnd_));
    else
        d = std::max(d, -visibleStart_);
    current_ = next;
    if (current_ < visibleStart_) shiftView(d);
    if (current_ > visibleEnd_ && visibleEnd_ <= lookAhead) shiftView(d);
}

void ovTimeline::dragWorkMarker(int frame) {
    int& marker = target_ == kWorkStartMarker ? workStart_ : workEnd_;
    const int old = marker;
    // Each marker stops at the other one, so dragging cannot turn the work area round.
    if (target_ == kWorkStartMarker)
        marker = std::min(std::max(frame, projectStart_), workEnd_);
    else
        marker = std::max(std::min(frame, projectEnd_), workStart_);
    // The view follows by the distance the marker moved after the limits, not by the pointer's
    // distance.
    const int d = marker - old;
    if (marker < visibleStart_) shiftView(d);
    if (marker > visibleEnd_) shiftView(d);
}

bool ovTimeline::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseMove(event);
    if (!isPressed()) return false;
    const int x = event.position.x(), y = event.position.y();
    if (x != pressX_ || y != pressY_) moved_ = true;
    lastX_ = x;
    lastY_ = y;
    const int frame = xToFrame(x - grabOffset_);
    const int startBefore = visibleStart_, endBefore = visibleEnd_;
    if (target_ == kCurrentMarker)
        dragCurrent(frame);
    else if (target_ == kWorkStartMarker || target_ == kWorkEndMarker)
        dragWorkMarker(frame);
    // Compared with the values saved before the drag, so the owner learns whether the view shifted
    // (1) or just the marker may have moved (0).
    const bool viewMoved = visibleStart_ != startBefore || visibleEnd_ != endBefore;
    // The owner's answer to the notification may destroy this control, so redraw is called only if
    // the watch still finds it there.
    Watch watch(this);
    notifyOwner(viewMoved ? 1 : 0, kNotifyKind);
    if (!watch.gone()) redraw();
    return false;
}

bool ovTimeline::onMouseUp(ovEvent& event) {
    // Set up before the base handler runs, because the control may be gone when that returns and
    // its members must then not be touched.
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (watch.gone() || isDisabled()) return false;
    target_ = kNoTarget;
    grabOffset_ = 0;
    moved_ = false;
    ovSetTimelineScrubbing(false);
    return false;
}

bool ovTimeline::onCommand(ovEvent& event) {
    if (event.value == 1) {
        redraw();
        notifyOwner(kActionDone, kNotifyKind);
    }
    return true;
}

void ovTimeline::paintRange(ovDevice& device, const ovRect& area, bool greyed) {
    const COLORREF inside = grey(221);
    const COLORREF outside = greyed ? grey(170) : kOutsideProject;
    if (bounded_) {
        ovFillRect(device, area, inside);
        return;
    }
    ovFillRect(device, area, outside);
    // Both ends are cut to the ruler, so a project that reaches beyond the view does not paint
    // outside it.
    const int from = std::max(frameToX(projectStart_), 0);
    const int to = std::min(frameToX(projectEnd_), area.width());
    if (to > from) ovFillRect(device, ovRect(area.left() + from, area.top(), area.left() + to, area.bottom()), inside);
}

void ovTimeline::paintLabels(ovDevice& device, const ovRect& area, bool greyed) {
    const ovControlFontScope font(device, 0);
    const COLORREF ink = greyed ? grey(128) : grey(0);
    // The old text colour is kept and put back at the end, as the setting stays in the device
    // context after this method.
    const COLORREF previous = SetTextColor(device.dc(), ink);
    // Measured with the font already selected: making a font to measure costs more than the paint.
    char widest[kTimeCodeSize];
    labelText(visibleEnd_, widest, sizeof widest);
    const int step = std::max(labelStepFor(device.textWidth(widest)), 1);
    labelsPainted_ = 0;
    // Starts at the first multiple of the step after the visible start: step 10 gives 30 for a
    // start of 25, and also for 20. The 64-bit counter keeps the last addition from overflowing
    // near the top of int.
    for (long long frame = static_cast<long long>(step) * (visibleStart_ / step + 1); frame < visibleEnd_;
         frame += step) {
        ++labelsPainted_;
        const int x = area.left() + frameToX(static_cast<int>(frame));
        ovFillRect(device, ovRect(x, area.top(), x + 1, area.top() + 3), ink);
        char text[kTimeCodeSize];
        labelText(static_cast<int>(frame), text, sizeof text);
        const int width = device.textWidth(text);
        const ovRect box(x - width / 2 + 1, area.top() + 5, x - width / 2 + 1 + width, area.top() + 5 + kLabelHeight);
        // A label that would touch or cross the ruler's edge is left out, while its tick stays.
        if (box.left() > area.left() && box.right() < area.right()) device.drawText(text, box, 0, false);
    }
    SetTextColor(device.dc(), previous);
}

void ovTimeline::paintMarkers(ovDevice& device, const ovRect& area) {
    auto inView = [this](int frame) { return frame >= visibleStart_ && frame <= visibleEnd_; };
    const int top = area.top();
    if (inView(workEnd_)) {
        const int x = area.left() + frameToX(workEnd_);
        const int l = x - 6, t = top - 1, r = x + 1, b = top + 8;
        ovFillPolygon(device, kWorkEndRed, grey(0), {{r, t}, {r, b}, {r - 3, b}, {l, t + 4}, {r - 3, t}});
        ovStrokeLines(device, grey(102), 1, {{r, t + 1}, {r, b}, {r - 3, b}});
    }
    if (inView(workStart_)) {
        const int x = area.left() + frameToX(workStart_);
        const int l = x, t = top - 1, r = x + 7, b = top + 8;
        ovFillPolygon(device, kWorkStartGreen, grey(0), {{l, t}, {l, b}, {l + 2, b}, {r, t + 4}, {l + 3, t}});
        ovStrokeLines(device, grey(102), 1, {{r - 1, t + 5}, {l + 2, b}, {l, b}});
    }
    // Drawn last so that it covers the work markers, in keeping with hitTest, which tries it
    // first.
    if (inView(current_)) {
        const int x = area.left() + frameToX(current_);
        const int l = x - 5, t = top - 3, r = x + 6, b = top + 12;
        ovStrokeLines(device, grey(102), 1, {{r, t + 3}, {r, t + 5}, {l + 5, b}});
        ovFillPolygon(device, kCurrentYellow, grey(0),
                      {{l, t + 2}, {l + 2, t}, {l + 9, t}, {r, t + 3}, {r, t + 4}, {l + 5, b}, {l, t + 5}});
    }
}

bool ovTimeline::onPaint(ovEvent&) {
    // The layer composes every window's surface before it shows it, so drawing straight into
    // the paint is as free of flicker as a private buffer, without the extra copy.
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(device);
    ovFrameRect(device, ovRect(client.left() + 5, client.top() + 3, client.right() - 5, client.bottom()), grey(136));
    ovFrameRect(device, ovRect(client.left() + 4, client.top() + 2, client.right() - 6, client.bottom() - 1), grey(0));
    const ovRect area = rulerArea();
    // A disabled ruler shows its range and labels greyed, without the work area and the markers.
    const bool greyed = isDisabled();
    // The order is the stacking: this fill covers the whole ruler, so the work area, the labels
    // and the markers must come after it.
    paintRange(device, area, greyed);
    if (!greyed) {
        const int from = std::max(frameToX(workStart_), 0);
        const int to = std::min(frameToX(workEnd_), area.width());
        if (workStart_ != workEnd_ && to > from)
            ovFillRect(device, ovRect(area.left() + from, area.top(), area.left() + to, area.bottom()), grey(200));
    }
    paintLabels(device, area, greyed);
    if (!greyed) paintMarkers(device, area);
    return false;
}
