// Windows, device contexts and contexts for the OpenGL layer's tests.
#pragma once

#include <cstdint>

#include "platform/gl/OpenGL.h"
#include "platform/gl/WinGL.h"

namespace gltest {

// A visible top-level window of the given client size.
HWND makeWindow(int width, int height, int x = 20, int y = 20);
// A pixel format for a window device context, as the renderer asks for one.
bool setWindowFormat(HDC dc);

// A window, its device context and a context made current on it; all released at the end.
struct WindowContext {
    WindowContext(int width, int height, int x = 20, int y = 20);
    ~WindowContext();
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

// Clears to a colour and draws one triangle in another, covering the lower left half of the
// viewport's centre region (normalised device coordinates (-0.5,-0.5), (0.5,-0.5), (-0.5,0.5)).
void clearAndDrawTriangle(float clearRed, float clearGreen, float clearBlue, float red, float green, float blue);
// 0x00RRGGBB of a pixel of the current read buffer, with y counted from the bottom.
std::uint32_t readPixel(int x, int y);

} // namespace gltest
