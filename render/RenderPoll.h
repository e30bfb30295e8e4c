#pragma once

#include <cstdint>

// The progress and abort protocol of software renders. One callback shows progress and may ask the render to stop
// (the user's Escape, a closed render window); every pass polls: the first worker thread alone calls the callback,
// then every thread reads the abort flag and stops taking work once it is set.
using RenderPollCallback = void (*)(void* context, int done, int total);

// Installs the callback and its context (null, null removes it).
void setRenderPollCallback(RenderPollCallback callback, void* context);
// The abort flag and why it was set: 0 for Escape, -10000 when the render window was closed.
void setRenderAbort(bool abort, int32_t code);
// Calls the callback on OpenMP thread 0 (when one is installed) with (done, total), then answers the abort flag.
bool pollRenderAbort(int done, int total);
bool renderAborted();
int32_t renderAbortCode();
