// Showing what a window's contexts drew: the back buffer goes into the window's surface.
#include "platform/gl/OpenGL.h"
#include "platform/gl/OffscreenMesa.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/ContextBinding.h"
#include "platform/gl/GLRegistry.h"
#include "platform/gl/WinGL.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WindowManager.h"

using namespace kinemora;
using namespace kinemora::gl;

namespace {

bool currentOnWindow(HWND window) {
    const win::DeviceContext* current = win::Gdi::instance().context(GLRegistry::instance().currentDC());
    return current && current->kind == win::DeviceContext::Kind::Window && current->window == window;
}

// The back buffer's rows are bottom-up, the surface's top-down; both hold B, G, R, x bytes.
void present(const WindowBuffer& buffer, win::Surface& surface) {
    const int width = std::min(buffer.width, surface.width());
    const int height = std::min(buffer.height, surface.height());
    const std::size_t rowBytes = static_cast<std::size_t>(buffer.width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(surface.row(y), buffer.pixels.data() + static_cast<std::size_t>(buffer.height - 1 - y) * rowBytes,
                    static_cast<std::size_t>(width) * 4);
}

} // namespace

BOOL SwapBuffers(HDC dc) {
    const win::DeviceContext* record = win::Gdi::instance().context(dc);
    if (!record || record->kind != win::DeviceContext::Kind::Window) return FALSE;
    win::NativeWindow* window = win::WindowManager::instance().find(record->window);
    WindowBuffer* buffer = GLRegistry::instance().findWindowBuffer(record->window);
    if (!window || !buffer) return FALSE;
    const bool current = currentOnWindow(record->window);
    if (current) glFinish();
    if (window->surface && window->surface->bitsPerPixel() == 32) {
        present(*buffer, *window->surface);
        win::WindowManager::instance().surfaceChanged(window);
    }
    // A resized window gets a back buffer of its new size; the current context draws into it
    // from now on.
    if (!windowBufferFits(record->window, *buffer)) {
        if (current) OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        fitWindowBuffer(record->window, *buffer);
        GLRegistry& registry = GLRegistry::instance();
        ContextRecord* context = registry.context(registry.currentContext());
        if (current && context) bindContext(registry.currentDC(), *context);
    }
    return TRUE;
}
