// ContextBinding: making a context current on what a device context names.
#include "platform/gl/ContextBinding.h"

#include "platform/gl/OffscreenMesa.h"

#include <algorithm>

#include "platform/gl/MesaEntryPoints.h"
#include "platform/gl/PbufferStorage.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WindowManager.h"

namespace kinemora::gl {

namespace {

GLRegistry& registry() {
    return GLRegistry::instance();
}

// Mesa draws into buffers of at most this many pixels a side; a larger window gets no buffer
// at all rather than gigabytes it cannot use.
constexpr int kMaxDrawableSide = 16384;

struct ClientSize {
    int width = 1;
    int height = 1;
};

// Both sides are at least 1, even for a window that is not found or has an empty client area, so a
// window buffer has at least one pixel to bind.
ClientSize clientSize(HWND window) {
    const win::NativeWindow* w = win::WindowManager::instance().find(window);
    return {std::max(1, w ? w->clientWidth() : 1), std::max(1, w ? w->clientHeight() : 1)};
}

// The limit itself is allowed: 16384 by 16384 passes, 16385 by 10 does not.
bool drawableSizeAllowed(HWND window) {
    const ClientSize size = clientSize(window);
    return size.width <= kMaxDrawableSide && size.height <= kMaxDrawableSide;
}

bool bindBuffer(ContextRecord& c, void* pixels, int width, int height, bool bottomUp, int rowLength) {
    if (!OSMesaMakeCurrent(c.mesa, pixels, GL_UNSIGNED_BYTE, width, height)) return false;
    // Pixel store settings belong to the current context, so they must follow the successful
    // OSMesaMakeCurrent. They are set at every binding, since the previous drawable may have had
    // another row order or length.
    OSMesaPixelStore(OSMESA_Y_UP, bottomUp ? 1 : 0);
    OSMesaPixelStore(OSMESA_ROW_LENGTH, rowLength);
    return true;
}

// Makes the context current on a single pixel kept in its own record, for work that needs a
// context but no drawable. The record must stay in place while it is bound like this.
bool bindIdle(ContextRecord& c) {
    return bindBuffer(c, &c.idlePixel, 1, 1, true, 0);
}

// A context leaving a pbuffer goes back to its own default framebuffer; a framebuffer object
// of the caller's stays bound, as it would on any other drawable.
void leavePbufferFramebuffer(ContextRecord& c) {
    // Asks the current context, so c must already be bound. A result of 0 means its default
    // framebuffer is in use and there is nothing to leave.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (!bound) return;
    for (const auto& [pbuffer, framebuffer] : c.framebuffers)
        if (framebuffer == static_cast<unsigned>(bound)) mesa().bindFramebuffer(GL_FRAMEBUFFER, 0);
}

void initialViewport(ContextRecord& c, int width, int height) {
    // OpenGL sizes the viewport when a context first becomes current, which may have been on the
    // single idle pixel. The first real drawable therefore sets it here; later bindings keep what
    // the caller chose.
    if (c.everCurrent) return;
    c.everCurrent = true;
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
}

bool bindPbuffer(ContextRecord& c, Pbuffer& p) {
    // The framebuffer lookup needs c current, and a pbuffer is drawn through a framebuffer object,
    // so the idle pixel serves as the default buffer underneath. If the lookup fails, c stays
    // bound to that pixel and the caller has to release or rebind.
    if (!bindIdle(c)) return false;
    const unsigned framebuffer = pbufferFramebuffer(c, p);
    if (!framebuffer) return false;
    mesa().bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    initialViewport(c, p.width, p.height);
    return true;
}

bool bindWindow(ContextRecord& c, HWND window) {
    if (!drawableSizeAllowed(window)) return false;
    WindowBuffer& buffer = registry().windowBuffer(window);
    // The current context may still write into the buffer that a resize replaces.
    if (!windowBufferFits(window, buffer) && registry().currentContext()) {
        // Drawing is finished and the context detached before fitWindowBuffer, whose assign may
        // free the memory it was drawing into.
        glFinish();
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }
    fitWindowBuffer(window, buffer);
    if (!bindBuffer(c, buffer.pixels.data(), buffer.width, buffer.height, true, 0)) return false;
    leavePbufferFramebuffer(c);
    initialViewport(c, buffer.width, buffer.height);
    return true;
}

// Like the system's generic drawing into device-independent bitmaps: straight into the bits.
bool bindBitmap(ContextRecord& c, win::Surface* bitmap) {
    // Contexts draw four bytes a pixel, so a bitmap of another depth cannot take their output
    // directly.
    if (!bitmap || bitmap->bitsPerPixel() != 32) return false;
    // The stride is in bytes and the row length in pixels: a stride of 400 gives 100. The bitmap's
    // memory must outlive the binding, as no copy is made.
    if (!bindBuffer(c, bitmap->bits(), bitmap->width(), bitmap->height(), bitmap->bottomUp(), bitmap->stride() / 4))
        return false;
    leavePbufferFramebuffer(c);
    initialViewport(c, bitmap->width(), bitmap->height());
    return true;
}

} // namespace

bool windowBufferFits(HWND window, const WindowBuffer& buffer) {
    const ClientSize size = clientSize(window);
    // The check for empty pixels makes a buffer that was never filled count as not fitting,
    // whatever its sizes say.
    return buffer.width == size.width && buffer.height == size.height && !buffer.pixels.empty();
}

// Returns true when the buffer was replaced: the old picture is gone, the new one is all zero, and
// earlier pointers to the pixels may be invalid.
bool fitWindowBuffer(HWND window, WindowBuffer& buffer) {
    if (windowBufferFits(window, buffer)) return false;
    const ClientSize size = clientSize(window);
    const int width = size.width, height = size.height;
    buffer.width = width;
    buffer.height = height;
    // The cast comes first so that the product is computed in size_t; 800 by 600 gives 1,920,000
    // bytes. The side limit is not checked here but in bindWindow.
    buffer.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return true;
}

bool bindContext(HDC dc, ContextRecord& c) {
    // Pbuffers are looked up before the ordinary device contexts. Success changes only what Mesa
    // has current; recording it with setCurrent is left to the caller.
    if (Pbuffer* p = registry().pbufferOfDC(dc)) return bindPbuffer(c, *p);
    const win::DeviceContext* record = win::Gdi::instance().context(dc);
    if (!record) return false;
    switch (record->kind) {
    case win::DeviceContext::Kind::Window: return bindWindow(c, record->window);
    case win::DeviceContext::Kind::Memory: return bindBitmap(c, record->surface());
    case win::DeviceContext::Kind::Screen: return false;
    }
    return false;
}

void releaseCurrentContext() {
    // Mesa is detached first and the registry cleared after, so the two agree again even when the
    // recorded context was already null.
    if (registry().currentContext()) OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    registry().setCurrent(nullptr, nullptr);
}

void withContextCurrent(ContextRecord& c, const std::function<void()>& work) {
    const HDC savedDC = registry().currentDC();
    const HGLRC savedContext = registry().currentContext();
    // If this fails, work does not run and the registry still names the earlier context; the
    // caller gets no sign of it.
    if (!bindIdle(c)) return;
    // During work the registry names c as current with no device context, so code called from
    // there sees the right context.
    registry().setCurrent(nullptr, c.handle);
    work();
    // Looked up again by handle, because work may have deleted the saved context. If it is gone,
    // was null, or can no longer be bound to its drawable, nothing is left current.
    ContextRecord* saved = registry().context(savedContext);
    if (saved && bindContext(savedDC, *saved))
        registry().setCurrent(savedDC, savedContext);
    else
        releaseCurrentContext();
}

} // namespace kinemora::gl
