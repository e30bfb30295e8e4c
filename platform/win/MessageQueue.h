// The one message queue of the user-interface thread: posted and input messages in order,
// then the quit request, then paint messages for windows with something to repaint, then timers.
// Posting is safe from any thread; everything else belongs to the user-interface thread.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "platform/win/WinTypes.h"

namespace kinemora::win {

class MessageQueue {
public:
    static MessageQueue& instance();

    void post(const MSG& message);
    // Input the system generated from another message goes before what is already queued.
    void postFront(const MSG& message);
    void postQuit(int exitCode);
    bool next(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove);
    // Drops everything queued for a window that is going away.
    void purge(HWND window);
    bool pending() const;

    UINT_PTR setTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC fn);
    bool killTimer(HWND window, UINT_PTR id);
    // Milliseconds until the next timer is due, or -1 without timers.
    int untilNextTimer() const;

    // Sleeps until a message is posted, native input waits, or the timeout (ms, -1: none) passes.
    void wait(int timeoutMs);
    void wake();

private:
    MessageQueue();
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT interval;
        DWORD due;
        TIMERPROC fn;
    };
    bool matches(const MSG& m, HWND filter, UINT filterMin, UINT filterMax) const;

    mutable std::mutex mutex_;
    std::deque<MSG> posted_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    std::vector<Timer> timers_;
    UINT_PTR nextTimerId_ = 0x7F00;
    int wakeDescriptor_ = -1;
};

// Milliseconds since the layer started, wrapping as the system's tick count does.
DWORD tickCount();
bool isDescendantOrSelf(HWND window, HWND ancestor);

} // namespace kinemora::win
