// One of the numbered layer pictures a host application hands to the effect plug-in.
#include "shading/ShaderLayerMap.h"

#include <cstdio>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"

namespace {

int readIndex(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    // A number outside the layers keeps the shader as it was; the read goes on.
    if (!static_cast<ShaderLayerMap*>(object)->setLayerIndex(value))
        setLastErrorText("Scene error: layer map index %d is not a layer, at byte %d.", value, io->bytePosition());
    return 0;
}

void fillLayerMapKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "index", readIndex);
}

// The texture is looked up at each use and not kept in the shader. The result is null when no
// cache is installed, so callers must check it.
MapTexture* layerTexture(int index) {
    MapTextureCache* cache = MapTextureCache::installed();
    return cache ? cache->externalTexture(index, true) : nullptr;
}

} // namespace

ShaderLayerMap::ShaderLayerMap() {
    shaderKind = kLayerMap;
}

NameTable* ShaderLayerMap::keywordTable() {
    static KeywordTable keywords(fillLayerMapKeywords, 61);
    return keywords.table();
}

int ShaderLayerMap::writeBody(CommandIO* io) {
    Shader::writeBody(io);
    io->writeFormattedLine("index %d\n", index_);
    return 0;
}

// Keeps the index, the kind and both names in step. Index 3, if it is a layer, gives kind
// kLayerMap + 3, "Layer Map 3" and "Layer 3". A refused index returns before anything is changed.
bool ShaderLayerMap::setLayerIndex(int index) {
    if (!isLayerIndex(index)) return false;
    // A shader that shows no layer yet writes "index -1"; it reads back as it was made.
    if (index == kNoLayer) {
        reset();
        return true;
    }
    index_ = index;
    shaderKind = kLayerMap + index;
    std::snprintf(displayName_, sizeof displayName_, "Layer Map %d", index);
    std::snprintf(shortName_, sizeof shortName_, "Layer %d", index);
    return true;
}

void ShaderLayerMap::reset() {
    shaderKind = kLayerMap;
    std::snprintf(displayName_, sizeof displayName_, "Layer Map");
    std::snprintf(shortName_, sizeof shortName_, "Layer Map");
    index_ = -1;
}

// The names are copied with the index because they are derived from it. Another type of shader
// passes on its base settings only.
void ShaderLayerMap::copyFrom(const Shader& other) {
    Shader::copyFrom(other);
    if (const auto* source = dynamic_cast<const ShaderLayerMap*>(&other)) {
        std::memcpy(displayName_, source->displayName_, sizeof displayName_);
        std::memcpy(shortName_, source->shortName_, sizeof shortName_);
        index_ = source->index_;
    }
}

// The names need no comparison, as setLayerIndex() and reset() write them to match the index.
bool ShaderLayerMap::sameSettings(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderLayerMap*>(&other);
    return o && equalsBase(other) && index_ == o->index_;
}

Shader* ShaderLayerMap::clone() const {
    auto* copy = new ShaderLayerMap();
    copy->copyFrom(*this);
    return copy;
}

// The picture's own size is preferred, then that of the averaging table; with neither, the size is
// 0 by 0.
void ShaderLayerMap::textureSize(int& width, int& height) const {
    MapTexture* texture = layerTexture(index_);
    if (texture && texture->pictureSize(width, height)) return;
    if (texture && texture->tableSize(width, height)) return;
    width = height = 0;
}

RGBAColor& ShaderLayerMap::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                                    double time, bool pointSample) const {
    (void)time;
    out = RGBAColor{};
    MapTexture* texture = layerTexture(index_);
    if (texture == nullptr) return out;
    int w = 0, h = 0;
    // A point sample needs the picture itself. Without one it falls through to the table and is
    // averaged over the box like any other sample.
    if (pointSample && texture->hasPicture() && texture->pictureSize(w, h)) {
        // Scaling by w - 1 keeps u = 1 on the last pixel: with a width of 101, u = 0.5 gives
        // column 50 and u = 1 gives column 100. The cast drops fractions.
        if (!texture->pixelAt(static_cast<int>((w - 1) * uMin), static_cast<int>((h - 1) * vMin), out))
            out = RGBAColor{};
        if (greyscale) {
            const float l = shadingLuminance(out.r, out.g, out.b);
            out = RGBAColor{l, l, l, 1.0f};
            return out;
        }
    } else {
        if (!texture->tableSize(w, h)) return out;
        // The box is scaled to the table's size, not the picture's: with a table 257 wide, u from
        // 0.25 to 0.5 covers 64 to 128.
        const double x = w - 1, y = h - 1;
        if (!texture->averageOver(x * uMin, y * vMin, x * uMax, y * vMax, out)) return out;
        if (greyscale) {
            float v = 1.0f;
            // The averaged path takes its grey from channel 4, while the point path above computes
            // luminance from the three colours.
            texture->channelValue(out, 4, v);
            out = RGBAColor{v, v, v, 1.0f};
            return out;
        }
    }
    // Both colour paths arrive here, so point samples are divided as well: red 0.3 at alpha 0.6
    // becomes 0.5. Grey results have returned earlier with alpha 1.
    if (out.a > 0.0f && out.a < 1.0f) out.r /= out.a, out.g /= out.a, out.b /= out.a;
    return out;
}
