// Extension look-ups in the current context and in the window-system extension string.
#include <cstring>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/GLEntryPoints.h"

namespace {

// Finds extensions by matching whole words in space-separated lists, and tests framebuffer objects
// by trial when the list does not name them. The trial uses the table from glEntryPoints(), so the
// entry points must be fetched first and a context must be current. OpenGL keeps an error until it
// is read, which is why the errors are cleared before and after the trial.
void clearGLErrors() {
    // A bounded loop: a lost context can keep answering an error.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {}
}

} // namespace

bool hasGLExtension(const char* name) {
    return hasExtensionWord(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

bool hasExtensionWord(const char* extensions, const char* name) {
    if (!extensions || !name) return false;
    const size_t length = std::strlen(name);
    for (const char* word = extensions; *word;) {
        const char* end = std::strchr(word, ' ');
        const size_t wordLength = end ? static_cast<size_t>(end - word) : std::strlen(word);
        // Length and text must both match: GL_EXT_framebuffer is not found in a list that holds
        // only GL_EXT_framebuffer_blit.
        if (wordLength == length && std::strncmp(word, name, length) == 0) return true;
        if (!end) break;
        word = end + 1;
    }
    return false;
}

bool hasWGLExtension(const char* extensions, const char* name) {
    if (!extensions || !name || !*name) return false;
    const size_t length = std::strlen(name);
    // Searching on from found + 1 passes over a hit inside a longer name and still reaches the
    // whole word later.
    for (const char* found = std::strstr(extensions, name); found; found = std::strstr(found + 1, name)) {
        const char after = found[length];
        const bool wordStart = found == extensions || found[-1] == ' ';
        if (wordStart && (after == ' ' || after == '\0')) return true;
    }
    return false;
}

bool checkFramebufferSupport() {
    // Stored ahead of the returns below, so the flag is set whatever the framebuffer answer is.
    glSharedState().blitSupported = hasGLExtension("GL_EXT_framebuffer_blit");
    if (hasGLExtension("GL_EXT_framebuffer_object")) return true;
    const GLEntryPoints& e = glEntryPoints();
    if (!e.glGenFramebuffersEXT || !e.glDeleteFramebuffersEXT) return false;
    // An error an earlier step left pending must not count against framebuffer objects.
    clearGLErrors();
    GLuint name = 0;
    e.glGenFramebuffersEXT(1, &name);
    const bool works = glGetError() == GL_NO_ERROR;
    e.glDeleteFramebuffersEXT(1, &name);
    clearGLErrors();
    return works;
}
