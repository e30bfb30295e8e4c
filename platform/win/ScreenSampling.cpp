// The screen as a colour dropper sees it.
#include "platform/win/ScreenSampling.h"

#include <memory>

#include "platform/win/DisplayBackend.h"
#include "platform/win/PixelPainter.h"
#include "platform/win/Surface.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

namespace {

// Reads the colour at a screen point, from the display if it can supply one and otherwise from the
// program's own windows. It also keeps the pointer grab: grabbedTopLevel holds the top-level
// window of the current grab, or null, and is shared by the functions that take and release it.
constexpr COLORREF kNoPixel = 0xFFFFFFFF;

HWND grabbedTopLevel = nullptr;

// The program's own windows, topmost first, as the display would show them.
COLORREF ownWindowsPixel(POINT at) {
    WindowManager& wm = WindowManager::instance();
    const auto& tops = wm.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        NativeWindow* top = *it;
        if (!wm.isOnScreen(top) || !top->surface) continue;
        const POINT origin = wm.clientOriginOnScreen(top);
        const int x = at.x - origin.x, y = at.y - origin.y;
        if (x < 0 || y < 0 || x >= top->surface->width() || y >= top->surface->height()) continue;
        // Only the window that covers the point is composed, since the first hit from the top ends
        // the search.
        const std::unique_ptr<Surface> composed = wm.compose(top);
        return colorRefOf(composed->pixel(x, y) & 0xFFFFFF);
    }
    return 0;
}

} // namespace

COLORREF screenPixelAt(int x, int y) {
    DisplayBackend& screen = display();
    if (x < 0 || y < 0 || x >= screen.screenWidth() || y >= screen.screenHeight()) return kNoPixel;
    std::uint32_t rgb = 0;
    if (screen.screenPixel(x, y, rgb)) return colorRefOf(rgb);
    return ownWindowsPixel(POINT{x, y});
}

bool grabScreenPointer(HWND window) {
    NativeWindow* w = WindowManager::instance().find(window);
    if (!w) return false;
    SetCapture(window);
    // An earlier grab ends first. This must come before the assignment below, because
    // releaseScreenPointer resets grabbedTopLevel to null.
    releaseScreenPointer();
    grabbedTopLevel = WindowManager::instance().topLevelOf(w)->handle;
    return display().grabPointer(grabbedTopLevel);
}

void releaseScreenPointer() {
    // Without a grab the display is not called, so repeated releases do nothing.
    if (grabbedTopLevel == nullptr) return;
    display().releasePointerGrab();
    grabbedTopLevel = nullptr;
}

} // namespace kinemora::win
