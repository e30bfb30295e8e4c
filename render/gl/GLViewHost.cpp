// What the OpenGL views ask of the application around them.
#include "render/gl/GLViewHost.h"

namespace {

GLViewHost defaultHost;
GLViewHost* installed = nullptr;

} // namespace

void GLViewHost::install(GLViewHost* host) {
    installed = host;
}

const GLViewHost& GLViewHost::current() {
    return installed ? *installed : defaultHost;
}
