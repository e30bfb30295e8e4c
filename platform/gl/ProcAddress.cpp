// Entry points by name: the layer's own window-system functions, its framebuffer binding, and
// everything else from Mesa.
#include "platform/gl/OffscreenMesa.h"

#include <cstring>

#include "platform/gl/GLLibrary.h"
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

// The entries have different signatures, so each is stored as the generic PROC; a caller has to
// cast it back to the function's own type before calling it.
template <class F>
PROC asProc(F f) {
    return reinterpret_cast<PROC>(f);
}

// Searched before Mesa is asked, so both framebuffer names yield the layer's bindFramebuffer
// instead of Mesa's. A new wgl function must be listed here, since wglGetProcAddress answers null
// for any other name starting with "wgl".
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

} // namespace

namespace kinemora::gl {

void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer) {
    GLRegistry& registry = GLRegistry::instance();
    // Only 0 is redirected; other names reach Mesa unchanged. The lookup goes by context as well
    // as pbuffer, because each context keeps its own framebuffer object for a pbuffer. With no
    // current context, no pbuffer or no entry in the map, 0 is passed on as it is.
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
    // Checked after the table, so the layer's own names resolve even when the library is
    // unavailable, while the lookups below are not reached.
    if (!glLibraryAvailable()) return nullptr;
    if (void* exported = tracedGLExport(name)) return reinterpret_cast<PROC>(exported);
    return reinterpret_cast<PROC>(OSMesaGetProcAddress(name));
}
