// PixelFormatTable: the pixel formats the OpenGL layer offers, and how requests are matched against them.
#include "platform/gl/PixelFormatTable.h"

#include <array>

#include "platform/gl/WglExtensions.h"

namespace kinemora::gl {

namespace {

// Holds a fixed table of three formats and the rules for matching requests to them. Callers use
// numbers from 1, which pixelFormat turns into records. A descriptor goes to choosePixelFormat,
// which picks one number; an attribute list goes to pixelFormatMatches, which judges one format by
// reading each value with pixelFormatAttribute and comparing it with satisfies. A new attribute
// therefore needs a case in pixelFormatAttribute, and one in satisfies too unless it is a plain
// yes or no.
PixelFormatInfo windowFormat(DWORD flags) {
    PixelFormatInfo f;
    f.flags = flags;
    f.drawToPbuffer = true;
    f.bindRgba = true;
    f.bindRectangleRgba = true;
    return f;
}

// With neither the window nor the bitmap flag, this format is passed over by choosePixelFormat and
// is found through attribute lists instead.
PixelFormatInfo floatPbufferFormat() {
    PixelFormatInfo f;
    f.flags = PFD_SUPPORT_OPENGL;
    f.drawToPbuffer = true;
    f.floatComponents = true;
    f.redBits = f.greenBits = f.blueBits = f.alphaBits = 16;
    f.bindRectangleFloat = true;
    return f;
}

// Double-buffered windows first, as drivers list them; then the single-buffered format that
// also draws to bitmaps; then the float format that only pbuffers have.
const std::array<PixelFormatInfo, 3>& formats() {
    // A format's number is its position plus one, so reordering the table changes what the numbers
    // held by callers mean. It also changes which match comes first, and the searches go in this
    // order.
    static const std::array<PixelFormatInfo, 3> table = {
        windowFormat(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER),
        windowFormat(PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL),
        floatPbufferFormat(),
    };
    return table;
}

// Gives 1 or 0 instead of the raw bit, because satisfies compares capabilities with exactly those.
int flag(const PixelFormatInfo& f, DWORD bit) {
    return (f.flags & bit) ? 1 : 0;
}

// Sizes are minima; types are exact; capabilities are asked for with any non-zero value.
bool satisfies(int attribute, int have, int want) {
    switch (attribute) {
    case WGL_COLOR_BITS_ARB:
    case WGL_RED_BITS_ARB:
    case WGL_GREEN_BITS_ARB:
    case WGL_BLUE_BITS_ARB:
    case WGL_ALPHA_BITS_ARB:
    case WGL_DEPTH_BITS_ARB:
    // Zero is met by any size. A request for 12 red bits is met by the float format, which has 16.
    case WGL_STENCIL_BITS_ARB: return have >= want;
    case WGL_PIXEL_TYPE_ARB:
    case WGL_ACCELERATION_ARB: return have == want;
    // Zero asks for the capability to be absent. WGL_DOUBLE_BUFFER_ARB with 0 therefore rejects
    // format 1, and with any other value rejects format 2.
    default: return have == (want != 0 ? 1 : 0);
    }
}

} // namespace

int pixelFormatCount() {
    return static_cast<int>(formats().size());
}

// The valid range is 1 to pixelFormatCount(); anything else, 0 included, gives null. The records
// live as long as the program, so the pointer may be kept.
const PixelFormatInfo* pixelFormat(int index) {
    if (index < 1 || index > pixelFormatCount()) return nullptr;
    return &formats()[static_cast<std::size_t>(index - 1)];
}

void describePixelFormat(const PixelFormatInfo& f, PIXELFORMATDESCRIPTOR& out) {
    // Starts from an empty descriptor, so nothing the caller had in it survives in fields not set
    // below.
    out = PIXELFORMATDESCRIPTOR{};
    out.dwFlags = f.flags;
    out.iPixelType = PFD_TYPE_RGBA;
    out.cColorBits = static_cast<BYTE>(f.colorBits());
    out.cRedBits = static_cast<BYTE>(f.redBits);
    out.cGreenBits = static_cast<BYTE>(f.greenBits);
    out.cBlueBits = static_cast<BYTE>(f.blueBits);
    out.cAlphaBits = static_cast<BYTE>(f.alphaBits);
    // Pixels are B, G, R, A in memory.
    out.cBlueShift = 0;
    // Each shift is the sum of the widths stored below that channel. With 8 bits each, green
    // starts at 8 and red at 16; with the float format's 16 bits they start at 16 and 32.
    out.cGreenShift = static_cast<BYTE>(f.blueBits);
    out.cRedShift = static_cast<BYTE>(f.blueBits + f.greenBits);
    out.cAlphaShift = static_cast<BYTE>(f.colorBits());
    out.cDepthBits = static_cast<BYTE>(f.depthBits);
    out.cStencilBits = static_cast<BYTE>(f.stencilBits);
    out.iLayerType = PFD_MAIN_PLANE;
}

// Pixel type and flags alone decide; the bit counts in the descriptor are not compared.
int choosePixelFormat(const PIXELFORMATDESCRIPTOR& wanted) {
    if (wanted.iPixelType != PFD_TYPE_RGBA) return 0;
    // These flags must all be present in a format. None of the three has PFD_STEREO, so a request
    // for stereo ends with 0.
    const DWORD needed =
        wanted.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL | PFD_STEREO);
    const bool careDouble = !(wanted.dwFlags & PFD_DOUBLEBUFFER_DONTCARE);
    const bool wantDouble = wanted.dwFlags & PFD_DOUBLEBUFFER;
    int fallback = 0;
    for (int i = 1; i <= pixelFormatCount(); ++i) {
        const PixelFormatInfo& f = *pixelFormat(i);
        // Only formats that draw somewhere a device context can name.
        if (!(f.flags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP))) continue;
        if ((f.flags & needed) != needed) continue;
        if (!careDouble || ((f.flags & PFD_DOUBLEBUFFER) != 0) == wantDouble) return i;
        // Buffering is a preference, not a condition. A double-buffered window with GDI support
        // passes over format 1, which lacks GDI, and remembers format 2, which is single-buffered;
        // no better one follows, so the answer is 2.
        if (!fallback) fallback = i;
    }
    return fallback;
}

