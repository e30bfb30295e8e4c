// The progress and abort protocol of renders.
#include "render/raster/RenderPoll.h"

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

void RenderPoll::setCallback(RenderPollCallback callback, void* context) {
    callback_ = callback;
    context_ = context;
}

void RenderPoll::setAbort(bool abort, int32_t code) {
    code_.store(code, std::memory_order_release);
    abort_.store(abort, std::memory_order_release);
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

void setRenderPollCallback(RenderPollCallback callback, void* context) {
    currentRenderPoll().setCallback(callback, context);
}

void setRenderAbort(bool abort, int32_t code) {
    currentRenderPoll().setAbort(abort, code);
}

bool pollRenderAbort(int done, int total) {
    return currentRenderPoll().poll(done, total);
}

bool renderAborted() {
    return currentRenderPoll().aborted();
}

int32_t renderAbortCode() {
    return currentRenderPoll().abortCode();
}
