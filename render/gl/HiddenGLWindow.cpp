// A window nobody sees, set up for OpenGL, on which pbuffers and the shared contexts are made.
#include "render/gl/HiddenGLWindow.h"

#include "platform/win/WinConstants.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinResources.h"
#include "platform/win/WinUser.h"
#include "render/gl/SharedGLContexts.h"

namespace {

// Registers a window class once per process, makes a small window of it without WS_VISIBLE, and
// keeps that window's device context, with the OpenGL pixel format set, until destruction.
constexpr const char* kClassName = "ViewGL Invisible";

void registerInvisibleClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc;
    wc.style = CS_SAVEBITS | CS_NOCLOSE;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    GlobalAddAtomA(kClassName);
    registered = true;
}

} // namespace

HiddenGLWindow::HiddenGLWindow(const char* title) {
    // Has to come before CreateWindowExA, which finds the class by its name.
    registerInvisibleClass();
    window_ =
        CreateWindowExA(0, kClassName, title, WS_MINIMIZE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW, 10,
                        10, 100, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // dc_ stays null too, so the destructor then has nothing to release or destroy.
    if (!window_) return;
    dc_ = GetDC(window_);
    setWindowPixelFormat(window_);
}

HiddenGLWindow::~HiddenGLWindow() {
    // The device context belongs to the window, so it goes back while the window still exists.
    if (dc_) ReleaseDC(window_, dc_);
    if (owned_ && window_) DestroyWindow(window_);
}
