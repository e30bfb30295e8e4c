#include "render/RenderPoll.h"

#include <omp.h>

namespace {

// The poll of a thread that renders without a scope: its own, so that a render on another thread never
// reads or raises it.
RenderPoll& threadOwnPoll() {
    thread_local RenderPoll poll;
    return poll;
}

thread_local RenderPoll* scopedPoll = nullptr;

} // namespace

void RenderPoll::setCallback(Callback callback, void* context) {
    callback_ = callback;
    context_ = context;
}

void RenderPoll::setAbort(bool flag, int code) {
    code_.store(code, std::memory_order_release);
    abort_.store(flag, std::memory_order_release);
}

bool RenderPoll::poll(int done, int total) {
    if (callback_ && omp_get_thread_num() == 0) callback_(context_, done, total);
    return aborted();
}

RenderPollScope::RenderPollScope(RenderPoll& poll) : previous_(scopedPoll) {
    scopedPoll = &poll;
}

RenderPollScope::~RenderPollScope() {
    scopedPoll = previous_;
}

RenderPoll& currentRenderPoll() {
    return scopedPoll ? *scopedPoll : threadOwnPoll();
}

void setRenderPollCallback(RenderPoll::Callback callback, void* context) {
    currentRenderPoll().setCallback(callback, context);
}

void setRenderAbort(int flag, int code) {
    currentRenderPoll().setAbort(flag != 0, code);
}

int pollRenderAbort(int done, int total) {
    return currentRenderPoll().poll(done, total) ? 1 : 0;
}

int renderAbortCode() {
    return currentRenderPoll().abortCode();
}
