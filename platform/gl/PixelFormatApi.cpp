// Choosing, setting and describing pixel formats of device contexts.
#include "platform/gl/GLRegistry.h"
#include "platform/gl/PixelFormatTable.h"
#include "platform/gl/WinGL.h"
#include "platform/win/GdiObjects.h"

using namespace kinemora::gl;

namespace {

// Checks the arguments of the GDI pixel format calls and passes the work on: matching and
// describing to the format table, setting and reading to the registry. Formats count from 1, so 0
// can mean failure or no format.
bool knownDC(HDC dc) {
    return kinemora::win::Gdi::instance().context(dc) || GLRegistry::instance().pbufferOfDC(dc);
}

} // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted) {
    if (!knownDC(dc) || !wanted) return 0;
    return choosePixelFormat(*wanted);
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    const PixelFormatInfo* info = pixelFormat(format);
    // Turns down the float format, number 3, which draws to neither windows nor bitmaps.
    if (!info || !(info->flags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP))) return FALSE;
    return GLRegistry::instance().setFormat(dc, format) ? TRUE : FALSE;
}

int GetPixelFormat(HDC dc) {
    return GLRegistry::instance().formatOf(dc);
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* out) {
    if (!knownDC(dc)) return 0;
    // A null out asks only for the number of formats, and then the format argument is not checked.
    if (out) {
        const PixelFormatInfo* info = pixelFormat(format);
        if (!info || size < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
        describePixelFormat(*info, *out);
    }
    return pixelFormatCount();
}
