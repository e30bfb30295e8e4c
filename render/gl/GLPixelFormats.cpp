// The pixel formats of OpenGL windows and of bitmaps drawn with OpenGL.
#include "platform/win/WinGdi.h"
#include "render/gl/SharedGLContexts.h"

namespace {

// Asks for an RGBA format at the device's own colour depth and sets the match on a window's or
// bitmap's device context. This must happen before an OpenGL context is created there, and Windows
// lets a window's pixel format be set only once.
PIXELFORMATDESCRIPTOR descriptor(DWORD flags, HDC dc) {
    PIXELFORMATDESCRIPTOR pfd;
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(GetDeviceCaps(dc, BITSPIXEL));
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// ChoosePixelFormat gives the closest match, not an exact one, so true does not promise the 32
// depth bits asked for.
bool choose(HDC dc, const PIXELFORMATDESCRIPTOR& pfd) {
    const int format = ChoosePixelFormat(dc, &pfd);
    return format != 0 && SetPixelFormat(dc, format, &pfd);
}

} // namespace

bool setWindowPixelFormat(HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return false;
    const bool set = choose(dc, descriptor(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, dc));
    ReleaseDC(window, dc);
    return set;
}

bool setBitmapPixelFormat(HDC dc) {
    return choose(dc, descriptor(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL, dc));
}
