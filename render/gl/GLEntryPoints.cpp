// The OpenGL extension entry points the renderer calls, fetched once by the capability probe.
#include "render/gl/GLEntryPoints.h"

namespace {

// Fills one process-wide table of function pointers by asking wglGetProcAddress for each name.
// fetchGLEntryPoints writes the table and the renderer reads it through glEntryPoints, so it has
// to run first, with an OpenGL context current. A name the driver does not know leaves a null
// entry without any report, so an entry must be tested before it is called.
template <class F>
void fetch(F& entry, const char* name) {
    entry = reinterpret_cast<F>(wglGetProcAddress(name));
}

} // namespace

GLEntryPoints& glEntryPoints() {
    static GLEntryPoints entries;
    return entries;
}

void fetchGLEntryPoints() {
    GLEntryPoints& e = glEntryPoints();
    // The field's declared type decides the cast, so the compiler cannot notice a string that
    // belongs to another function; field and name have to be kept in step by hand.
    fetch(e.wglChoosePixelFormatARB, "wglChoosePixelFormatARB");
    fetch(e.wglCreatePbufferARB, "wglCreatePbufferARB");
    fetch(e.wglDestroyPbufferARB, "wglDestroyPbufferARB");
    fetch(e.wglGetPbufferDCARB, "wglGetPbufferDCARB");
    fetch(e.wglReleasePbufferDCARB, "wglReleasePbufferDCARB");
    fetch(e.wglQueryPbufferARB, "wglQueryPbufferARB");
    fetch(e.wglGetExtensionsStringEXT, "wglGetExtensionsStringEXT");
    fetch(e.wglGetExtensionsStringARB, "wglGetExtensionsStringARB");
    fetch(e.wglBindTexImageARB, "wglBindTexImageARB");
    fetch(e.wglReleaseTexImageARB, "wglReleaseTexImageARB");
    fetch(e.wglSetPbufferAttribARB, "wglSetPbufferAttribARB");
    fetch(e.glGenProgramsARB, "glGenProgramsARB");
    fetch(e.glBindProgramARB, "glBindProgramARB");
    fetch(e.glDeleteProgramsARB, "glDeleteProgramsARB");
    fetch(e.glActiveTextureARB, "glActiveTextureARB");
    fetch(e.glMultiTexCoord2fARB, "glMultiTexCoord2fARB");
    fetch(e.glProgramStringARB, "glProgramStringARB");
    fetch(e.glProgramLocalParameter4fARB, "glProgramLocalParameter4fARB");
    fetch(e.glBlendFuncSeparateEXT, "glBlendFuncSeparateEXT");
    fetch(e.glGenFramebuffersEXT, "glGenFramebuffersEXT");
    fetch(e.glDeleteFramebuffersEXT, "glDeleteFramebuffersEXT");
    fetch(e.glBindFramebufferEXT, "glBindFramebufferEXT");
    fetch(e.glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT");
    fetch(e.glFramebufferTexture2DEXT, "glFramebufferTexture2DEXT");
    fetch(e.glGenRenderbuffersEXT, "glGenRenderbuffersEXT");
    fetch(e.glBindRenderbufferEXT, "glBindRenderbufferEXT");
    // Multisample storage, like the blit below, comes from an extension of its own, so it can be
    // null while the other framebuffer entries are there.
    fetch(e.glRenderbufferStorageMultisampleEXT, "glRenderbufferStorageMultisampleEXT");
    fetch(e.glRenderbufferStorageEXT, "glRenderbufferStorageEXT");
    fetch(e.glGetRenderbufferParameterivEXT, "glGetRenderbufferParameterivEXT");
    fetch(e.glFramebufferRenderbufferEXT, "glFramebufferRenderbufferEXT");
    fetch(e.glDeleteRenderbuffersEXT, "glDeleteRenderbuffersEXT");
    fetch(e.glBlitFramebufferEXT, "glBlitFramebufferEXT");
    fetch(e.glMultiDrawElementsEXT, "glMultiDrawElementsEXT");
}
