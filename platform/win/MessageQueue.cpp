// MessageQueue: the one message queue of the user-interface thread.
#include "platform/win/MessageQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/win/DisplayBackend.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

// One queue feeds the message loop from four sources, tried in a fixed order: posted messages, a
// pending quit, windows that need painting, and due timers. Paint and timer messages are not
// stored but made up when next is asked for one. Posting signals an event descriptor, on which
// wait sleeps together with the display's own descriptor. Times are milliseconds since the first
// call of tickCount, in 32 bits that wrap after about 49.7 days, so they must be compared by
// difference.
DWORD tickCount() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

bool isDescendantOrSelf(HWND window, HWND ancestor) {
    // The direct comparison comes first, so a message for a window that no longer exists still
    // matches a filter on that same handle.
    if (window == ancestor) return true;
    NativeWindow* w = WindowManager::instance().find(window);
    for (; w; w = w->parent)
        if (w->handle == ancestor) return true;
    return false;
}

MessageQueue& MessageQueue::instance() {
    static MessageQueue queue;
    return queue;
}

MessageQueue::MessageQueue() {
    // Non-blocking mode is what lets the draining loop in wait end once the counter is empty.
    wakeDescriptor_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

void MessageQueue::post(const MSG& message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(message);
    }
    wake();
}

void MessageQueue::postFront(const MSG& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_front(message);
}

void MessageQueue::postQuit(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Quit is a flag rather than a queue entry, so messages already posted are delivered
        // first. A second call before it is read only replaces the exit code.
        quitPending_ = true;
        quitCode_ = exitCode;
    }
    wake();
}

bool MessageQueue::matches(const MSG& m, HWND filter, UINT filterMin, UINT filterMax) const {
    if (filter && !isDescendantOrSelf(m.hwnd, filter)) return false;
    // A range of 0 to 0 means no range filter.
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
}

bool MessageQueue::next(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = posted_.begin(); it != posted_.end(); ++it) {
            if (!matches(*it, filter, filterMin, filterMax)) continue;
            *out = *it;
            if (remove) posted_.erase(it);
            return true;
        }
        // Neither the window nor the range filter holds back a quit.
        if (quitPending_) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(quitCode_);
            out->time = tickCount();
            if (remove) quitPending_ = false;
            return true;
        }
    }
    const bool wantsPaint = (filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax);
    if (wantsPaint) {
        if (NativeWindow* w = WindowManager::instance().nextWindowToPaint();
            w && (!filter || isDescendantOrSelf(w->handle, filter))) {
            *out = MSG{w->handle, WM_PAINT, 0, 0, tickCount(), {}};
            return true;
        }
    }
    const bool wantsTimer = (filterMin == 0 && filterMax == 0) || (WM_TIMER >= filterMin && WM_TIMER <= filterMax);
    if (!wantsTimer) return false;
    const DWORD now = tickCount();
    for (Timer& t : timers_) {
        // The signed difference works across the wrap: with now at 0xFFFFFFF0 and due at 5 it is
        // -21, so the timer is not due yet.
        if (static_cast<std::int32_t>(now - t.due) < 0) continue;
        if (filter && !isDescendantOrSelf(t.window, filter)) continue;
        *out = MSG{t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.fn), now, {}};
        // The next tick counts from now, so missed ticks are dropped and do not pile up: a 100 ms
        // timer due at 1000 but read at 1350 is next due at 1450. A peek leaves it due.
        if (remove) t.due = now + t.interval;
        return true;
    }
    return false;
}

void MessageQueue::purge(HWND window) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(), [&](const MSG& m) { return m.hwnd == window; }),
                  posted_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window; }),
                  timers_.end());
}

// Paints and timers are not counted here, so a false result does not mean that next would find
// nothing.
bool MessageQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !posted_.empty() || quitPending_;
}

UINT_PTR MessageQueue::setTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC fn) {
    // The upper bound keeps the due time within the range that the signed comparison in next can
    // tell from the past.
    elapseMs = std::clamp<UINT>(elapseMs, 10, 0x7FFFFFFF);
    // A timer without a window gets a fresh id and the caller's is ignored; with a window, a known
    // id restarts that timer in place.
    if (!window) id = ++nextTimerId_;
    for (Timer& t : timers_)
        if (t.window == window && t.id == id) {
            t.interval = elapseMs;
            t.due = tickCount() + elapseMs;
            t.fn = fn;
            return id;
        }
    timers_.push_back({window, id, elapseMs, tickCount() + elapseMs, fn});
    return window ? (id ? id : 1) : id;
}

bool MessageQueue::killTimer(HWND window, UINT_PTR id) {
    const auto before = timers_.size();
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == window && t.id == id; }),
                  timers_.end());
    return timers_.size() != before;
}

int MessageQueue::untilNextTimer() const {
    // Poll takes -1 as waiting without limit. Otherwise overdue timers count as 0: at 1000, timers
    // due at 1200 and 1050 give 50.
    if (timers_.empty()) return -1;
    const DWORD now = tickCount();
    int best = 0x7FFFFFFF;
    for (const Timer& t : timers_)
        best = std::min(best, std::max(0, static_cast<int>(static_cast<std::int32_t>(t.due - now))));
    return best;
}

void MessageQueue::wait(int timeoutMs) {
    pollfd fds[2];
    int count = 0;
    fds[count++] = {wakeDescriptor_, POLLIN, 0};
    const int displayDescriptor = display().eventDescriptor();
    if (displayDescriptor >= 0) fds[count++] = {displayDescriptor, POLLIN, 0};
    // A post that lands between this check and poll is not lost, because it leaves the descriptor
    // readable and poll returns at once.
    if (pending() || display().nativeEventsWaiting()) return;
    poll(fds, count, timeoutMs);
    std::uint64_t drained;
    // One read resets the counter however many wakes it has gathered, and the next read fails and
    // ends the loop.
    while (read(wakeDescriptor_, &drained, sizeof drained) > 0) {}
}

void MessageQueue::wake() {
    const std::uint64_t one = 1;
    if (write(wakeDescriptor_, &one, sizeof one) < 0) {
        // The counter is full, so the queue is awake already.
    }
}

} // namespace kinemora::win
