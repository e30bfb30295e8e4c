// Creating, deleting and making current OpenGL contexts.
#include "platform/gl/OffscreenMesa.h"

#include "platform/gl/ContextBinding.h"
#include "platform/gl/GLRegistry.h"
#include "platform/gl/PbufferStorage.h"
#include "platform/gl/WinGL.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::gl;

namespace {

GLRegistry& registry() {
    return GLRegistry::instance();
}

OSMesaContext newMesaContext(OSMesaContext shareWith) {
    // Every context draws B, G, R, A bytes, the order of window surfaces and 32-bit bitmaps.
    const int attributes[] = {OSMESA_FORMAT,
                              OSMESA_BGRA,
                              OSMESA_DEPTH_BITS,
                              24,
                              OSMESA_STENCIL_BITS,
                              8,
                              OSMESA_PROFILE,
                              OSMESA_COMPAT_PROFILE,
                              0};
    return OSMesaCreateContextAttribs(attributes, shareWith);
}

// With the last context the share group ends, and every pbuffer's picture with it.
void forgetPbufferStorage() {
    for (Pbuffer* p : registry().pbuffers()) {
        if (p->colour) p->lost = true;
        p->colour = 0;
        p->depth = 0;
    }
}

// A context still current on a window that was destroyed would go on drawing into the
// window's buffer, which is about to be freed.
bool currentOnDeadWindow() {
    const kinemora::win::DeviceContext* dc = kinemora::win::Gdi::instance().context(registry().currentDC());
    return registry().currentContext() && dc && dc->kind == kinemora::win::DeviceContext::Kind::Window &&
           !kinemora::win::WindowManager::instance().find(dc->window);
}

} // namespace

HGLRC wglCreateContext(HDC dc) {
    if (!registry().formatOf(dc) || !glLibraryAvailable()) return nullptr;
    const ContextRecord* partner = registry().anyContext();
    OSMesaContext mesa = newMesaContext(partner ? partner->mesa : nullptr);
    return mesa ? registry().addContext(mesa) : nullptr;
}

BOOL wglDeleteContext(HGLRC handle) {
    if (!registry().context(handle)) return FALSE;
    if (registry().currentContext() == handle || currentOnDeadWindow()) releaseCurrentContext();
    std::unique_ptr<ContextRecord> record = registry().removeContext(handle);
    OSMesaDestroyContext(record->mesa);
    if (!registry().anyContext()) forgetPbufferStorage();
    registry().forgetDeadWindows();
    return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle) {
    if (!handle) {
        releaseCurrentContext();
        return TRUE;
    }
    ContextRecord* record = registry().context(handle);
    if (!record || !registry().formatOf(dc)) return FALSE;
    if (!bindContext(dc, *record)) {
        releaseCurrentContext();
        return FALSE;
    }
    registry().setCurrent(dc, handle);
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    return registry().currentContext();
}

HDC wglGetCurrentDC() {
    return registry().currentDC();
}

BOOL wglShareLists(HGLRC first, HGLRC second) {
    return registry().context(first) && registry().context(second) ? TRUE : FALSE;
}