// Yes or no attributes come out as 1 or 0, the form satisfies expects. An unknown attribute
// returns false and leaves value alone.
bool pixelFormatAttribute(const PixelFormatInfo& f, int attribute, int& value) {
    switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB: value = pixelFormatCount(); return true;
    case WGL_DRAW_TO_WINDOW_ARB: value = flag(f, PFD_DRAW_TO_WINDOW); return true;
    case WGL_DRAW_TO_BITMAP_ARB: value = flag(f, PFD_DRAW_TO_BITMAP); return true;
    case WGL_DRAW_TO_PBUFFER_ARB: value = f.drawToPbuffer; return true;
    case WGL_SUPPORT_GDI_ARB: value = flag(f, PFD_SUPPORT_GDI); return true;
    case WGL_SUPPORT_OPENGL_ARB: value = flag(f, PFD_SUPPORT_OPENGL); return true;
    case WGL_DOUBLE_BUFFER_ARB: value = flag(f, PFD_DOUBLEBUFFER); return true;
    case WGL_STEREO_ARB: value = flag(f, PFD_STEREO); return true;
    case WGL_ACCELERATION_ARB: value = WGL_FULL_ACCELERATION_ARB; return true;
    case WGL_PIXEL_TYPE_ARB: value = WGL_TYPE_RGBA_ARB; return true;
    case WGL_COLOR_BITS_ARB: value = f.colorBits(); return true;
    case WGL_RED_BITS_ARB: value = f.redBits; return true;
    case WGL_GREEN_BITS_ARB: value = f.greenBits; return true;
    case WGL_BLUE_BITS_ARB: value = f.blueBits; return true;
    case WGL_ALPHA_BITS_ARB: value = f.alphaBits; return true;
    case WGL_DEPTH_BITS_ARB: value = f.depthBits; return true;
    case WGL_STENCIL_BITS_ARB: value = f.stencilBits; return true;
    case WGL_FLOAT_COMPONENTS_NV: value = f.floatComponents; return true;
    case WGL_BIND_TO_TEXTURE_RGB_ARB:
    case WGL_BIND_TO_TEXTURE_RGBA_ARB: value = f.bindRgba; return true;
    case WGL_BIND_TO_TEXTURE_RECTANGLE_RGB_NV:
    case WGL_BIND_TO_TEXTURE_RECTANGLE_RGBA_NV: value = f.bindRectangleRgba; return true;
    case WGL_BIND_TO_TEXTURE_RECTANGLE_FLOAT_RGBA_NV: value = f.bindRectangleFloat; return true;
    default: return false;
    }
}

// A false result has two meanings, which known tells apart: it stays true when a value did not fit
// and turns false when the attribute itself is not recognised. A null list matches.
bool pixelFormatMatches(const PixelFormatInfo& f, const int* attributes, bool& known) {
    known = true;
    if (!attributes) return true;
    for (const int* a = attributes; a[0] != 0; a += 2) {
        int have = 0;
        if (!pixelFormatAttribute(f, a[0], have)) {
            known = false;
            return false;
        }
        if (!satisfies(a[0], have, a[1])) return false;
    }
    return true;
}

} // namespace kinemora::gl
