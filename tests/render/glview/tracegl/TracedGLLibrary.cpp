// The OpenGL library the tracer forwards the traced calls to: Mesa's offscreen library, which
// this one links, and the window-system entry-point lookup the tracer asks its library for.
#include <GL/osmesa.h>

extern "C" {

__attribute__((visibility("default"))) void* glXGetProcAddressARB(const unsigned char* name) {
    return reinterpret_cast<void*>(OSMesaGetProcAddress(reinterpret_cast<const char*>(name)));
}

__attribute__((visibility("default"))) void* glXGetProcAddress(const unsigned char* name) {
    return glXGetProcAddressARB(name);
}
}
