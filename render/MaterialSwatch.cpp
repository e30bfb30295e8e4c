/*
 * Shades the stack item once per pixel over a grid of u and v values and gathers the transparency
 * flag on the way.
 */
#include "render/MaterialSwatch.h"

#include "render/ImageBuffer.h"
#include "shading/MaterialX.h"
#include "shading/ShadeSample.h"
#include "shading/StackItemShading.h"

namespace {

constexpr int kReflectivitySwatch = 4;
constexpr int kReflectivityChannels = 24;
constexpr int kColorChannels = 9;

}  // namespace

ImageBuffer* renderSwatch(const MaterialStackItem& item, int width, int height, int which)
{
    if (width < 1 || height < 1) return nullptr;
    auto* picture = new ImageBuffer(width, height, ImageBuffer::kByte);
    const int mask = which == kReflectivitySwatch ? kReflectivityChannels : kColorChannels;
    bool transparent = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            ShadeSample sample;
            // Dividing by width - 1 puts the last column exactly at 1: a width of 5 gives 0, 0.25,
            // 0.5, 0.75 and 1. A single column would divide by zero, so it takes 0.
            sample.precomputedU = width > 1 ? double(x) / (width - 1) : 0.0;
            sample.precomputedV = height > 1 ? double(y) / (height - 1) : 0.0;
            RGBAColor color;
            shadeStackItem(item, color, sample, false, MaterialX::kAbsolute, mask, false, true);
            color.unpremultiply();
            if (color.a < 1.0f) transparent = true;
            picture->setPixel(x, y, color);
        }
    picture->setHasTransparency(transparent);
    return picture;
}
