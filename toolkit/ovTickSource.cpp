// ovTickSource: the millisecond clock of the controls' timed behaviour, replaceable by tests.
#include "toolkit/ovTickSource.h"

#include "platform/win/WinUser.h"

namespace {

uint32_t systemTicks() {
    return static_cast<uint32_t>(GetTickCount());
}

ovTickSource currentSource = systemTicks;

} // namespace

void ovSetTickSource(ovTickSource source) {
    currentSource = source != nullptr ? source : systemTicks;
}

uint32_t ovTickCount() {
    return currentSource();
}

bool ovTickPassed(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline) >= 0;
}
