// OpenGL contexts, pixel formats and buffer swaps for device contexts of the window layer.
// Every context is an offscreen Mesa context; all contexts of the process share one group of
// textures, buffers, programs and display lists. A context made current on a window's device
// context draws into a buffer of the window that SwapBuffers shows in the window's surface; on
// a memory device context it draws straight into the selected 32-bit bitmap; on a pbuffer's
// device context into the pbuffer (WglExtensions.h). Single thread, like the window layer.
#pragma once

#include "platform/win/WinTypes.h"

struct HGLRC__;
using HGLRC = HGLRC__*;
using PROC = void (*)();

struct PIXELFORMATDESCRIPTOR {
    WORD nSize = sizeof(PIXELFORMATDESCRIPTOR);
    WORD nVersion = 1;
    DWORD dwFlags = 0;
    BYTE iPixelType = 0;
    BYTE cColorBits = 0;
    BYTE cRedBits = 0;
    BYTE cRedShift = 0;
    BYTE cGreenBits = 0;
    BYTE cGreenShift = 0;
    BYTE cBlueBits = 0;
    BYTE cBlueShift = 0;
    BYTE cAlphaBits = 0;
    BYTE cAlphaShift = 0;
    BYTE cAccumBits = 0;
    BYTE cAccumRedBits = 0;
    BYTE cAccumGreenBits = 0;
    BYTE cAccumBlueBits = 0;
    BYTE cAccumAlphaBits = 0;
    BYTE cDepthBits = 0;
    BYTE cStencilBits = 0;
    BYTE cAuxBuffers = 0;
    BYTE iLayerType = 0;
    BYTE bReserved = 0;
    DWORD dwLayerMask = 0;
    DWORD dwVisibleMask = 0;
    DWORD dwDamageMask = 0;
};

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_STEREO = 0x00000002;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
inline constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_TYPE_COLORINDEX = 1;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

// Pixel formats are numbered from 1. A window or memory device context keeps the first format
// set on it; setting another one afterwards fails.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
int GetPixelFormat(HDC dc);
// Fills the descriptor of a format when one is given; returns the number of formats, 0 when
// the device context or the format is unknown.
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* out);
// Shows what the window's contexts drew. False for a device context without a window.
BOOL SwapBuffers(HDC dc);

// Null when the device context is unknown or has no pixel format.
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
// A null context makes no context current. The device context needs a pixel format.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// All contexts share already; true when both name live contexts.
BOOL wglShareLists(HGLRC first, HGLRC second);
// Core, extension and window-system entry points by name; null for an unknown name.
PROC wglGetProcAddress(const char* name);
