// The capability probe: run once per process (again after the shared contexts are released)
// before the first OpenGL context of the system is made.
#include "platform/gl/OpenGL.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/HiddenGLWindow.h"
#include "render/gl/ViewGL.h"

namespace {

// Finds out what OpenGL offers and keeps the answers in the one GLSharedState. probeGLCapabilities
// makes a hidden window and, if needed, a context, makes that current, fetches the entry points,
// tests framebuffers and then looks for two pbuffer formats. The order matters: entry points can
// be looked up only with a context current, and the format search calls through them. Pbuffers
// count as usable only if both formats are found.
constexpr int kEightBitPbuffer[] = {WGL_SUPPORT_OPENGL_ARB,
                                    1,
                                    WGL_DRAW_TO_PBUFFER_ARB,
                                    1,
                                    WGL_PIXEL_TYPE_ARB,
                                    WGL_TYPE_RGBA_ARB,
                                    WGL_RED_BITS_ARB,
                                    8,
                                    WGL_GREEN_BITS_ARB,
                                    8,
                                    WGL_BLUE_BITS_ARB,
                                    8,
                                    WGL_ALPHA_BITS_ARB,
                                    8,
                                    WGL_DEPTH_BITS_ARB,
                                    24,
                                    WGL_DOUBLE_BUFFER_ARB,
                                    1,
                                    0};

// Like the list above, pairs of attribute and value closed by a single 0; an entry without its
// partner would shift all that follow.
constexpr int kFloatPbuffer[] = {WGL_SUPPORT_OPENGL_ARB,
                                 1,
                                 WGL_DRAW_TO_PBUFFER_ARB,
                                 1,
                                 WGL_RED_BITS_ARB,
                                 16,
                                 WGL_GREEN_BITS_ARB,
                                 16,
                                 WGL_BLUE_BITS_ARB,
                                 16,
                                 WGL_ALPHA_BITS_ARB,
                                 16,
                                 WGL_DEPTH_BITS_ARB,
                                 24,
                                 WGL_DOUBLE_BUFFER_ARB,
                                 0,
                                 WGL_PIXEL_TYPE_ARB,
                                 WGL_TYPE_RGBA_ARB,
                                 WGL_FLOAT_COMPONENTS_NV,
                                 1,
                                 WGL_BIND_TO_TEXTURE_RECTANGLE_FLOAT_RGBA_NV,
                                 1,
                                 0};

const char* wglExtensionString(HDC dc) {
    const GLEntryPoints& e = glEntryPoints();
    // The EXT form needs no device context and is tried first; the result is null when neither
    // form was fetched.
    if (e.wglGetExtensionsStringEXT) return e.wglGetExtensionsStringEXT();
    if (e.wglGetExtensionsStringARB) return e.wglGetExtensionsStringARB(dc);
    return nullptr;
}

int choosePbufferFormat(HDC dc, const int* attributes) {
    int format = -1;
    UINT count = 0;
    // The call can succeed and still match nothing, so the count is tested too. At most one format
    // is asked for, and -1 stands for none.
    if (!glEntryPoints().wglChoosePixelFormatARB(dc, attributes, nullptr, 1, &format, &count) || count == 0) return -1;
    return format;
}

// Whether a pbuffer target can be made at all: a test target that got neither a pbuffer nor
// a framebuffer says no.
bool pbufferTargetWorks(const GLSharedState& s) {
    ViewGL test(nullptr, s.secondShared, s.secondSharedDC, 100, 100, 16, ViewGL::Options{false, false});
    const bool works = test.pbuffer() || test.framebuffer();
    test.release();
    return works;
}

} // namespace

GLSharedState& glSharedState() {
    static GLSharedState state;
    return state;
}

void probeGLCapabilities() {
    GLSharedState& s = glSharedState();
    if (s.probeDone) return;
    // Set before the work, so a call arriving while the probe runs returns at once.
    s.probeDone = true;
    const HGLRC savedContext = wglGetCurrentContext();
    const HDC savedDC = wglGetCurrentDC();

    s.queryWindow = new HiddenGLWindow("ViewGL OpenGL Query Window");
    s.queryDC = s.queryWindow->deviceContext();
    // A first context that already exists is kept along with its own device context, and the new
    // window then serves only as the query window.
    if (!s.firstShared) {
        s.firstSharedDC = s.queryDC;
        s.firstShared = wglCreateContext(s.firstSharedDC);
    }
    wglMakeCurrent(s.firstSharedDC, s.firstShared);
    // The entry points come first, so that the framebuffer test can fall back on them.
    fetchGLEntryPoints();
    checkFramebufferSupport();

    const GLEntryPoints& e = glEntryPoints();
    const char* extensions = wglExtensionString(s.firstSharedDC);
    // The names alone are not enough: choosePbufferFormat calls its entry point without testing
    // it, so the pointers must be there too.
    s.pbuffersUsable = hasWGLExtension(extensions, "WGL_ARB_pixel_format") &&
                       hasWGLExtension(extensions, "WGL_ARB_pbuffer") && e.wglChoosePixelFormatARB &&
                       e.wglCreatePbufferARB;
    if (s.pbuffersUsable) {
        s.pbufferFormat8 = choosePbufferFormat(s.firstSharedDC, kEightBitPbuffer);
        // Without an 8-bit format the float one is not looked for and stays -1.
        s.pbufferFormatFloat = s.pbufferFormat8 > 0 ? choosePbufferFormat(s.firstSharedDC, kFloatPbuffer) : -1;
        s.pbuffersUsable = s.pbufferFormat8 > 0 && s.pbufferFormatFloat > 0;
        // A test target is made only where framebuffer objects do not work; where they do, the two
        // formats are enough.
        if (s.pbuffersUsable && !checkFramebufferSupport()) s.pbuffersUsable = pbufferTargetWorks(s);
    }
    // If no context was current before, both handles are null and this just releases the probe's
    // context.
    wglMakeCurrent(savedDC, savedContext);
}
