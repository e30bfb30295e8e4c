// What the process knows about its OpenGL: the capability probe, run once before the first
// context is made, and the extension queries it is built from.
#pragma once

#include "platform/gl/WinGL.h"

class HiddenGLWindow;

// Process-wide, on the user-interface thread; SharedGLContexts.h makes and releases the
// contexts and the query window.
struct GLSharedState {
    bool probeDone = false;
    HiddenGLWindow* queryWindow = nullptr;
    HDC queryDC = nullptr;
    HGLRC firstShared = nullptr;
    HDC firstSharedDC = nullptr;
    HGLRC secondShared = nullptr;
    HDC secondSharedDC = nullptr;
    int pbufferFormat8 = -1;
    int pbufferFormatFloat = -1;
    bool pbuffersUsable = true;
    bool blitSupported = false;
};

GLSharedState& glSharedState();

// Runs once until releaseSharedGLContexts: the query window, the first shared context, the
// extension entry points, the pbuffer pixel formats and whether pbuffers work. Restores the
// context that was current.
void probeGLCapabilities();
// Whether framebuffer objects work in the current context; also notes whether blits do.
bool checkFramebufferSupport();
// Whether the current context's extension string holds the name as a whole word.
bool hasGLExtension(const char* name);
// Whether a blank-separated extension list holds the name as a whole word.
bool hasExtensionWord(const char* extensions, const char* name);
// Whether the window-system extension string holds the name, followed by a blank or its end.
bool hasWGLExtension(const char* extensions, const char* name);
