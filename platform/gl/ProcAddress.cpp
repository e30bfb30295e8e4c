// Entry points by name: the layer's own window-system functions, its framebuffer binding, and
// everything else from Mesa.
#include <GL/osmesa.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/gl/GLRegistry.h"
#include "platform/gl/MesaEntryPoints.h"
#include "platform/gl/WglExtensionFunctions.h"

using namespace kinemora::gl;

namespace {

const char* extensionStringEXT() {
    return wglExtensionString();
}
const char* extensionStringARB(HDC) {
    return wglExtensionString();
}

struct NamedEntry {
    const char* name;
    PROC entry;
};

template <class F>
PROC asProc(F f) {
    return reinterpret_cast<PROC>(f);
}

const NamedEntry kLayerEntries[] = {
    {"wglChoosePixelFormatARB", asProc(&choosePixelFormatARB)},
    {"wglGetPixelFormatAttribivARB", asProc(&getPixelFormatAttribivARB)},
    {"wglCreatePbufferARB", asProc(&createPbufferARB)},
    {"wglDestroyPbufferARB", asProc(&destroyPbufferARB)},
    {"wglGetPbufferDCARB", asProc(&getPbufferDCARB)},
    {"wglReleasePbufferDCARB", asProc(&releasePbufferDCARB)},
    {"wglQueryPbufferARB", asProc(&queryPbufferARB)},
    {"wglGetExtensionsStringEXT", asProc(&extensionStringEXT)},
    {"wglGetExtensionsStringARB", asProc(&extensionStringARB)},
    {"wglBindTexImageARB", asProc(&bindTexImageARB)},
    {"wglReleaseTexImageARB", asProc(&releaseTexImageARB)},
    {"wglSetPbufferAttribARB", asProc(&setPbufferAttribARB)},
    {"glBindFramebuffer", asProc(&bindFramebuffer)},
    {"glBindFramebufferEXT", asProc(&bindFramebuffer)},
};

// An exported entry point is taken by its symbol first: it is Mesa's own, unless a tracing tool
// loaded ahead of Mesa wraps it, and then the calls through it are traced too. The system's
// dispatching GL libraries (which GLU brings in) export the same names but draw only into their
// own contexts, so their symbols are passed over.
void* tracedExport(const char* name) {
    void* exported = dlsym(RTLD_DEFAULT, name);
    Dl_info info;
    if (!exported || !dladdr(exported, &info) || !info.dli_fname) return nullptr;
    const char* file = std::strrchr(info.dli_fname, '/');
    file = file ? file + 1 : info.dli_fname;
    if (std::strncmp(file, "libOpenGL.", 10) == 0 || std::strncmp(file, "libGL.", 6) == 0 ||
        std::strncmp(file, "libGLX", 6) == 0 || std::strncmp(file, "libGLES", 7) == 0)
        return nullptr;
    return exported;
}

} // namespace

namespace kinemora::gl {

void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer) {
    GLRegistry& registry = GLRegistry::instance();
    if (framebuffer == 0) {
        ContextRecord* context = registry.context(registry.currentContext());
        const Pbuffer* pbuffer = registry.pbufferOfDC(registry.currentDC());
        if (context && pbuffer) {
            auto it = context->framebuffers.find(pbuffer);
            if (it != context->framebuffers.end()) framebuffer = it->second;
        }
    }
    mesa().bindFramebuffer(target, framebuffer);
}

} // namespace kinemora::gl

PROC wglGetProcAddress(const char* name) {
    if (!name) return nullptr;
    for (const NamedEntry& e : kLayerEntries)
        if (std::strcmp(e.name, name) == 0) return e.entry;
    // Only extension entry points come from here; the window-system names Mesa does not know
    // are not made up.
    if (std::strncmp(name, "wgl", 3) == 0) return nullptr;
    if (void* exported = tracedExport(name)) return reinterpret_cast<PROC>(exported);
    return reinterpret_cast<PROC>(OSMesaGetProcAddress(name));
}
