// Making a context current on what a device context names: a window's back buffer, a memory
// device context's bitmap, or a pbuffer.
#pragma once

#include <functional>

#include "platform/gl/GLRegistry.h"

namespace kinemora::gl {

// False when the device context names nothing the context can draw into.
bool bindContext(HDC dc, ContextRecord& context);
// Leaves this thread without a current context.
void releaseCurrentContext();
// Runs work with the context current on no drawable, then restores what was current. Used
// for the layer's own work on shared objects.
void withContextCurrent(ContextRecord& context, const std::function<void()>& work);
bool windowBufferFits(HWND window, const WindowBuffer& buffer);
// Sizes a window's back buffer to the window's client area; true when it changed.
bool fitWindowBuffer(HWND window, WindowBuffer& buffer);

} // namespace kinemora::gl
