// What tests and tools need of the window layer: injected mouse and key input and captures of windows.
#include "platform/win/WinTesting.h"

#include <cairo.h>

#include "platform/win/DisplayBackend.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

// Drives the window layer as a user would and reads the outcome back as pixels. The inject
// functions hand synthetic events to the shared Input object, with clicks and key strokes built
// from the single-event calls. dispatchPending then runs the queue so that window procedures can
// react, and captureWindow copies the pixels into a plain Capture that savePng can write out.
// Dispatch before capturing, as messages still queued have had no effect on the picture.
const char* displayName() {
    return display().name();
}

void injectMouseMove(int screenX, int screenY) {
    Input::instance().mouseMove(screenX, screenY);
}
void injectMouseButton(int button, bool down) {
    Input::instance().mouseButton(button, down);
}
void injectWheel(int delta) {
    Input::instance().wheel(delta);
}
void injectKey(int virtualKey, bool down) {
    Input::instance().key(virtualKey, down);
}

void injectClick(HWND window, int clientX, int clientY) {
    // Input takes screen coordinates, so the client point is converted before the move; the button
    // events carry no position and rely on that move coming first.
    POINT p{clientX, clientY};
    ClientToScreen(window, &p);
    injectMouseMove(p.x, p.y);
    injectMouseButton(0, true);
    injectMouseButton(0, false);
}

void injectKeyStroke(int virtualKey, const HeldKeys& held) {
    if (held.control) injectKey(VK_CONTROL, true);
    if (held.shift) injectKey(VK_SHIFT, true);
    if (held.alt) injectKey(VK_MENU, true);
    injectKey(virtualKey, true);
    injectKey(virtualKey, false);
    // Modifiers are released in the reverse order of pressing, so they enclose the key stroke like
    // nested brackets.
    if (held.alt) injectKey(VK_MENU, false);
    if (held.shift) injectKey(VK_SHIFT, false);
    if (held.control) injectKey(VK_CONTROL, false);
}

Capture captureWindow(HWND window, bool withChildren) {
    Capture capture;
    NativeWindow* w = WindowManager::instance().find(window);
    // An unknown window yields a 0 by 0 capture, which savePng refuses.
    if (!w) return capture;
    // Owns the composed picture until the copy is done; source only points into it.
    std::unique_ptr<Surface> composed;
    const Surface* source = w->surface.get();
    if (withChildren) {
        composed = WindowManager::instance().compose(w);
        source = composed.get();
    }
    capture.width = source->width();
    capture.height = source->height();
    // Widened before multiplying, so a large area does not overflow int.
    capture.pixels.resize(static_cast<std::size_t>(capture.width) * capture.height);
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            capture.pixels[static_cast<std::size_t>(y) * capture.width + x] = source->pixel(x, y);
    return capture;
}

bool savePng(const Capture& capture, const std::string& path) {
    if (capture.width <= 0 || capture.height <= 0) return false;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, capture.width, capture.height);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < capture.height; ++y) {
        // The stride counts bytes and may exceed width * 4, so each row start is computed in bytes
        // before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < capture.width; ++x) row[x] = capture.at(x, y);
    }
    cairo_surface_mark_dirty(image);
    const bool written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return written;
}

int dispatchPending() {
    int count = 0;
    MSG msg;
    // Peeks without removing first, so that WM_QUIT can be recognised and left for the outer loop.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) break;
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

} // namespace kinemora::win
