// The share group's process-wide contexts, and the contexts and pixel formats of windows.
#include "render/gl/SharedGLContexts.h"

#include "platform/win/WinGdi.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/HiddenGLWindow.h"
#include "render/gl/IconDisplayLists.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/UtilityTextures.h"

// Two process-wide contexts anchor the share group, and each window context joins it through the
// first. Every creation step is skipped when its handle exists, so repeated calls are cheap, and
// the second context is made only once the first exists. A failed wglShareLists does not stop
// anything: it clears shareFlag and the context stays in use.
void createSharedGLContexts() {
    GLSharedState& s = glSharedState();
    if (!s.firstShared) {
        if (!s.firstSharedDC) s.firstSharedDC = s.queryDC;
        s.firstShared = wglCreateContext(s.firstSharedDC);
    }
    if (s.firstShared && !s.secondShared) {
        if (!s.secondSharedDC) s.secondSharedDC = s.firstSharedDC;
        s.secondShared = wglCreateContext(s.secondSharedDC);
        if (s.secondShared && !wglShareLists(s.firstShared, s.secondShared))
            RenderContextGL::roadFlags().shareFlag = false;
    }
}

void makeSharedGLContextCurrent(HDC windowDC) {
    const GLSharedState& s = glSharedState();
    if (windowDC)
        wglMakeCurrent(windowDC, s.firstShared);
    else
        wglMakeCurrent(s.secondSharedDC, s.secondShared);
}

namespace {

// The lighting viewer's display lists belong to the group too; they are deleted in it.
void releaseIconDisplayLists(const GLSharedState& s) {
    const IconDisplayLists& lists = iconDisplayLists();
    if (!lists.lightIcon && !lists.sphere && !lists.selectionBox) return;
    // The caller's context and device context are noted and made current again, so the switch into
    // the group does not show outside.
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    if (s.firstShared) wglMakeCurrent(s.firstSharedDC, s.firstShared);
    deleteIconDisplayLists();
    wglMakeCurrent(notedDC, noted);
}

} // namespace

// Textures and display lists go first, as deleting them takes a live context of their group. Each
// handle is cleared with its context, which lets createSharedGLContexts start afresh.
void releaseSharedGLContexts() {
    GLSharedState& s = glSharedState();
    // The utility textures belong to the group these contexts hold together.
    releaseSharedGLTextures();
    releaseIconDisplayLists(s);
    if (s.firstShared) {
        wglDeleteContext(s.firstShared);
        s.firstShared = nullptr;
        s.firstSharedDC = nullptr;
    }
    if (s.secondShared) {
        wglDeleteContext(s.secondShared);
        s.secondShared = nullptr;
        s.secondSharedDC = nullptr;
    }
    if (s.queryWindow) {
        delete s.queryWindow;
        s.queryWindow = nullptr;
        s.queryDC = nullptr;
        s.probeDone = false;
    }
}

void createWindowGLContext(HWND window, HGLRC& context, HDC& dc) {
    probeGLCapabilities();
    createSharedGLContexts();
    context = nullptr;
    dc = nullptr;
    // Windows needs the pixel format in place before wglCreateContext is called on the window's
    // device context.
    setWindowPixelFormat(window);
    dc = GetDC(window);
    context = dc ? wglCreateContext(dc) : nullptr;
    const GLSharedState& s = glSharedState();
    // Sharing is set up at once, while the new context holds no display lists of its own, as
    // wglShareLists requires.
    if (context && s.firstShared && !wglShareLists(s.firstShared, context))
        RenderContextGL::roadFlags().shareFlag = false;
}

void detachGLContext(HGLRC context, HDC) {
    // Acts only when the context is current on the calling thread; otherwise the current context
    // is left alone.
    if (context && wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
}
