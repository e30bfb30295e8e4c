// Mesa's offscreen library and GLU, opened the first time an OpenGL function is asked for, so that a program
// that draws only with the software renderer never maps them (with Mesa comes its compiler, tens of megabytes
// made resident by its start-up alone).
#pragma once

namespace kinemora::gl {

// Whether the libraries could be opened; opens them on the first call.
bool glLibraryAvailable();

// The symbol of that name in the global scope, unless it is the system's dispatching library's.
void* tracedGLExport(const char* name);

// The entry point of that name: a tracing tool's wrapper loaded ahead of Mesa when there is one, else Mesa's or
// GLU's own; null when the libraries could not be opened or neither knows the name.
void* glLibraryEntry(const char* name);

} // namespace kinemora::gl

// An OpenGL, GLU or OSMesa function called by its own name, found once per call site. The name's declaration
// gives the type; decltype does not make the linker look for the symbol.
#define KINEMORA_GL_ENTRY(name)                                                                                        \
    ([]() noexcept {                                                                                                   \
        static const auto entry = reinterpret_cast<decltype(&::name)>(::kinemora::gl::glLibraryEntry(#name));          \
        return entry;                                                                                                  \
    }())
