// Mesa's offscreen context functions, which only this layer calls, routed like the OpenGL functions to the
// library opened on first use.
#pragma once

#include <GL/osmesa.h>

#include "platform/gl/GLLibrary.h"
#include "platform/gl/OpenGL.h"

#define OSMesaCreateContextAttribs(...) KINEMORA_GL_ENTRY(OSMesaCreateContextAttribs)(__VA_ARGS__)
#define OSMesaCreateContextExt(...) KINEMORA_GL_ENTRY(OSMesaCreateContextExt)(__VA_ARGS__)
#define OSMesaDestroyContext(...) KINEMORA_GL_ENTRY(OSMesaDestroyContext)(__VA_ARGS__)
#define OSMesaGetColorBuffer(...) KINEMORA_GL_ENTRY(OSMesaGetColorBuffer)(__VA_ARGS__)
#define OSMesaGetCurrentContext(...) KINEMORA_GL_ENTRY(OSMesaGetCurrentContext)(__VA_ARGS__)
#define OSMesaGetIntegerv(...) KINEMORA_GL_ENTRY(OSMesaGetIntegerv)(__VA_ARGS__)
#define OSMesaGetProcAddress(...) KINEMORA_GL_ENTRY(OSMesaGetProcAddress)(__VA_ARGS__)
#define OSMesaMakeCurrent(...) KINEMORA_GL_ENTRY(OSMesaMakeCurrent)(__VA_ARGS__)
#define OSMesaPixelStore(...) KINEMORA_GL_ENTRY(OSMesaPixelStore)(__VA_ARGS__)
