// The extension entry points the renderer's OpenGL code calls, fetched once by the capability
// probe through wglGetProcAddress. A missing entry point stays null.
#pragma once

#include "platform/gl/OpenGL.h"
#include "platform/gl/WglExtensions.h"

// Gathers window-system (wgl) and OpenGL extension functions as typed pointers in one table that
// the process shares. fetchGLEntryPoints fills it, and callers then reach it through
// glEntryPoints() and test the pointers they depend on, as checkFramebufferSupport does before it
// calls the framebuffer pair. wglGetProcAddress answers only while a context is current, and its
// pointers belong to that context's pixel format, so a fetch without a context leaves nothing to
// call.
struct GLEntryPoints {
    WglChoosePixelFormatARB wglChoosePixelFormatARB = nullptr;
    WglCreatePbufferARB wglCreatePbufferARB = nullptr;
    WglDestroyPbufferARB wglDestroyPbufferARB = nullptr;
    WglGetPbufferDCARB wglGetPbufferDCARB = nullptr;
    // A device context taken with wglGetPbufferDCARB goes back through this call, before the
    // pbuffer itself is destroyed.
    WglReleasePbufferDCARB wglReleasePbufferDCARB = nullptr;
    WglQueryPbufferARB wglQueryPbufferARB = nullptr;
    WglGetExtensionsStringEXT wglGetExtensionsStringEXT = nullptr;
    // Unlike the EXT form, this one takes the device context whose extensions are asked for.
    WglGetExtensionsStringARB wglGetExtensionsStringARB = nullptr;
    WglBindTexImageARB wglBindTexImageARB = nullptr;
    WglReleaseTexImageARB wglReleaseTexImageARB = nullptr;
    WglSetPbufferAttribARB wglSetPbufferAttribARB = nullptr;
    PFNGLGENPROGRAMSARBPROC glGenProgramsARB = nullptr;
    PFNGLBINDPROGRAMARBPROC glBindProgramARB = nullptr;
    PFNGLDELETEPROGRAMSARBPROC glDeleteProgramsARB = nullptr;
    PFNGLACTIVETEXTUREARBPROC glActiveTextureARB = nullptr;
    PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB = nullptr;
    PFNGLPROGRAMSTRINGARBPROC glProgramStringARB = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC glProgramLocalParameter4fARB = nullptr;
    PFNGLBLENDFUNCSEPARATEEXTPROC glBlendFuncSeparateEXT = nullptr;
    PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC glDeleteFramebuffersEXT = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC glGenRenderbuffersEXT = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC glBindRenderbufferEXT = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC glRenderbufferStorageMultisampleEXT = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC glRenderbufferStorageEXT = nullptr;
    PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC glGetRenderbufferParameterivEXT = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC glFramebufferRenderbufferEXT = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC glDeleteRenderbuffersEXT = nullptr;
    // Blitting is an extension of its own, which checkFramebufferSupport looks up apart from
    // framebuffer objects; a multisampled renderbuffer is resolved through it.
    PFNGLBLITFRAMEBUFFEREXTPROC glBlitFramebufferEXT = nullptr;
    PFNGLMULTIDRAWELEMENTSEXTPROC glMultiDrawElementsEXT = nullptr;
};

// The process-wide entry points (all null until the probe has run).
GLEntryPoints& glEntryPoints();
// Fetches all 33, in the order the probe lists them.
void fetchGLEntryPoints();
