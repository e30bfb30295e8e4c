// The texture helpers every OpenGL user of the system goes through.
#include "render/gl/GLTextureUtilities.h"

#include <initializer_list>
#include <vector>

#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"

namespace {

GLenum takeGLError() {
    const GLenum first = glGetError();
    // Later flags of the same step are part of the same failure.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {}
    return first;
}

// The pixels of a tiled image, as rows of floats r, g, b, a.
std::vector<float> tiledPixels(const ImageBuffer& image) {
    const int width = image.width();
    const int height = image.height();
    std::vector<float> pixels(static_cast<size_t>(width) * height * 4);
    std::vector<RGBAColor> row(static_cast<size_t>(width));
    PixelStore* store = image.store();
    for (int y = 0; y < height; ++y) {
        if (image.format() == ImageBuffer::kFloat)
            store->readRowFloat(y, row.data());
        else
            store->readRow8(y, row.data());
        float* out = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            out[4 * x] = row[x].r;
            out[4 * x + 1] = row[x].g;
            out[4 * x + 2] = row[x].b;
            out[4 * x + 3] = row[x].a;
        }
    }
    return pixels;
}

} // namespace

int buildMipmaps2D(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   const void* pixels) {
    // An error an earlier step left must not be taken for this build's.
    takeGLError();
    const GLint built = gluBuild2DMipmaps(target, internalFormat, width, height, format, type, pixels);
    const GLenum error = takeGLError();
    if (built != 0) return built;
    return static_cast<int>(error);
}

void genTextures(GLsizei count, GLuint* names) {
    glGenTextures(count, names);
}

void deleteTextures(GLsizei count, GLuint* names) {
    if (count <= 0 || !names) return;
    glDeleteTextures(count, names);
    for (GLsizei i = 0; i < count; ++i) names[i] = 0;
}

void disableTextureTargets() {
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
}

void enableTextureTarget(int kind) {
    GLenum enabled = 0;
    switch (kind) {
    case 0: enabled = GL_TEXTURE_RECTANGLE; break;
    case 1: enabled = GL_TEXTURE_1D; break;
    case 2: enabled = GL_TEXTURE_2D; break;
    default: return;
    }
    // Switching the wanted target off and on again would make the driver derive its texturing state anew at the
    // next draw although nothing changed: only the other targets go off.
    for (const GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_RECTANGLE})
        if (target != enabled) glDisable(target);
    glEnable(enabled);
}

void setTextureFilters(GLenum target, bool smooth) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

void setTexture2DSampling(bool smooth, GLint wrap) {
    setTextureFilters(GL_TEXTURE_2D, smooth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

int uploadImageTexture(GLuint name, const ImageBuffer* image) {
    if (!image) return -1;
    glBindTexture(GL_TEXTURE_2D, name);
    const int format = image->format();
    if ((format != ImageBuffer::kFloat && format != ImageBuffer::kByte) || !image->store()) return 0;
    const GLenum type = format == ImageBuffer::kFloat ? GL_FLOAT : GL_UNSIGNED_BYTE;
    if (const void* pixels = image->pixelData())
        return buildMipmaps2D(GL_TEXTURE_2D, GL_RGBA, image->width(), image->height(), GL_RGBA, type, pixels) ? -1 : 0;
    const std::vector<float> pixels = tiledPixels(*image);
    return buildMipmaps2D(GL_TEXTURE_2D, GL_RGBA, image->width(), image->height(), GL_RGBA, GL_FLOAT, pixels.data())
               ? -1
               : 0;
}
