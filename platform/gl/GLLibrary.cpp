// GLLibrary: Mesa's offscreen library and GLU, opened on the first OpenGL call.
#include "platform/gl/GLLibrary.h"

#include <dlfcn.h>

#include <cstring>

namespace {

constexpr const char* kMesaLibrary = "libOSMesa.so.8";
constexpr const char* kGluLibrary = "libGLU.so.1";

struct OpenedLibraries {
    void* mesa = nullptr;
    void* glu = nullptr;
};

// Mesa joins the global scope before GLU opens, so that GLU's own OpenGL calls reach Mesa and not the system's
// dispatching library GLU depends on, which draws only into its own contexts.
OpenedLibraries open() {
    OpenedLibraries opened;
    opened.mesa = dlopen(kMesaLibrary, RTLD_NOW | RTLD_GLOBAL);
    if (opened.mesa) opened.glu = dlopen(kGluLibrary, RTLD_NOW | RTLD_LOCAL);
    return opened;
}

const OpenedLibraries& libraries() {
    static const OpenedLibraries opened = open();
    return opened;
}

bool dispatchingLibrary(const char* path) {
    const char* file = std::strrchr(path, '/');
    file = file ? file + 1 : path;
    return std::strncmp(file, "libOpenGL.", 10) == 0 || std::strncmp(file, "libGL.", 6) == 0 ||
           std::strncmp(file, "libGLX", 6) == 0 || std::strncmp(file, "libGLES", 7) == 0;
}

} // namespace

namespace kinemora::gl {

bool glLibraryAvailable() {
    return libraries().mesa && libraries().glu;
}

// A symbol in the global scope is Mesa's own, unless a tracing tool loaded ahead of Mesa wraps it, and then
// the calls through it are traced too. The system's dispatching libraries export the same names, so their
// symbols are passed over.
void* tracedGLExport(const char* name) {
    void* exported = dlsym(RTLD_DEFAULT, name);
    Dl_info info;
    if (!exported || !dladdr(exported, &info) || !info.dli_fname || dispatchingLibrary(info.dli_fname)) return nullptr;
    return exported;
}

void* glLibraryEntry(const char* name) {
    if (!glLibraryAvailable()) return nullptr;
    if (void* exported = tracedGLExport(name)) return exported;
    if (void* own = dlsym(libraries().mesa, name)) return own;
    return dlsym(libraries().glu, name);
}

} // namespace kinemora::gl
