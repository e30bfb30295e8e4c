// The window-system extensions of the OpenGL layer: pixel formats by attribute list, pbuffers
// and binding a pbuffer as a texture. Their entry points are found through wglGetProcAddress.
// A pbuffer is drawn through a framebuffer object of each context made current on it; its
// picture lives in a texture of the share group, and binding it as a texture copies that
// picture into the texture bound on the active unit.
#pragma once

#include "platform/gl/WinGL.h"

struct HPBUFFERARB__;
using HPBUFFERARB = HPBUFFERARB__*;

// WGL_ARB_pixel_format
inline constexpr int WGL_NUMBER_PIXEL_FORMATS_ARB = 0x2000;
inline constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
inline constexpr int WGL_DRAW_TO_BITMAP_ARB = 0x2002;
inline constexpr int WGL_ACCELERATION_ARB = 0x2003;
inline constexpr int WGL_SUPPORT_GDI_ARB = 0x200F;
inline constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
inline constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
inline constexpr int WGL_STEREO_ARB = 0x2012;
inline constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
inline constexpr int WGL_COLOR_BITS_ARB = 0x2014;
inline constexpr int WGL_RED_BITS_ARB = 0x2015;
inline constexpr int WGL_GREEN_BITS_ARB = 0x2017;
inline constexpr int WGL_BLUE_BITS_ARB = 0x2019;
inline constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
inline constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
inline constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
inline constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
inline constexpr int WGL_TYPE_RGBA_ARB = 0x202B;

// WGL_ARB_pbuffer
inline constexpr int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
inline constexpr int WGL_MAX_PBUFFER_PIXELS_ARB = 0x202E;
inline constexpr int WGL_MAX_PBUFFER_WIDTH_ARB = 0x202F;
inline constexpr int WGL_MAX_PBUFFER_HEIGHT_ARB = 0x2030;
inline constexpr int WGL_PBUFFER_LARGEST_ARB = 0x2033;
inline constexpr int WGL_PBUFFER_WIDTH_ARB = 0x2034;
inline constexpr int WGL_PBUFFER_HEIGHT_ARB = 0x2035;
inline constexpr int WGL_PBUFFER_LOST_ARB = 0x2036;

// WGL_ARB_render_texture
inline constexpr int WGL_BIND_TO_TEXTURE_RGB_ARB = 0x2070;
inline constexpr int WGL_BIND_TO_TEXTURE_RGBA_ARB = 0x2071;
inline constexpr int WGL_TEXTURE_FORMAT_ARB = 0x2072;
inline constexpr int WGL_TEXTURE_TARGET_ARB = 0x2073;
inline constexpr int WGL_MIPMAP_TEXTURE_ARB = 0x2074;
inline constexpr int WGL_TEXTURE_RGB_ARB = 0x2075;
inline constexpr int WGL_TEXTURE_RGBA_ARB = 0x2076;
inline constexpr int WGL_NO_TEXTURE_ARB = 0x2077;
inline constexpr int WGL_TEXTURE_2D_ARB = 0x207A;
inline constexpr int WGL_MIPMAP_LEVEL_ARB = 0x207B;
inline constexpr int WGL_CUBE_MAP_FACE_ARB = 0x207C;
inline constexpr int WGL_FRONT_LEFT_ARB = 0x2083;
inline constexpr int WGL_FRONT_RIGHT_ARB = 0x2084;
inline constexpr int WGL_BACK_LEFT_ARB = 0x2085;
inline constexpr int WGL_BACK_RIGHT_ARB = 0x2086;

// WGL_NV_render_texture_rectangle
inline constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_RGB_NV = 0x20A0;
inline constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_RGBA_NV = 0x20A1;
inline constexpr int WGL_TEXTURE_RECTANGLE_NV = 0x20A2;

// WGL_NV_float_buffer
inline constexpr int WGL_FLOAT_COMPONENTS_NV = 0x20B0;
inline constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_FLOAT_RGBA_NV = 0x20B4;
inline constexpr int WGL_TEXTURE_FLOAT_RGBA_NV = 0x20B8;

// Entry point types, as wglGetProcAddress hands them out.
using WglChoosePixelFormatARB = BOOL (*)(HDC, const int* intAttributes, const float* floatAttributes, UINT maxFormats,
                                         int* formats, UINT* formatCount);
using WglGetPixelFormatAttribivARB = BOOL (*)(HDC, int format, int layer, UINT count, const int* attributes,
                                              int* values);
using WglCreatePbufferARB = HPBUFFERARB (*)(HDC, int format, int width, int height, const int* attributes);
using WglDestroyPbufferARB = BOOL (*)(HPBUFFERARB);
using WglGetPbufferDCARB = HDC (*)(HPBUFFERARB);
using WglReleasePbufferDCARB = int (*)(HPBUFFERARB, HDC);
using WglQueryPbufferARB = BOOL (*)(HPBUFFERARB, int attribute, int* value);
using WglGetExtensionsStringEXT = const char* (*)();
using WglGetExtensionsStringARB = const char* (*)(HDC);
using WglBindTexImageARB = BOOL (*)(HPBUFFERARB, int buffer);
using WglReleaseTexImageARB = BOOL (*)(HPBUFFERARB, int buffer);
using WglSetPbufferAttribARB = BOOL (*)(HPBUFFERARB, const int* attributes);
