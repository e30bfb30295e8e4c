// PbufferStorage: the OpenGL objects behind a pbuffer: its picture and depth in the share group.
#include "platform/gl/PbufferStorage.h"

#include "platform/gl/MesaEntryPoints.h"
#include "platform/gl/PixelFormatTable.h"

namespace kinemora::gl {

namespace {

// Makes, attaches, copies and deletes the texture and renderbuffer that hold a pbuffer's colour
// and depth. Creation yields both or neither, and pbufferFramebuffer builds on it, keeping one
// framebuffer object per context in the context's record. The colour format follows from the pixel
// format alone, so that creation and copying agree on it.
bool isFloat(const Pbuffer& p) {
    const PixelFormatInfo* f = pixelFormat(p.format);
    return f && f->floatComponents;
}

GLenum colourFormat(const Pbuffer& p) {
    return isFloat(p) ? GL_RGBA16F : GL_RGBA8;
}

// OpenGL may hold several error flags and glGetError clears one at a time, so this reads until
// none is left.
void drainErrors() {
    while (glGetError() != GL_NO_ERROR) {}
}

} // namespace

bool ensurePbufferStorage(Pbuffer& p) {
    if (p.colour && p.depth) return true;
    const MesaEntryPoints& m = mesa();
    if (!m.createTextures || !m.textureStorage2D || !m.createRenderbuffers || !m.namedRenderbufferStorage) return false;
    // Errors the caller left pending are not ours to report, and must not hide ours.
    drainErrors();
    GLuint colour = 0, depth = 0;
    m.createTextures(GL_TEXTURE_RECTANGLE, 1, &colour);
    m.textureStorage2D(colour, 1, colourFormat(p), p.width, p.height);
    m.createRenderbuffers(1, &depth);
    m.namedRenderbufferStorage(depth, GL_DEPTH24_STENCIL8, p.width, p.height);
    // An error flag stays set until it is read, so one check covers the four calls above. On
    // failure the new names are deleted and the record is left as it was, so a later call can try
    // again.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &colour);
        if (m.deleteRenderbuffers) m.deleteRenderbuffers(1, &depth);
        return false;
    }
    p.colour = colour;
    p.depth = depth;
    p.lost = false;
    return true;
}

// The object is remembered only after the storage and the needed entry points are there, so a
// failed attempt leaves no entry and is repeated next time.
unsigned pbufferFramebuffer(ContextRecord& context, Pbuffer& p) {
    auto it = context.framebuffers.find(&p);
    if (it != context.framebuffers.end()) return it->second;
    const MesaEntryPoints& m = mesa();
    if (!ensurePbufferStorage(p) || !m.createFramebuffers || !m.namedFramebufferTexture ||
        !m.namedFramebufferRenderbuffer)
        return 0;
    GLuint framebuffer = 0;
    m.createFramebuffers(1, &framebuffer);
    m.namedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, p.colour, 0);
    // The renderbuffer packs depth and stencil together, so one attachment serves both.
    m.namedFramebufferRenderbuffer(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.depth);
    m.namedFramebufferDrawBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
    m.namedFramebufferReadBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
    context.framebuffers[&p] = framebuffer;
    return framebuffer;
}

void deletePbufferStorage(Pbuffer& p) {
    if (p.colour) glDeleteTextures(1, &p.colour);
    if (p.depth && mesa().deleteRenderbuffers) mesa().deleteRenderbuffers(1, &p.depth);
    // Zeroed names make ensurePbufferStorage build new storage on its next call. Framebuffer
    // objects are not touched, which is why deleteGLObjects removes them first.
    p.colour = 0;
    p.depth = 0;
}

bool copyPbufferIntoBoundTexture(const Pbuffer& p) {
    const MesaEntryPoints& m = mesa();
    if (!p.colour || !m.copyImageSubData) return false;
    const bool rectangle = p.textureTarget == 0x20A2; // WGL_TEXTURE_RECTANGLE_NV
    const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D;
    GLint bound = 0;
    glGetIntegerv(rectangle ? GL_TEXTURE_BINDING_RECTANGLE : GL_TEXTURE_BINDING_2D, &bound);
    // Zero is the default texture, which has no name that the copy below could take.
    if (!bound) return false;
    drainErrors();
    GLint width = 0, height = 0, internal = 0;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    const GLenum wanted = colourFormat(p);
    // The copy does not resize or convert, so level 0 is redefined when its size or format
    // differs. Binding a 256 by 128 byte pbuffer to an empty texture allocates 256 by 128 RGBA8;
    // binding it again finds a match and only copies.
    if (width != p.width || height != p.height || static_cast<GLenum>(internal) != wanted)
        glTexImage2D(target, 0, static_cast<GLint>(wanted), p.width, p.height, 0, GL_RGBA,
                     isFloat(p) ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    m.copyImageSubData(p.colour, GL_TEXTURE_RECTANGLE, 0, 0, 0, 0, static_cast<GLuint>(bound), target, 0, 0, 0, 0,
                       p.width, p.height, 1);
    return glGetError() == GL_NO_ERROR;
}

} // namespace kinemora::gl
