// The layer's window-system extension functions, reached by callers through wglGetProcAddress.
#pragma once

#include "platform/gl/OpenGL.h"

#include "platform/gl/WglExtensions.h"

namespace kinemora::gl {

// The extension string both extension-string functions answer.
const char* wglExtensionString();

BOOL choosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats, int* formats,
                          UINT* formatCount);
BOOL getPixelFormatAttribivARB(HDC dc, int format, int layer, UINT count, const int* attributes, int* values);

HPBUFFERARB createPbufferARB(HDC dc, int format, int width, int height, const int* attributes);
BOOL destroyPbufferARB(HPBUFFERARB pbuffer);
HDC getPbufferDCARB(HPBUFFERARB pbuffer);
int releasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc);
BOOL queryPbufferARB(HPBUFFERARB pbuffer, int attribute, int* value);
BOOL bindTexImageARB(HPBUFFERARB pbuffer, int buffer);
BOOL releaseTexImageARB(HPBUFFERARB pbuffer, int buffer);
BOOL setPbufferAttribARB(HPBUFFERARB pbuffer, const int* attributes);

// Binding framebuffer 0 while a pbuffer is current binds the pbuffer, its default framebuffer.
void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer);

} // namespace kinemora::gl
