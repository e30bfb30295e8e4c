// The progress and abort protocol of renders. One callback shows progress and keeps the render's window alive
// (and may ask the render to stop: the user's Escape, a closed render window); every pass polls: the first
// worker thread alone calls the callback, then every thread reads the abort flag and stops taking work once it
// is set.
//
// Each render has its own callback and flag: two renders in one process (two effect instances on the host's
// threads) never stop each other. The free functions act on the calling thread's current poll: the one a
// RenderPollScope made current, else a poll of the thread's own. A render driver resets the flag, the scene
// renderer installs its callback and the render window raises the flag on the thread that renders; the
// parallel regions of a render make the render's poll current on each of their workers (ParallelRegion.h).
#pragma once

#include <atomic>
#include <cstdint>

using RenderPollCallback = void (*)(void* context, int done, int total);

class RenderPoll {
public:
    // The code of a stop caused by closing the render window.
    static constexpr int32_t kWindowClosed = -10000;

    RenderPoll() = default;
    RenderPoll(const RenderPoll&) = delete;
    RenderPoll& operator=(const RenderPoll&) = delete;

    // (null, null) removes the callback.
    void setCallback(RenderPollCallback callback, void* context);
    RenderPollCallback callback() const { return callback_; }
    void* callbackContext() const { return context_; }
    // (true, 0) for Escape, (true, kWindowClosed) for a closed window, (false, 0) to start again.
    void setAbort(bool abort, int32_t code);
    // On the first thread of the render (thread 0 of an OpenMP team, or outside any team) runs the callback;
    // then answers the stop request.
    bool poll(int done, int total);
    bool aborted() const { return abort_.load(std::memory_order_acquire); }
    int32_t abortCode() const { return code_.load(std::memory_order_acquire); }

private:
    RenderPollCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::atomic<bool> abort_{false};
    std::atomic<int32_t> code_{0};
};

// Makes a poll the calling thread's current one for the scope's life; scopes nest.
class RenderPollScope {
public:
    explicit RenderPollScope(RenderPoll& poll);
    ~RenderPollScope();
    RenderPollScope(const RenderPollScope&) = delete;
    RenderPollScope& operator=(const RenderPollScope&) = delete;

private:
    RenderPoll* previous_;
};

// The calling thread's current poll.
RenderPoll& currentRenderPoll();
// Installs the callback and its context on the current poll (null, null removes it).
void setRenderPollCallback(RenderPollCallback callback, void* context);
// The abort flag and why it was set: 0 for Escape, -10000 when the render window was closed.
void setRenderAbort(bool abort, int32_t code);
// Calls the callback on OpenMP thread 0 (when one is installed) with (done, total), then answers the abort flag.
bool pollRenderAbort(int done, int total);
bool renderAborted();
int32_t renderAbortCode();
