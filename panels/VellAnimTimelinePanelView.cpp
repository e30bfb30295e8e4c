// VellAnimTimelinePanel: zooming and scrolling the visible range, scrolling the rows, the motion-path display.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/VellTrackManager.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/animation/TimelinePanelHost.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovTimeline.h"

#include <algorithm>
#include <cmath>

namespace {

// Scroll events closer together than this belong to one gesture (a drag of the thumb, a run of wheel notches,
// an arrow held down) and share one undo step.
constexpr uint32_t kScrollGestureMs = 500;

constexpr int kPathsShown = 3;
constexpr int kPathsHidden = 4;

} // namespace

// The ruler works out the new range and the manager takes it over, so the two agree before the
// rows and scroll ranges are brought up to date.
void VellAnimTimelinePanel::zoom(int command, bool shift) {
    VellTrackManager& m = *manager_;
    ovTimeline& r = *ruler();
    recordTimingUndo();
    if (command == kZoomIn) {
        r.zoomIn(-1);
    } else if (command == kZoomOut) {
        r.zoomOut(-1);
    } else {
        int first = -1, last = -1;
        // Shift skips the segment span and shows the whole animation. The same happens when the
        // span leaves either end negative. Otherwise one frame is added behind the last: a span of
        // 10..39 shows 10..40.
        if (!shift) m.segmentFrameSpan(&first, &last);
        if (first < 0 || last < 0)
            r.setVisibleRange(m.frameStart(), m.frameEnd());
        else
            r.setVisibleRange(first, last + 1);
    }
    m.setVisibleFrameStart(r.visibleStart());
    m.setVisibleFrameEnd(r.visibleEnd());
    // Only a fit takes over the ruler's current frame and sets the time again; zooming in or out
    // leaves the current frame alone.
    if (command == kZoomFit) {
        m.storeCurrentFrame(r.currentFrame());
        setTime(r.currentFrame(), false);
    }
    m.updateTimelineRanges(nullptr);
    tracks_->invalidate();
    tracks_->refreshScrollRanges();
}

void VellAnimTimelinePanel::scrollFrames(const ovEvent& event) {
    VellTrackManager& m = *manager_;
    const uint32_t now = ovTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x64 it
    // gives 356 ms, still the same gesture. Every event renews the tick, so a long drag stays one
    // step as long as no pause exceeds the limit.
    if (!scrolledBefore_ || static_cast<uint32_t>(now - lastScrollTick_) > kScrollGestureMs) recordTimingUndo();
    scrolledBefore_ = true;
    lastScrollTick_ = now;
    // The view may run two seconds past the animation's end: at 30 frames per second and an end of
    // 100, the limit is 160.
    const int limit = static_cast<int>(std::trunc(2 * m.framesPerSecond() + m.animationEndFrame() + 0.5));
    int s = m.visibleFrameStart(), e = m.visibleFrameEnd();
    bool changed = true;
    switch (event.eventKind) {
    case ovEvent::kLineDown:
        if (e >= limit) {
            changed = false;
            break;
        }
        ++s;
        ++e;
        break;
    case ovEvent::kLineUp:
        if (s < 1) {
            changed = false;
            break;
        }
        s = std::max(0, s - 1);
        --e;
        break;
    case ovEvent::kPageDown: {
        // The step is one visible width, shortened at the limit so that the width is kept. For
        // 100..150 and a limit of 160 the range moves by 10 to 110..160.
        int span = e - s;
        if (e + span > limit) span = std::max(0, limit - e);
        s += span;
        e += span;
        break;
    }
    case ovEvent::kPageUp: {
        // Shortened in the same way at frame 0: 20..70 moves back by 20 to 0..50.
        int span = e - s;
        if (s - span < 0) span = s;
        s -= span;
        e -= span;
        break;
    }
    case ovEvent::kThumbPosition: {
        // The event carries the new first frame, and both ends move by the same amount: with
        // 10..60 showing, a value of 25 gives 25..75.
        const int by = event.value - s;
        s += by;
        e += by;
        break;
    }
    default: changed = false; break;
    }
    if (changed) {
        m.setVisibleFrameStart(s);
        m.setVisibleFrameEnd(e);
        // Scrolling shows other frames; it never moves the marker.
        ruler()->setVisibleStart(s);
        ruler()->setVisibleEnd(e);
        m.updateTimelineRanges(nullptr);
        tracks_->refreshScrollRanges();
    }
    tracks_->invalidate();
}

void VellAnimTimelinePanel::scrollRows(const ovEvent& event) {
    const int first = tracks_->firstVisibleRow();
    const int range = tracks_->rowScrollRange();
    int top = first;
    switch (event.eventKind) {
    case ovEvent::kLineDown: top = first + 1; break;
    case ovEvent::kLineUp: top = first - 1; break;
    case ovEvent::kPageDown: top = first + range; break;
    case ovEvent::kPageUp: top = first - range; break;
    case ovEvent::kThumbPosition: top = event.value; break;
    // Other events return before the layout, so the rows are not laid out again for nothing.
    default: return;
    }
    tracks_->layoutRows(top, true);
}

void VellAnimTimelinePanel::toggleMotionPaths() {
    ovPictureButton* paths = transportButton(kMotionPaths);
    // The button itself holds the state, so it is flipped first and then read for the host's mode.
    // Without a host just the button changes.
    paths->isOn() ? paths->setOff() : paths->setOn();
    if (host() != nullptr) host()->setMotionPathMode(paths->isOn() ? kPathsShown : kPathsHidden);
    tellPanel(kPreviewPanelKind, 0);
}
