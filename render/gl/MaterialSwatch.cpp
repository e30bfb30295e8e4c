// A material baked over the unit square of its texture space, for the OpenGL preview.
#include "render/gl/MaterialSwatch.h"

#include <optional>
#include <vector>

#include "render/image/ImageBuffer.h"
#include "render/gl/TextureCacheGL.h"
#include "scene/MaterialStackItem.h"
#include "shading/MaterialX.h"
#include "shading/ShadeRequest.h"
#include "shading/ShadeSample.h"

namespace {

constexpr int kReflectivityBake = 4;
// Colour and transparency (8 + 1 for the style's base), or reflectivity with colour (16 + 8).
constexpr int kColorMask = 9;
constexpr int kReflectivityMask = 24;

RGBAColor shadeSwatchPoint(const MaterialX& material, int x, int y, int width, int height, int mask, double time) {
    ShadeSample sample;
    // Swatch points lie inside the unit square, where every tiling style leaves them unchanged.
    sample.uMin = sample.uMax = sample.precomputedU = width > 1 ? static_cast<double>(x) / (width - 1) : 0.0;
    sample.vMin = sample.vMax = sample.precomputedV = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
    sample.pointSample = true;
    sample.time = time;
    RGBAColor color;
    ShadeRequest request;
    request.styleOverride = MaterialX::kAbsolute;
    request.channelMask = mask;
    material.shade(color, sample, request);
    if (color.a > 0.0f && color.a < 1.0f) color.unpremultiply();
    return color;
}

} // namespace

std::unique_ptr<ImageBuffer> renderSwatch(const MaterialStackItem& item, int width, int height, int which,
                                          double time) {
    const auto* material = dynamic_cast<const MaterialX*>(item.material());
    if (!material || width < 1 || height < 1) return nullptr;
    auto picture = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kByte);
    const int mask = which == kReflectivityBake ? kReflectivityMask : kColorMask;

    // The first pixel is shaded alone: it builds the lookup tables that shading makes on first use.
    std::vector<RGBAColor> colors(static_cast<size_t>(width) * height);
    colors[0] = shadeSwatchPoint(*material, 0, 0, width, height, mask, time);
    auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
    std::optional<TextureCacheGL::Frozen> readOnly;
    if (cache) {
        cache->prepareScene(material->scene(), time);
        readOnly.emplace(*cache);
    }
#pragma omp parallel for schedule(dynamic, 4)
    for (int y = 0; y < height; ++y)
        for (int x = y == 0 ? 1 : 0; x < width; ++x)
            colors[static_cast<size_t>(y) * width + x] = shadeSwatchPoint(*material, x, y, width, height, mask, time);
    // Written in order on this thread: the picture's transparency mark is set by the first pixel below 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture->setPixel(x, y, colors[static_cast<size_t>(y) * width + x]);
    return picture;
}
