// Pbuffers: offscreen drawables of a pixel format, drawn through framebuffer objects and
// bindable as textures.
#include "platform/gl/OpenGL.h"

#include "platform/gl/ContextBinding.h"
#include "platform/gl/GLRegistry.h"
#include "platform/gl/MesaEntryPoints.h"
#include "platform/gl/PbufferStorage.h"
#include "platform/gl/PixelFormatTable.h"
#include "platform/gl/WglExtensionFunctions.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WinGdi.h"

namespace kinemora::gl {

namespace {

// Carries a pbuffer from creation through use as a texture to destruction. Each call turns its
// handle into a record through the registry and fails when there is none. The OpenGL objects come
// from ensurePbufferStorage, at creation when a context is current and otherwise when they are
// first needed. Binding as a texture copies the picture into the texture the caller has bound, so
// the two stay separate objects.
constexpr int kMaxPbufferSide = 16384;

GLRegistry& registry() {
    return GLRegistry::instance();
}

// Only the picture format is judged here; readAttributes checks the target, and then the pair
// together, since the list may name them in either order.
bool textureFormatFits(const PixelFormatInfo& f, int textureFormat) {
    switch (textureFormat) {
    case WGL_NO_TEXTURE_ARB: return true;
    case WGL_TEXTURE_RGB_ARB:
    case WGL_TEXTURE_RGBA_ARB: return f.bindRgba || f.bindRectangleRgba;
    case WGL_TEXTURE_FLOAT_RGBA_NV: return f.bindRectangleFloat;
    default: return false;
    }
}

// Reads pairs of name and value up to a zero name. A null list leaves the record's defaults, which
// are no texture format and no target. An unknown name or an unfit value fails the creation, while
// the mipmap and largest requests are accepted without effect.
bool readAttributes(const PixelFormatInfo& f, const int* attributes, Pbuffer& p) {
    for (const int* a = attributes; a && a[0] != 0; a += 2) {
        switch (a[0]) {
        case WGL_TEXTURE_FORMAT_ARB:
            if (!textureFormatFits(f, a[1])) return false;
            p.textureFormat = a[1];
            break;
        case WGL_TEXTURE_TARGET_ARB:
            if (a[1] != WGL_NO_TEXTURE_ARB && a[1] != WGL_TEXTURE_2D_ARB && a[1] != WGL_TEXTURE_RECTANGLE_NV)
                return false;
            p.textureTarget = a[1];
            break;
        case WGL_MIPMAP_TEXTURE_ARB:
        case WGL_PBUFFER_LARGEST_ARB: break;
        default: return false;
        }
    }
    // Float pictures bind to rectangle textures only.
    return !(p.textureFormat == WGL_TEXTURE_FLOAT_RGBA_NV && p.textureTarget == WGL_TEXTURE_2D_ARB);
}

// Framebuffer objects are per context: each context that drew into the pbuffer deletes its
// own; the picture goes with the last of them, or with any context when none drew.
void deleteGLObjects(Pbuffer& p) {
    std::vector<ContextRecord*> drawers;
    for (ContextRecord* c : registry().contexts())
        if (c->framebuffers.count(&p)) drawers.push_back(c);
    for (ContextRecord* c : drawers)
        withContextCurrent(*c, [&] {
            const GLuint framebuffer = c->framebuffers[&p];
            mesa().deleteFramebuffers(1, &framebuffer);
            // The map is keyed by the record's address. An entry left behind could be found by a
            // later pbuffer allocated at the same address, which would then draw through a deleted
            // object.
            c->framebuffers.erase(&p);
        });
    if (!p.colour && !p.depth) return;
    // The picture and depth belong to the share group, so any of its contexts can delete them. The
    // current one is preferred because it needs no switch; with no context registered there is
    // nothing to delete them through.
    if (registry().context(registry().currentContext()))
        deletePbufferStorage(p);
    else if (ContextRecord* any = registry().anyContext())
        withContextCurrent(*any, [&] { deletePbufferStorage(p); });
}

} // namespace

// All checks come before the device context is made, so a refused request leaves none behind. The
// dc argument only has to be known to GDI; its own pixel format is not compared with the one asked
// for.
HPBUFFERARB createPbufferARB(HDC dc, int format, int width, int height, const int* attributes) {
    const PixelFormatInfo* f = pixelFormat(format);
    if (!win::Gdi::instance().context(dc) || !f || !f->drawToPbuffer) return nullptr;
    if (width < 1 || height < 1 || width > kMaxPbufferSide || height > kMaxPbufferSide) return nullptr;
    auto p = std::make_unique<Pbuffer>();
    p->format = format;
    p->width = width;
    p->height = height;
    if (!readAttributes(*f, attributes, *p)) return nullptr;
    // With a context current the picture is made now, so that a pbuffer the driver cannot hold
    // fails here rather than at its first use.
    if (registry().currentContext() && !ensurePbufferStorage(*p)) return nullptr;
    p->dc = CreateCompatibleDC(nullptr);
    return registry().addPbuffer(std::move(p));
}

BOOL destroyPbufferARB(HPBUFFERARB handle) {
    Pbuffer* p = registry().pbuffer(handle);
    if (!p) return FALSE;
    // The order matters from here on. The thread lets go of the pbuffer before its objects are
    // deleted, and the record goes last because deleteGLObjects and DeleteDC still read from it.
    if (p->dc && registry().currentDC() == p->dc) releaseCurrentContext();
    deleteGLObjects(*p);
    if (p->dc) DeleteDC(p->dc);
    registry().removePbuffer(handle);
    return TRUE;
}

HDC getPbufferDCARB(HPBUFFERARB handle) {
    Pbuffer* p = registry().pbuffer(handle);
    if (!p) return nullptr;
    // Creation already made a device context, so a new one is needed only after
    // releasePbufferDCARB. Until then repeated calls return the same handle.
    if (!p->dc) p->dc = CreateCompatibleDC(nullptr);
    return p->dc;
}

// Only the device context goes. The picture, depth and framebuffer objects stay with the record,
// so the next device context from getPbufferDCARB shows the same contents.
int releasePbufferDCARB(HPBUFFERARB handle, HDC dc) {
    Pbuffer* p = registry().pbuffer(handle);
    if (!p || !dc || p->dc != dc) return 0;
    if (registry().currentDC() == dc) releaseCurrentContext();
    DeleteDC(dc);
    p->dc = nullptr;
    return 1;
}

BOOL queryPbufferARB(HPBUFFERARB handle, int attribute, int* value) {
    const Pbuffer* p = registry().pbuffer(handle);
    if (!p || !value) return FALSE;
    switch (attribute) {
    case WGL_PBUFFER_WIDTH_ARB: *value = p->width; return TRUE;
    case WGL_PBUFFER_HEIGHT_ARB: *value = p->height; return TRUE;
    case WGL_PBUFFER_LOST_ARB: *value = p->lost; return TRUE;
    case WGL_TEXTURE_FORMAT_ARB: *value = p->textureFormat; return TRUE;
    case WGL_TEXTURE_TARGET_ARB: *value = p->textureTarget; return TRUE;
    case WGL_MIPMAP_TEXTURE_ARB: *value = 0; return TRUE;
    default: return FALSE;
    }
}

BOOL bindTexImageARB(HPBUFFERARB handle, int buffer) {
    Pbuffer* p = registry().pbuffer(handle);
    if (!p || p->textureFormat == WGL_NO_TEXTURE_ARB || p->textureTarget == WGL_NO_TEXTURE_ARB) return FALSE;
    // Both names are accepted and lead to the same result, as a pbuffer has a single picture.
    if (buffer != WGL_FRONT_LEFT_ARB && buffer != WGL_BACK_LEFT_ARB) return FALSE;
    // A pbuffer cannot be a texture of the context drawing into it.
    if (!registry().currentContext() || (p->dc && registry().currentDC() == p->dc)) return FALSE;
    // The texture receives a copy of the picture as it is now; later drawing into the pbuffer
    // reaches it only through another bind.
    if (!ensurePbufferStorage(*p) || !copyPbufferIntoBoundTexture(*p)) return FALSE;
    p->boundAsTexture = true;
    return TRUE;
}

BOOL releaseTexImageARB(HPBUFFERARB handle, int buffer) {
    Pbuffer* p = registry().pbuffer(handle);
    if (!p || !p->boundAsTexture || (buffer != WGL_FRONT_LEFT_ARB && buffer != WGL_BACK_LEFT_ARB)) return FALSE;
    // Only the flag changes. The texture keeps the copied picture.
    p->boundAsTexture = false;
    return TRUE;
}

// Checks the names in the list and ignores their values; a null or empty list succeeds.
BOOL setPbufferAttribARB(HPBUFFERARB handle, const int* attributes) {
    if (!registry().pbuffer(handle)) return FALSE;
    for (const int* a = attributes; a && a[0] != 0; a += 2)
        if (a[0] != WGL_MIPMAP_LEVEL_ARB && a[0] != WGL_CUBE_MAP_FACE_ARB) return FALSE;
    return TRUE;
}

} // namespace kinemora::gl
