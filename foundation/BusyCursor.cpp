// BusyCursor: the animated wait cursor of long loops: each step shows the next frame of its set, wrapping round.
#include "foundation/BusyCursor.h"

#include <atomic>

namespace {

std::atomic<int> shownResource{-1};
std::atomic<CursorFunction> cursorHook{nullptr};
std::atomic<BeepFunction> beepHook{nullptr};

} // namespace

void installCursorHook(CursorFunction show) {
    cursorHook = show;
}
void installBeepHook(BeepFunction beep) {
    beepHook = beep;
}

void setCursorResource(int resource) {
    shownResource = resource;
    // The hook is loaded once into a local, so the pointer tested is the one called even if
    // another thread replaces it in between.
    if (CursorFunction show = cursorHook) show(resource);
}

void restoreArrowCursor() {
    setCursorResource(-1);
}

int shownCursorResource() {
    return shownResource;
}

void warningBeep() {
    if (BeepFunction beep = beepHook) beep();
}

BusyCursor::BusyCursor(bool showNow, bool large)
    : large_(large), started_(showNow), frame_(large ? kLargeFirst : kSmallFirst) {
    if (showNow) setCursorResource(frame_);
}

void BusyCursor::step(int direction) {
    if (!started_) {
        // One past the last frame makes the wrap below start at the first frame, whichever
        // direction was asked for.
        frame_ = last() + 1;
        started_ = true;
    }
    if (frame_ > last()) {
        frame_ = first();
    } else if (frame_ < first()) {
        frame_ = last();
    }
    setCursorResource(frame_);
    // The new frame is left unwrapped until the next step: after showing 216 forward, frame_ holds
    // 217.
    frame_ += direction >= 0 ? 1 : -1;
}
