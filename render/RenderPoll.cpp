#include "render/RenderPoll.h"

#include <omp.h>

#include <atomic>

namespace {

// The callback is installed on the user-interface thread between renders; workers only read the flag, which the
// callback (on thread 0) or the render window may set at any time, so it is atomic.
RenderPollCallback pollCallback = nullptr;
void* pollContext = nullptr;
std::atomic<bool> abortFlag{false};
std::atomic<int32_t> abortCode{0};

} // namespace

void setRenderPollCallback(RenderPollCallback callback, void* context) {
    pollCallback = callback;
    pollContext = context;
}

void setRenderAbort(bool abort, int32_t code) {
    abortCode.store(code, std::memory_order_relaxed);
    abortFlag.store(abort, std::memory_order_release);
}

bool pollRenderAbort(int done, int total) {
    if (omp_get_thread_num() == 0 && pollCallback != nullptr) pollCallback(pollContext, done, total);
    return abortFlag.load(std::memory_order_acquire);
}

bool renderAborted() {
    return abortFlag.load(std::memory_order_acquire);
}

int32_t renderAbortCode() {
    return abortCode.load(std::memory_order_relaxed);
}
