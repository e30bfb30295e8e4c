// The pixel formats the OpenGL layer offers, and how requests are matched against them.
#pragma once

#include "platform/gl/WinGL.h"

namespace kinemora::gl {

struct PixelFormatInfo {
    DWORD flags = 0; // PFD_ flags
    bool drawToPbuffer = false;
    bool floatComponents = false; // 16-bit float channels
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    bool bindRgba = false;           // bindable as a 2D RGBA texture
    bool bindRectangleRgba = false;  // bindable as an 8-bit rectangle texture
    bool bindRectangleFloat = false; // bindable as a float rectangle texture

    int colorBits() const { return redBits + greenBits + blueBits; }
};

int pixelFormatCount();
// Null outside 1..pixelFormatCount().
const PixelFormatInfo* pixelFormat(int index);
void describePixelFormat(const PixelFormatInfo& format, PIXELFORMATDESCRIPTOR& out);
// The best format for a descriptor, 0 when none has the flags it needs.
int choosePixelFormat(const PIXELFORMATDESCRIPTOR& wanted);
// The value of a window-system attribute of a format; false for an unknown attribute.
bool pixelFormatAttribute(const PixelFormatInfo& format, int attribute, int& value);
// Whether a format satisfies a zero-terminated (attribute, value) list: capabilities must match
// exactly, sizes are minima. False with known = false when the list holds an unknown attribute.
bool pixelFormatMatches(const PixelFormatInfo& format, const int* attributes, bool& known);

} // namespace kinemora::gl
