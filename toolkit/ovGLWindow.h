#pragma once

#include "platform/gl/WinGL.h"
#include "toolkit/ovControl.h"

// A window's OpenGL context and the device context it was made for; both null while there is
// no context.
struct ovGLContextRecord {
    HGLRC context = nullptr;
    HDC dc = nullptr;
};

// The control base of every window that draws with OpenGL. It owns one context made for its
// native window, made at construction or on first use and deleted when the window goes. The
// drawing itself (making the context current, rendering, swapping) belongs to subclasses and
// the renderer.
class ovGLWindow : public ovControl {
public:
    // How contexts are made and let go. The renderer installs the ones that put the context
    // into its share group; until then the window makes a plain context of its own.
    using ContextMaker = void (*)(HWND window, HGLRC& context, HDC& dc);
    using ContextDetacher = void (*)(HGLRC context, HDC dc);
    static void setContextHooks(ContextMaker maker, ContextDetacher detacher);

    // Created at once, so that the native window exists; with createContextNow the context too.
    ovGLWindow(const ovRect& bounds, ovWindow* parent, const char* title, int controlId, bool createContextNow,
               const ovWindowOptions& options = {});
    ~ovGLWindow() override;

    // The context, made first when there is none. A null context means nothing can be drawn.
    void glContext(ovGLContextRecord& out);
    void releaseContext();
    // Hands the context to the detach hook, before a subclass's own clean-up.
    void detachContext();
    // Hiding keeps the context.
    void hide() override;

private:
    void makeContext();

    ovGLContextRecord record_;
};
