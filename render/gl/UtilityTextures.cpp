// The textures the drawing routines share through the share group.
#include "render/gl/UtilityTextures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/gl/GLCapabilities.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/image/ImageBuffer.h"

namespace {

constexpr int kOfflineBannerResource = 1198;
constexpr int kLabelFontResource = 20626;
// The dark squares lie this far below the light ones in each channel, about 0.157: a 0.5 grey
// alternates with 0.343.
constexpr float kCheckerStep = 40.0f / 255.0f;

struct CachedTexture {
    GLuint name = 0;
    int width = 0;
    int height = 0;
};

struct CheckerKey {
    int width = 8;
    int height = 8;
    RGBAColor color{1.0f, 1.0f, 1.0f, 1.0f};
};

CachedTexture checker;
CheckerKey checkerKey;
CachedTexture banner;
CachedTexture labelFont;
int glyphWidths[256] = {};

// The tolerance is finer than one 8-bit step (about 0.0039), so a colour changed by a single step
// still gets a new checker.
bool sameColor(const RGBAColor& a, const RGBAColor& b) {
    return std::fabs(a.r - b.r) <= 0.001f && std::fabs(a.g - b.g) <= 0.001f && std::fabs(a.b - b.b) <= 0.001f &&
           std::fabs(a.a - b.a) <= 0.001f;
}

// Binds a new name and builds the picture's mipmaps into it.
GLuint uploadNearest(const ImageBuffer& picture, GLuint name) {
    // Pixel and filter settings act on the bound texture and the current context, so the name is
    // bound first. The result is 0 when the upload fails, and the caller still holds the name to
    // delete.
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    return uploadImageTexture(name, &picture) == 0 ? name : 0;
}

// Visits every pixel with the red of the resource picture, which the loaded picture holds as
// its alpha.
void visitRed(const ImageBuffer& picture, void (*visit)(int x, int y, float red)) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            RGBAColor color;
            picture.getPixel(x, y, color);
            visit(x, y, color.a);
        }
}

void noteGlyphWidth(int x, int y, float red) {
    // The picture is a grid of 16 by 16 pixel cells, sixteen to a row, in code order: pixel (37,
    // 70) falls in row 4, column 2, which is code 66, at offset 5 in its cell.
    const int code = (y / 16) * 16 + x / 16;
    if (code >= 256) return;
    // The space has a fixed width, whatever its cell holds.
    if (code == 32)
        glyphWidths[code] = 4;
    else if (red > 64.0f / 255.0f)
        glyphWidths[code] = std::max(glyphWidths[code], x % 16);
}

GLuint makeFromResource(CachedTexture& cache, int id, void (*visit)(int, int, float)) {
    // The picture is read and visited only when there is no name yet; later calls just bind it.
    // After a failure the name is still 0, so the next call tries again.
    if (cache.name) {
        glBindTexture(GL_TEXTURE_2D, cache.name);
        return cache.name;
    }
    // White, with the picture's red as alpha.
    std::unique_ptr<ImageBuffer> picture = ImageBuffer::fromResource(id, true);
    if (!picture || picture->width() < 1 || picture->height() < 1) return 0;
    if (visit) visitRed(*picture, visit);
    cache.width = picture->width();
    cache.height = picture->height();
    glEnable(GL_TEXTURE_2D);
    GLuint name = 0;
    genTextures(1, &name);
    cache.name = uploadNearest(*picture, name);
    if (!cache.name) deleteTextures(1, &name);
    return cache.name;
}

void deleteInFirstSharedContext(CachedTexture& cache) {
    if (!cache.name) return;
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    const GLSharedState& s = glSharedState();
    // A texture name means something only within its share group, so the first shared context is
    // made current for the deletion, then the caller's context is put back. With no context
    // current the GL call is skipped, but the entry is cleared all the same.
    if (s.firstShared) wglMakeCurrent(s.firstSharedDC, s.firstShared);
    if (wglGetCurrentContext()) deleteTextures(1, &cache.name);
    wglMakeCurrent(notedDC, noted);
    cache = CachedTexture{};
}

} // namespace

GLuint checkerTexture(int width, int height, const RGBAColor& color) {
    if (checker.name && width == checkerKey.width && height == checkerKey.height &&
        sameColor(color, checkerKey.color)) {
        glBindTexture(GL_TEXTURE_2D, checker.name);
        return checker.name;
    }
    if (checker.name) deleteTextures(1, &checker.name);
    if (width < 1 || height < 1) return 0;
    genTextures(1, &checker.name);
    checkerKey = CheckerKey{width, height, color};

    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    RGBAColor light{color.r, color.g, color.b, 1.0f};
    RGBAColor dark{std::max(color.r - kCheckerStep, 0.0f), std::max(color.g - kCheckerStep, 0.0f),
                   std::max(color.b - kCheckerStep, 0.0f), 1.0f};
    // Subtracting from a near-black colour would clamp to black and leave little contrast, so the
    // light squares are raised to the step instead.
    if (luminance < 0.15f) {
        light = RGBAColor{kCheckerStep, kCheckerStep, kCheckerStep, 1.0f};
        dark = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    }
    ImageBuffer picture(width, height, ImageBuffer::kFloat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, ((x / 8 + y / 8) % 2) ? dark : light);
    // Squares are 8 pixels wide, starting light at (0, 0): (8, 0) is dark, (8, 8) light again.
    glBindTexture(GL_TEXTURE_2D, checker.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadImageTexture(checker.name, &picture);
    return checker.name;
}

GLuint offlineBannerTexture() {
    return makeFromResource(banner, kOfflineBannerResource, nullptr);
}

GLuint labelFontTexture() {
    return makeFromResource(labelFont, kLabelFontResource, &noteGlyphWidth);
}

// 0 until the banner texture has been made, and again after a release.
int offlineBannerWidth() {
    return banner.width;
}
int offlineBannerHeight() {
    return banner.height;
}
// The widths are filled in while the label font texture is made, so they are all 0 before the
// first labelFontTexture call.
int* labelGlyphWidths() {
    return glyphWidths;
}

// Drops the name without deleting it in GL, so the next request builds a new texture. The glyph
// widths stay.
void forgetLabelFontTexture() {
    labelFont = CachedTexture{};
}

void releaseSharedGLTextures() {
    deleteInFirstSharedContext(checker);
    checkerKey = CheckerKey{};
    deleteInFirstSharedContext(banner);
    deleteInFirstSharedContext(labelFont);
}
