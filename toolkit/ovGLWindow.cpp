// ovGLWindow: the control base of every window that draws with OpenGL.
#include "toolkit/ovGLWindow.h"

#include "platform/win/WinGdi.h"

namespace {

// A context outside any share group the renderer keeps: the window's pixel format, its
// device context and a context on it.
void makePlainContext(HWND window, HGLRC& context, HDC& dc) {
    context = nullptr;
    dc = GetDC(window);
    if (!dc) return;
    PIXELFORMATDESCRIPTOR pfd;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(GetDeviceCaps(dc, BITSPIXEL));
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 32;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (format && (GetPixelFormat(dc) == format || SetPixelFormat(dc, format, &pfd))) context = wglCreateContext(dc);
}

void detachPlainContext(HGLRC context, HDC) {
    if (context && wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
}

ovGLWindow::ContextMaker contextMaker = &makePlainContext;
ovGLWindow::ContextDetacher contextDetacher = &detachPlainContext;

} // namespace

void ovGLWindow::setContextHooks(ContextMaker maker, ContextDetacher detacher) {
    contextMaker = maker ? maker : &makePlainContext;
    contextDetacher = detacher ? detacher : &detachPlainContext;
}

ovGLWindow::ovGLWindow(const ovRect& bounds, ovWindow* parent, const char* title, int controlId, bool createContextNow,
                       const ovWindowOptions& options)
    : ovControl(bounds, parent, title, controlId, options) {
    create();
    if (createContextNow) makeContext();
}

ovGLWindow::~ovGLWindow() {
    if (record_.context) contextDetacher(record_.context, record_.dc);
    hide();
    releaseContext();
}

void ovGLWindow::makeContext() {
    // A device context left from an earlier context goes back first.
    if (record_.dc) ReleaseDC(nativeHandle(), record_.dc);
    record_ = ovGLContextRecord{};
    if (nativeHandle()) contextMaker(nativeHandle(), record_.context, record_.dc);
}

void ovGLWindow::glContext(ovGLContextRecord& out) {
    if (!record_.context) makeContext();
    out = record_;
}

void ovGLWindow::releaseContext() {
    if (record_.context) {
        if (wglGetCurrentContext() == record_.context) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(record_.context);
    }
    // The device context was taken for the context; it goes with it.
    if (record_.dc) ReleaseDC(nativeHandle(), record_.dc);
    record_ = ovGLContextRecord{};
}

void ovGLWindow::detachContext() {
    if (record_.context) contextDetacher(record_.context, record_.dc);
}

void ovGLWindow::hide() {
    if (record_.context) contextDetacher(record_.context, record_.dc);
    ovWindow::hide();
}
