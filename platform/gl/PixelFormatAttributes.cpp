// Choosing and describing pixel formats by window-system attribute lists.
#include <algorithm>
#include <vector>

#include "platform/gl/GLRegistry.h"
#include "platform/gl/PixelFormatTable.h"
#include "platform/gl/WglExtensionFunctions.h"
#include "platform/win/GdiObjects.h"

namespace kinemora::gl {

namespace {

// Answers pixel format requests made as attribute lists, by running each table entry through the
// shared matching code. Float lists are first turned into integer ones, so a single set of rules
// serves both.
bool knownDC(HDC dc) {
    return win::Gdi::instance().context(dc) || GLRegistry::instance().pbufferOfDC(dc);
}

// Float lists carry the same attributes as floats; they are matched like the integer ones.
std::vector<int> integerList(const float* attributes) {
    std::vector<int> list;
    for (const float* a = attributes; a && a[0] != 0.0f; a += 2) {
        list.push_back(static_cast<int>(a[0]));
        list.push_back(static_cast<int>(a[1]));
    }
    // The closing zero is added even for a null list, so the matcher finds an end; an empty list
    // matches every format.
    list.push_back(0);
    return list;
}

} // namespace

const char* wglExtensionString() {
    return "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_ARB_pixel_format WGL_ARB_pbuffer "
           "WGL_ARB_render_texture WGL_NV_render_texture_rectangle WGL_NV_float_buffer";
}

BOOL choosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats, int* formats,
                          UINT* formatCount) {
    if (!knownDC(dc) || !formatCount || (maxFormats > 0 && !formats)) return FALSE;
    const std::vector<int> floats = integerList(floatAttributes);
    UINT found = 0;
    for (int i = 1; i <= pixelFormatCount(); ++i) {
        bool known = true;
        // The order and the && matter: each call sets known afresh, so running the float list
        // after an unknown integer attribute would hide it.
        const bool matches = pixelFormatMatches(*pixelFormat(i), intAttributes, known) &&
                             pixelFormatMatches(*pixelFormat(i), floats.data(), known);
        // Fails without writing formatCount, though earlier matches may already stand in formats.
        if (!known) return FALSE;
        if (matches && found < maxFormats) formats[found++] = i;
    }
    *formatCount = found;
    return TRUE;
}

BOOL getPixelFormatAttribivARB(HDC dc, int format, int, UINT count, const int* attributes, int* values) {
    const PixelFormatInfo* info = pixelFormat(format);
    // The number of formats may be asked for without a valid format, but only as the sole
    // attribute. The default record below then fills the parameter, and its contents do not affect
    // the answer.
    if (!knownDC(dc) || (!info && !(count == 1 && attributes && attributes[0] == WGL_NUMBER_PIXEL_FORMATS_ARB)) ||
        (count > 0 && (!attributes || !values)))
        return FALSE;
    const PixelFormatInfo any;
    for (UINT i = 0; i < count; ++i)
        if (!pixelFormatAttribute(info ? *info : any, attributes[i], values[i])) return FALSE;
    return TRUE;
}

} // namespace kinemora::gl
