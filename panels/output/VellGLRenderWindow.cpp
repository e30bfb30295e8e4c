// VellGLRenderWindow: the wait sign of a multipass OpenGL final render.
#include "panels/output/VellGLRenderWindow.h"

#include "platform/win/WinUser.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPaintDevice.h"

#include <algorithm>
#include <new>

namespace {

constexpr double kFullChannel = 65535.0;

int toolkitChannel(float value) {
    return static_cast<int>(std::clamp(static_cast<double>(value), 0.0, 1.0) * kFullChannel);
}

} // namespace

// No OpenGL context is made: the passes are drawn offscreen, never into this window.
VellGLRenderWindow::VellGLRenderWindow(const ovRect& rect, const char* title, const RGBAColor& fill)
    : ovGLWindow(rect, nullptr, title, 0, false, {.initiallyVisible = false, .popup = true}), fill_(fill) {
    // The client area goes where the render put it, undoing the toolkit's centring of new pop-ups.
    HWND handle = nativeHandle();
    if (handle == nullptr) return;
    RECT outer;
    GetWindowRect(handle, &outer);
    POINT client{0, 0};
    ClientToScreen(handle, &client);
    SetWindowPos(handle, nullptr, rect.left() - (client.x - outer.left), rect.top() - (client.y - outer.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
}

ovRect VellGLRenderWindow::placeOnScreen(int width, int height, int screenWidth, int screenHeight) {
    const int w = std::clamp(width, 1, std::max(1, screenWidth));
    const int h = std::clamp(height, 1, std::max(1, screenHeight));
    const int left = std::max(0, screenWidth - w), top = std::max(0, screenHeight - h);
    return ovRect(left, top, left + w, top + h);
}

VellSceneRenderer::BufferSignMaker VellGLRenderWindow::signMaker() {
    return [](int width, int height) -> std::unique_ptr<GLRenderBufferSign> {
        const ovRect place = placeOnScreen(width, height, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        std::unique_ptr<VellGLRenderWindow> window(new (std::nothrow) VellGLRenderWindow(place, kTitle, kFill));
        if (!window || window->nativeHandle() == nullptr) return nullptr;
        return window;
    };
}

void VellGLRenderWindow::show() {
    ovGLWindow::show();
    // The render that follows runs no message loop: the sign is painted now, and the display's answer to its
    // showing (which a shown window waits for to take its pixels) is handled now, or the sign stays blank.
    redrawNow(true);
    ovPumpMessages(this);
}

void VellGLRenderWindow::hide() {
    ovGLWindow::hide();
}

bool VellGLRenderWindow::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const ovColor colour(toolkitChannel(fill_.r), toolkitChannel(fill_.g), toolkitChannel(fill_.b));
    ovFillRect(paint, client, ovColorRef(colour));
    return false;
}

bool VellGLRenderWindow::onDestroy(ovEvent&) {
    return true;
}
