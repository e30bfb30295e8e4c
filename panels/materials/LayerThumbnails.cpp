// The Material Editor's thumbnails from the shaders' own evaluation.
#include "panels/materials/LayerThumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "shading/Shader.h"
#include "shading/ShaderBlock.h"
#include "toolkit/ovPicture.h"

namespace {

// Brings a coordinate into 0 to 1 by whole steps, so that 1 itself stays 1 (the last column shows the edge).
double wrapIntoUnit(double t) {
    if (t > 1.0) t -= std::ceil(t - 1.0);
    if (t < 0.0) t += std::ceil(-t);
    return t;
}

// The shader's colour at thumbnail pixel (i, j); outside the unit square without repeat, transparent black.
RGBAColor sampleShader(const Shader& shader, bool mode, bool repeat, int i, int j) {
    double u = static_cast<double>(i) / (ThumbnailPixels::kWidth - 1);
    double v = 1.0 - static_cast<double>(j) / (ThumbnailPixels::kHeight - 1);
    if (shader.hasTransform) {
        Vector3 placed;
        Matrix4::transformPoint(placed, shader.textureMatrix, Vector3(u, v, 0.0));
        u = placed.x;
        v = placed.y;
        if (repeat) {
            u = wrapIntoUnit(u);
            v = wrapIntoUnit(v);
        }
    }
    RGBAColor out{0.0f, 0.0f, 0.0f, 0.0f};
    if (repeat || (u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) shader.evaluate(out, mode, u, v, u, v, 0.0, true);
    return out;
}

RGBAColor rgbPixel(const ShaderBlock& layer, bool greyscale, int i, int j) {
    const Shader* shader = layer.rgbShader();
    if (shader == nullptr) return RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    RGBAColor c = sampleShader(*shader, greyscale, layer.rgbRepeat, i, j);
    if (!layer.rgbInverted) {
        c.premultiply();
    } else if (greyscale) {
        const float value = 1.0f - c.r;
        c = RGBAColor{value * value, value * value, value * value, value};
    } else {
        c = RGBAColor{1.0f - c.r, 1.0f - c.g, 1.0f - c.b, c.a};
        c.premultiply();
    }
    return c;
}

RGBAColor alphaPixel(const ShaderBlock& layer, int i, int j) {
    if (const Shader* shader = layer.alphaShader()) {
        RGBAColor c = sampleShader(*shader, true, layer.alphaRepeat, i, j);
        if (layer.alphaInverted) {
            const float value = 1.0f - c.r;
            return RGBAColor{value * value, value * value, value * value, value};
        }
        c.premultiply();
        return c;
    }
    const Shader* rgb = layer.rgbShader();
    if (rgb == nullptr) return RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    const RGBAColor c = sampleShader(*rgb, false, layer.rgbRepeat, i, j);
    float coverage = layer.useLumForAlpha ? kLumaRed * c.r + kLumaGreen * c.g + kLumaBlue * c.b : c.a;
    if (layer.alphaInverted) coverage = 1.0f - coverage;
    return RGBAColor{coverage, coverage, coverage, coverage};
}

// As the toolkit's pictures store a channel: truncated, held to 0..255.
uint8_t colorByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

} // namespace

void ThumbnailPixels::fill(const RGBAColor& color) {
    for (RGBAColor& pixel : pixels) pixel = color;
}

void renderLayerThumbnails(const ShaderBlock& layer, bool greyscale, int parts, LayerThumbnails& out) {
    for (int j = 0; j < ThumbnailPixels::kHeight; ++j)
        for (int i = 0; i < ThumbnailPixels::kWidth; ++i) {
            if (parts & kRgbThumbnail) out.rgb.at(i, j) = rgbPixel(layer, greyscale, i, j);
            if (parts & kAlphaThumbnail) out.alpha.at(i, j) = alphaPixel(layer, i, j);
            if (parts & kPreviewThumbnail) {
                const RGBAColor& color = out.rgb.at(i, j);
                out.preview.at(i, j) = RGBAColor{color.r, color.g, color.b, out.alpha.at(i, j).r};
            }
        }
}

RGBAColor checkerboardSample(int x, int y) {
    const bool grey = ((x / 4) % 2) != ((y / 4) % 2);
    const float value = grey ? 0.8f : 1.0f;
    return RGBAColor{value, value, value, 1.0f};
}

void compositeChannelThumbnail(const std::vector<ChannelThumbnailLayer>& layers, bool channelBaseColorOn,
                               const RGBAColor* background, ThumbnailPixels& out) {
    const int last = static_cast<int>(layers.size()) - 1;
    for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
        for (int x = 0; x < ThumbnailPixels::kWidth; ++x) {
            RGBAColor accumulator = background != nullptr ? *background : checkerboardSample(x, y);
            for (int i = last; i >= 0; --i) {
                const ChannelThumbnailLayer& layer = layers[static_cast<size_t>(i)];
                if (!layer.active) continue;
                RGBAColor pixel = layer.preview != nullptr ? layer.preview->at(x, y) : RGBAColor{0, 0, 0, 0};
                if (layer.amount < 1.0) pixel.a *= static_cast<float>(layer.amount);
                if (i == last && !channelBaseColorOn)
                    accumulator = pixel;
                else
                    pixel.compositeOnto(layer.blendMode, accumulator);
            }
            accumulator.premultiply();
            out.at(x, y) = accumulator;
        }
}

void copyIntoPicture(const ThumbnailPixels& pixels, bool multiplyByAlpha, ovPicture& picture) {
    // A row at a time: the picture's own pixel calls cost more than the pixels themselves.
    const int bytesPerPixel = picture.bitsPerPixel() / 8;
    if (bytesPerPixel < 3) return;
    const int w = std::min(ThumbnailPixels::kWidth, picture.width());
    const int h = std::min(ThumbnailPixels::kHeight, picture.height());
    for (int y = 0; y < h; ++y) {
        uint8_t* out = picture.pixelAddress(0, y);
        if (out == nullptr) continue;
        for (int x = 0; x < w; ++x, out += bytesPerPixel) {
            const RGBAColor& c = pixels.at(x, y);
            // The picture keeps no coverage: the colour is already premultiplied, or the preview's is here.
            const float k = multiplyByAlpha ? c.a : 1.0f;
            out[0] = colorByte(c.b * k);
            out[1] = colorByte(c.g * k);
            out[2] = colorByte(c.r * k);
        }
    }
}
