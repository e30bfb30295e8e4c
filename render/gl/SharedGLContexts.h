// The share group's process-wide contexts, and the contexts and pixel formats of windows.
// Every context of the process shares textures and display lists with the two shared ones.
#pragma once

#include "platform/gl/WinGL.h"

// Makes the first and second shared contexts when they are missing.
void createSharedGLContexts();
// With a window's device context, makes the first shared context current on it; without,
// the second on its own device context.
void makeSharedGLContextCurrent(HDC windowDC);
// Deletes the shared contexts and the query window, and the utility textures made in the
// group; the next context runs the probe again.
void releaseSharedGLContexts();
// A context for a window, in the share group: probe and shared contexts first, then the
// window's pixel format, its device context and a context on it (null when that fails).
void createWindowGLContext(HWND window, HGLRC& context, HDC& dc);
// Called before an OpenGL window hides or goes away: its context stops being current.
void detachGLContext(HGLRC context, HDC dc);
bool setWindowPixelFormat(HWND window);
bool setBitmapPixelFormat(HDC dc);
