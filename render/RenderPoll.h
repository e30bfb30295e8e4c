// The stop request of a render and the callback that keeps its window alive while it runs. Each render has
// its own: two renders in one process (two effect instances on the host's threads) never stop each other.
//
// The free functions act on the calling thread's current poll: the one a RenderPollScope made current, else
// a poll of the thread's own. A render driver resets the flag, the scene renderer installs its callback, the
// render window raises the flag, all on the thread that renders. OpenMP workers of a render reach the
// render's poll through the display state they were handed (ViewDisplayState::renderPoll), since a worker
// thread has no current poll of the render.
#pragma once

#include <atomic>

class RenderPoll {
public:
    // Called with (context, done, total) by poll on the render's first thread.
    using Callback = void (*)(void* context, int done, int total);
    // The code of a stop caused by closing the render window.
    static constexpr int kWindowClosed = -10000;

    RenderPoll() = default;
    RenderPoll(const RenderPoll&) = delete;
    RenderPoll& operator=(const RenderPoll&) = delete;

    // (null, null) removes the callback.
    void setCallback(Callback callback, void* context);
    Callback callback() const { return callback_; }
    void* callbackContext() const { return context_; }
    // (true, 0) for Escape, (true, kWindowClosed) for a closed window, (false, 0) to start again.
    void setAbort(bool flag, int code);
    // On the first thread of the render (thread 0 of an OpenMP team, or outside any team) runs the callback;
    // then answers the stop request. Other workers only read the flag.
    bool poll(int done, int total);
    bool aborted() const { return abort_.load(std::memory_order_acquire); }
    int abortCode() const { return code_.load(std::memory_order_acquire); }

private:
    Callback callback_ = nullptr;
    void* context_ = nullptr;
    std::atomic<bool> abort_{false};
    std::atomic<int> code_{0};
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
void setRenderPollCallback(RenderPoll::Callback callback, void* context);
void setRenderAbort(int flag, int code);
// 1 when a stop was asked, else 0; on the render's first thread the callback runs first.
int pollRenderAbort(int done, int total);
int renderAbortCode();
