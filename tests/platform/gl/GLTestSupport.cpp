// GLTestSupport: windows, device contexts and contexts for the OpenGL layer's tests.
#include "GLTestSupport.h"

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

namespace gltest {

namespace {

// These helpers give the tests a visible window, a pixel format and a current context, plus a
// known drawing and a way to read it back. WindowContext runs the setup in the order wgl needs and
// undoes it in its destructor. The drawing and reading helpers take no context and act on
// whichever one is current.
const char* windowClass() {
    static const char* name = [] {
        WNDCLASSA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "GLTestWindow";
        RegisterClassA(&wc);
        return "GLTestWindow";
    }();
    return name;
}

} // namespace

HWND makeWindow(int width, int height, int x, int y) {
    // A popup window has no frame, so its client area, and with it the first viewport, is exactly
    // width x height.
    return CreateWindowExA(0, windowClass(), "gl", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                           nullptr, nullptr);
}

bool setWindowFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 32;
    const int format = ChoosePixelFormat(dc, &pfd);
    // ChoosePixelFormat answers 0 when it finds no match.
    return format != 0 && SetPixelFormat(dc, format, &pfd);
}

WindowContext::WindowContext(int width, int height, int x, int y) {
    window = makeWindow(width, height, x, y);
    dc = GetDC(window);
    // The format must be set before wglCreateContext, which fails on a device context without one.
    setWindowFormat(dc);
    context = wglCreateContext(dc);
    wglMakeCurrent(dc, context);
}

WindowContext::~WindowContext() {
    // Another context may have become current since, and it is left so.
    if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

void clearAndDrawTriangle(float clearRed, float clearGreen, float clearBlue, float red, float green, float blue) {
    glClearColor(clearRed, clearGreen, clearBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Identity matrices make the vertices below plain clip coordinates, whatever an earlier
    // drawing left set.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(red, green, blue);
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

std::uint32_t readPixel(int x, int y) {
    unsigned char rgba[4] = {};
    // With a double-buffered format this reads the back buffer, so call it before SwapBuffers,
    // which leaves that buffer undefined.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Alpha is dropped: the bytes 255, 0, 0, 255 give 0xFF0000.
    return (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
}

} // namespace gltest
