// Waiting for what real X input does: the display's messages are dispatched until a condition holds.
#pragma once

#include <functional>

#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

namespace viewtest {

// Generous: each wait ends as soon as what it waits for has happened.
constexpr DWORD kPatienceMs = 10000;

// Dispatches the messages the display sends until the condition holds; false when it never did.
inline bool dispatchUntil(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + kPatienceMs;
    while (!done()) {
        if (GetTickCount() > end) return false;
        kinemora::win::dispatchPending();
        Sleep(2);
    }
    return true;
}

} // namespace viewtest
