// The textures the OpenGL preview draws an applied material with.
#include "render/gl/MaterialTexturesGL.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/MaterialSwatch.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/TextureGL.h"
#include "scene/MaterialStackItem.h"
#include "shading/MaterialX.h"
#include "shading/ShadingUtilities.h"

namespace {

// Keeps an applied material's baked textures in step with the scene time. prepareMaterialTextures
// handles the shader texture first and the reflection texture second: keepTexture either leaves
// the present one or detaches it and drops it from the cache, and a missing one is then baked by
// renderSwatch or, for Cartoon, filled from a colour ramp. Sizes come from the item and pass
// through the limit functions before a bake. New textures enter the installed cache with the
// material as owner.
constexpr int kRampSize = 64;
// Also handed to renderSwatch as its channel choice: 4 bakes reflectivity, and -1, like other
// values, bakes colour and transparency.
constexpr int kColorTextureSize = -1;
constexpr int kReflectivityTextureSize = 4;
constexpr double kFrameTolerance = 0.001;

int clampSide(int side) {
    return std::clamp(side, 8, 2048);
}

TextureCacheGL* installedCache() {
    return dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
}

// Gives 0 x 0 when the item has no material. The limit functions treat that size differently: the
// shader one raises it to 8 x 8, the reflection one refuses it.
void itemTextureSize(const MaterialStackItem& item, int which, int& width, int& height) {
    width = height = 0;
    if (auto* material = item.material()) material->maxTextureSize(width, height, which);
}

// A new cache entry owned by the material.
TextureGL* addOwnedTexture(TextureCacheGL& cache, MaterialX& material, std::unique_ptr<ImageBuffer> picture,
                           double time) {
    auto* texture = new TextureGL(std::move(picture), false, true, time);
    texture->setOwner(&material);
    cache.add(texture);
    return texture;
}

TextureGL* makeCartoonRamp(TextureCacheGL& cache, MaterialX& material, double time) {
    float ramp[kRampSize * 3];
    cartoonRamp(material.baseColor(), kRampSize, ramp);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_1D, &previous);
    GLuint name = 0;
    genTextures(1, &name);
    glBindTexture(GL_TEXTURE_1D, name);
    // No mipmaps are uploaded and OpenGL's default minifying filter needs them, so without this
    // the ramp would be incomplete. Nearest sampling also keeps neighbouring texels from mixing.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage1D(GL_TEXTURE_1D, 0, 3, kRampSize, 0, GL_RGB, GL_FLOAT, ramp);
    glBindTexture(GL_TEXTURE_1D, static_cast<GLuint>(previous));
    // With no picture, the GL name set below is what stops isMaterialTextureStale from calling the
    // ramp empty.
    TextureGL* texture = addOwnedTexture(cache, material, nullptr, time);
    texture->setGLTexture(name, kRampSize, 1);
    return texture;
}

// Drops a texture that must be made again; true when the material keeps a usable one.
template <typename Detach>
bool keepTexture(TextureCacheGL& cache, const MaterialX& material, MapTexture* texture, bool marked, double now,
                 Detach detach) {
    if (!texture) return false;
    if (!marked && !isMaterialTextureStale(material, texture, now)) return true;
    // The material lets go first, so that it is not left pointing at an entry the cache has
    // dropped.
    detach();
    cache.remove(texture);
    return false;
}

} // namespace

void limitShaderTextureSize(const MaterialX& material, int& width, int& height) {
    if (material.shaderTextureWidth < 1) {
        width = std::clamp(width, 8, 512);
        height = std::clamp(height, 8, 512);
    } else {
        // A limit of 256 x 4 with an item of 1024 x 1024 gives 256 x 8: the smaller value is
        // taken, then raised to 8.
        width = clampSide(std::min(material.shaderTextureWidth, width));
        height = clampSide(std::min(material.shaderTextureHeight, height));
    }
}

bool limitReflectionTextureSize(const MaterialX& material, int& width, int& height) {
    if (width == 0) return false;
    if (height != 0 && material.shaderTextureWidth > 0) {
        width = clampSide(std::min(material.shaderTextureWidth, width));
        height = clampSide(std::min(material.shaderTextureHeight, height));
    }
    if (width == 0 || height == 0) return false;
    // Without a limit of its own the material is held to 2048 here, not 512: 3000 x 100 becomes
    // 2048 x 100.
    width = clampSide(width);
    height = clampSide(height);
    return true;
}

bool isMaterialTextureStale(const MaterialX& material, MapTexture* texture, double now) {
    auto* entry = dynamic_cast<TextureGL*>(texture);
    // A texture that has neither a picture nor a GL name shows nothing. The cartoon ramp lives in
    // its GL name alone and stays.
    if (!texture->hasPicture() && (!entry || entry->glName() == 0)) return true;
    const bool animated = texture->duration() > 0.0 || material.maxMovieDuration() > 0.0;
    // Going backwards counts too: a movie texture made at frame 12 is kept at 12.0005 and remade
    // at 11 or 13.
    return animated && std::fabs(texture->frameTime() - now) > kFrameTolerance;
}

void prepareMaterialTextures(const MaterialStackItem& item) {
    auto* material = dynamic_cast<MaterialX*>(item.material());
    TextureCacheGL* cache = installedCache();
    if (!material || !cache) return;
    const double now = cache->currentTime();
    const int style = material->materialStyle();

    if (!keepTexture(*cache, *material, material->shaderTexture(), material->shaderTextureStale, now,
                     [&] { material->setShaderTexture(nullptr); })) {
        // For a style in neither branch, a dropped texture is not replaced.
        if (style == MaterialX::kStandard || style == MaterialX::kAbsolute || style == MaterialX::kFresnel) {
            int width = 0, height = 0;
            itemTextureSize(item, kColorTextureSize, width, height);
            limitShaderTextureSize(*material, width, height);
            if (auto picture = renderSwatch(item, width, height, kColorTextureSize, now))
                material->setShaderTexture(addOwnedTexture(*cache, *material, std::move(picture), now));
        } else if (style == MaterialX::kCartoon) {
            material->setShaderTexture(makeCartoonRamp(*cache, *material, now));
        }
    }

    if (keepTexture(*cache, *material, material->reflectionTexture(), material->reflectionTextureStale, now,
                    [&] { material->setReflectionTexture(nullptr); }))
        return;
    material->setReflectionTexture(nullptr);
    if (style != MaterialX::kStandard && style != MaterialX::kCartoon && style != MaterialX::kFresnel) return;
    int width = 0, height = 0;
    itemTextureSize(item, kReflectivityTextureSize, width, height);
    if (!limitReflectionTextureSize(*material, width, height)) return;
    if (auto picture = renderSwatch(item, width, height, kReflectivityTextureSize, now))
        material->setReflectionTexture(addOwnedTexture(*cache, *material, std::move(picture), now));
}
