#include "foundation/BusyCursor.h"

#include <atomic>

#include "foundation/SystemUtilities.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"

namespace {

constexpr UINT kWarningSound = 0x30;  // the warning icon's sound
std::atomic<int> shownResource{-1};

}  // namespace

HCURSOR setCursorResource(int resource) {
    shownResource = resource;
    if (resource == -1) return SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return SetCursor(LoadCursorA(moduleInstance(), MAKEINTRESOURCEA(resource)));
}

HCURSOR restoreArrowCursor() { return setCursorResource(-1); }

int shownCursorResource() { return shownResource; }

void warningBeep() { MessageBeep(kWarningSound); }

BusyCursor::BusyCursor(bool showNow, bool large, bool flag)
    : large_(large), started_(showNow), flag_(flag), frame_(large ? kLargeFirst : kSmallFirst) {
    if (showNow) setCursorResource(frame_);
}

void BusyCursor::step(int direction) {
    if (!started_) {
        frame_ = last() + 1;
        started_ = true;
    }
    if (frame_ > last()) {
        frame_ = first();
    } else if (frame_ < first()) {
        frame_ = last();
    }
    setCursorResource(frame_);
    frame_ += direction >= 0 ? 1 : -1;
}
