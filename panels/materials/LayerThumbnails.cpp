// The Material Editor's thumbnails from the shaders' own evaluation.
#include "panels/materials/LayerThumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

#include "foundation/BlendMode.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "shading/Shader.h"
#include "shading/ShaderBlock.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFrame.h"

namespace {

// Brings a coordinate into 0 to 1 by whole steps, so that 1 itself stays 1 (the last column shows the edge).
double wrapIntoUnit(double t) {
    if (t > 1.0) t -= std::ceil(t - 1.0);
    if (t < 0.0) t += std::ceil(-t);
    return t;
}

// The texture coordinates of the thumbnails' columns and rows, worked out once rather than at every pixel.
struct SamplePositions {
    double u[ThumbnailPixels::kWidth] = {};
    double v[ThumbnailPixels::kHeight] = {};
};

constexpr SamplePositions makeSamplePositions() {
    SamplePositions positions;
    for (int i = 0; i < ThumbnailPixels::kWidth; ++i)
        positions.u[i] = static_cast<double>(i) / (ThumbnailPixels::kWidth - 1);
    for (int j = 0; j < ThumbnailPixels::kHeight; ++j)
        positions.v[j] = 1.0 - static_cast<double>(j) / (ThumbnailPixels::kHeight - 1);
    return positions;
}

constexpr SamplePositions kSamplePositions = makeSamplePositions();

// Where a pass writes its pixels, a row at a time: begin gives the row's 36 pixels to write, end takes them once
// written.
struct IntoPixels {
    ThumbnailPixels& out;
    RGBAColor* begin(int j) { return &out.at(0, j); }
    void end(int) {}
};

template <bool kMultiplyByAlpha>
void copyRowIntoPicture(const RGBAColor* c, int width, int bytesPerPixel, uint8_t* out);

// Straight into the bytes of the picture shown: each row is written into one small row kept in the first cache and
// converted from there, so that the pass keeps no float picture of its own.
struct IntoShownPicture {
    ovPicture& picture;
    RGBAColor row[ThumbnailPixels::kWidth];
    RGBAColor* begin(int) { return row; }
    void end(int j) {
        uint8_t* out = picture.pixelAddress(0, j);
        if (out != nullptr) copyRowIntoPicture<false>(row, ThumbnailPixels::kWidth, picture.bitsPerPixel() / 8, out);
    }
};

// Evaluates the shader at every thumbnail pixel straight into the rows of out and finishes each pixel there
// (premultiplying, inverting) while it is at hand; outside the unit square without repeat, transparent black,
// finished alike. The shader writes into the row itself: a colour handed back by value and read again at once
// stalls on its own stores, which cost more than the evaluation.
template <class Rows, class Finish>
void sampleShader(const Shader& shader, bool mode, bool repeat, Rows& out, Finish finish) {
    for (int j = 0; j < ThumbnailPixels::kHeight; ++j) {
        RGBAColor* pixel = out.begin(j);
        if (!shader.hasTransform) {
            // The grid itself lies in the unit square.
            for (int i = 0; i < ThumbnailPixels::kWidth; ++i, ++pixel) {
                const double u = kSamplePositions.u[i], v = kSamplePositions.v[j];
                *pixel = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
                shader.evaluate(*pixel, mode, u, v, u, v, 0.0, true);
                finish(*pixel);
            }
        } else {
            for (int i = 0; i < ThumbnailPixels::kWidth; ++i, ++pixel) {
                Vector3 placed;
                Matrix4::transformPoint(placed, shader.textureMatrix,
                                        Vector3(kSamplePositions.u[i], kSamplePositions.v[j], 0.0));
                double u = placed.x, v = placed.y;
                if (repeat) {
                    u = wrapIntoUnit(u);
                    v = wrapIntoUnit(v);
                }
                *pixel = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
                if (repeat || (u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0))
                    shader.evaluate(*pixel, mode, u, v, u, v, 0.0, true);
                finish(*pixel);
            }
        }
        out.end(j);
    }
}

// The finishing steps as objects of their own kinds rather than functions passed by address, so that each
// sampling loop is made for its step and calls it directly.
// An inverted grey: the value's complement, premultiplied by itself as coverage.
constexpr auto invertGrey = [](RGBAColor& c) {
    const float value = 1.0f - c.r;
    c.r = c.g = c.b = value * value;
    c.a = value;
};

constexpr auto premultiplied = [](RGBAColor& c) { c.premultiply(); };

// What a picture's pass also writes into the preview, the pixel it has just finished: the colour from the RGB pass,
// the grey as coverage from the Alpha pass. Writing it while the pixel is at hand spares a third pass over both
// pictures, which on a material of thirty layers are more than the cache holds.
struct NoPreview {
    void operator()(const RGBAColor&) {}
};
struct PreviewColour {
    RGBAColor* shown;
    void operator()(const RGBAColor& c) {
        shown->r = c.r;
        shown->g = c.g;
        shown->b = c.b;
        ++shown;
    }
};
struct PreviewCoverage {
    RGBAColor* shown;
    void operator()(const RGBAColor& c) {
        shown->a = c.r;
        ++shown;
    }
};

template <class Rows, class Finish, class Preview>
void sampleShaderInto(const Shader& shader, bool mode, bool repeat, Rows& out, Finish finish, Preview preview) {
    sampleShader(shader, mode, repeat, out, [&finish, &preview](RGBAColor& c) {
        finish(c);
        preview(c);
    });
}

template <class Rows, class Preview>
void fillInto(Rows& out, const RGBAColor& colour, Preview preview) {
    for (int j = 0; j < ThumbnailPixels::kHeight; ++j) {
        RGBAColor* row = out.begin(j);
        for (int i = 0; i < ThumbnailPixels::kWidth; ++i) {
            row[i] = colour;
            preview(colour);
        }
        out.end(j);
    }
}

template <class Rows, class Preview>
void renderRgbPicture(const ShaderBlock& layer, bool greyscale, Rows& out, Preview preview) {
    const Shader* shader = layer.rgbShader();
    if (shader == nullptr) {
        fillInto(out, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f}, preview);
        return;
    }
    if (!layer.rgbInverted) {
        sampleShaderInto(*shader, greyscale, layer.rgbRepeat, out, premultiplied, preview);
    } else if (greyscale) {
        sampleShaderInto(*shader, greyscale, layer.rgbRepeat, out, invertGrey, preview);
    } else {
        sampleShaderInto(
            *shader, greyscale, layer.rgbRepeat, out,
            [](RGBAColor& c) {
                c.r = 1.0f - c.r;
                c.g = 1.0f - c.g;
                c.b = 1.0f - c.b;
                c.premultiply();
            },
            preview);
    }
}

template <class Rows, class Preview>
void renderAlphaPicture(const ShaderBlock& layer, Rows& out, Preview preview) {
    if (const Shader* shader = layer.alphaShader()) {
        if (layer.alphaInverted)
            sampleShaderInto(*shader, true, layer.alphaRepeat, out, invertGrey, preview);
        else
            sampleShaderInto(*shader, true, layer.alphaRepeat, out, premultiplied, preview);
        return;
    }
    const Shader* rgb = layer.rgbShader();
    if (rgb == nullptr) {
        fillInto(out, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f}, preview);
        return;
    }
    // Without an Alpha shader the coverage comes from the RGB shader's own colour.
    sampleShaderInto(
        *rgb, false, layer.rgbRepeat, out,
        [&layer](RGBAColor& c) {
            float coverage = layer.useLumForAlpha ? kLumaRed * c.r + kLumaGreen * c.g + kLumaBlue * c.b : c.a;
            if (layer.alphaInverted) coverage = 1.0f - coverage;
            c.r = c.g = c.b = c.a = coverage;
        },
        preview);
}

// The bytes b, g, r (and a fourth, to be overwritten) of a pixel's channels times k as the toolkit's pictures store
// them: truncated, held to 0..255, not a number giving 0. Every thumbnail shown passes here, so on x86 all four
// channels go at once.
uint32_t pixelBytes(const RGBAColor& c, float k) {
#if defined(__SSE2__)
    __m128 lanes = _mm_loadu_ps(&c.r);
    lanes = _mm_shuffle_ps(lanes, lanes, _MM_SHUFFLE(3, 0, 1, 2));
    // (c x k) x 255, in that order, as the scalar form rounds; max and min give their second operand for NaN.
    lanes = _mm_mul_ps(_mm_mul_ps(lanes, _mm_set1_ps(k)), _mm_set1_ps(255.0f));
    lanes = _mm_min_ps(_mm_max_ps(lanes, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    __m128i bytes = _mm_cvttps_epi32(lanes);
    bytes = _mm_packs_epi32(bytes, bytes);
    bytes = _mm_packus_epi16(bytes, bytes);
    // In memory order b, g, r, and the fourth.
    return static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
#else
    const auto toByte = [](float value) -> uint8_t {
        const float scaled = value * 255.0f;
        if (!(scaled > 0.0f)) return 0;
        return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
    };
    const uint8_t ordered[4] = {toByte(c.b * k), toByte(c.g * k), toByte(c.r * k), 0};
    uint32_t word;
    std::memcpy(&word, ordered, sizeof word);
    return word;
#endif
}

// The preview: the RGB picture's colour with the Alpha picture's grey as coverage.
void combinePreview(const ThumbnailPixels& rgb, const ThumbnailPixels& alpha, ThumbnailPixels& preview) {
    const RGBAColor* colour = rgb.pixels.data();
    const RGBAColor* cover = alpha.pixels.data();
    RGBAColor* shown = preview.pixels.data();
    const size_t count = preview.pixels.size();
#if defined(__SSE2__)
    // A whole pixel at once: the colour's three lanes and the grey in the fourth.
    const __m128 colourLanes = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    for (size_t k = 0; k < count; ++k) {
        const __m128 grey = _mm_set1_ps(cover[k].r);
        _mm_storeu_ps(&shown[k].r,
                      _mm_or_ps(_mm_and_ps(colourLanes, _mm_loadu_ps(&colour[k].r)), _mm_andnot_ps(colourLanes, grey)));
    }
#else
    for (size_t k = 0; k < count; ++k) {
        shown[k].r = colour[k].r;
        shown[k].g = colour[k].g;
        shown[k].b = colour[k].b;
        shown[k].a = cover[k].r;
    }
#endif
}

} // namespace

void ThumbnailPixels::fill(const RGBAColor& color) {
    for (RGBAColor& pixel : pixels) pixel = color;
}

void renderLayerThumbnails(const ShaderBlock& layer, bool greyscale, int parts, LayerThumbnails& out) {
    IntoPixels rgb{out.rgb}, alpha{out.alpha};
    if ((parts & kAllThumbnails) == kAllThumbnails) {
        // The preview is written by the two pictures' own passes.
        renderRgbPicture(layer, greyscale, rgb, PreviewColour{out.preview.pixels.data()});
        renderAlphaPicture(layer, alpha, PreviewCoverage{out.preview.pixels.data()});
        return;
    }
    if (parts & kRgbThumbnail) renderRgbPicture(layer, greyscale, rgb, NoPreview{});
    if (parts & kAlphaThumbnail) renderAlphaPicture(layer, alpha, NoPreview{});
    if (parts & kPreviewThumbnail) combinePreview(out.rgb, out.alpha, out.preview);
}

void renderLayerThumbnailsShown(const ShaderBlock& layer, bool greyscale, ThumbnailPixels& preview,
                                ovPicture& rgbPicture, ovPicture& alphaPicture) {
    IntoShownPicture rgb{rgbPicture, {}}, alpha{alphaPicture, {}};
    renderRgbPicture(layer, greyscale, rgb, PreviewColour{preview.pixels.data()});
    renderAlphaPicture(layer, alpha, PreviewCoverage{preview.pixels.data()});
}

RGBAColor checkerboardSample(int x, int y) {
    const bool grey = ((x / 4) % 2) != ((y / 4) % 2);
    const float value = grey ? 0.8f : 1.0f;
    return RGBAColor{value, value, value, 1.0f};
}

namespace {

// Blends one layer's pixels onto the whole picture with the blend given: a layer at a time rather than a pixel at
// a time, so that the blending mode is chosen once per layer and not at every pixel.
template <class Blend>
void blendLayerOnto(const ChannelThumbnailLayer& layer, ThumbnailPixels& out, Blend blend) {
    const RGBAColor transparent{0, 0, 0, 0};
    const float amount = static_cast<float>(layer.amount);
    const bool partial = layer.amount < 1.0;
    RGBAColor* accumulator = out.pixels.data();
    for (size_t k = 0; k < out.pixels.size(); ++k, ++accumulator) {
        const RGBAColor& source = layer.preview != nullptr ? layer.preview->pixels[k] : transparent;
        // Copied field by field: a whole colour read back right after its fields were written one by one would
        // stall on those stores.
        RGBAColor pixel;
        pixel.r = source.r;
        pixel.g = source.g;
        pixel.b = source.b;
        pixel.a = partial ? source.a * amount : source.a;
        blend(pixel, *accumulator);
    }
}

// The channel's topmost layer premultiplies each pixel as it blends it, which spares one more pass over the picture.
template <class Blend>
void blendLayerThenFinish(const ChannelThumbnailLayer& layer, ThumbnailPixels& out, bool thenPremultiply, Blend blend) {
    if (thenPremultiply)
        blendLayerOnto(layer, out, [&blend](const RGBAColor& s, RGBAColor& d) {
            blend(s, d);
            d.premultiply();
        });
    else
        blendLayerOnto(layer, out, blend);
}

void compositeLayerOnto(const ChannelThumbnailLayer& layer, ThumbnailPixels& out, bool thenPremultiply) {
    const auto with = [&](auto blend) { blendLayerThenFinish(layer, out, thenPremultiply, blend); };
    switch (layer.blendMode) {
    case kBlendScreen: with([](const RGBAColor& s, RGBAColor& d) { s.screenOnto(d); }); break;
    case kBlendMultiply: with([](const RGBAColor& s, RGBAColor& d) { s.multiplyOnto(d); }); break;
    case kBlendOverlay: with([](const RGBAColor& s, RGBAColor& d) { s.overlayOnto(d); }); break;
    case kBlendAdd: with([](const RGBAColor& s, RGBAColor& d) { s.addOnto(d); }); break;
    default: with([mode = layer.blendMode](const RGBAColor& s, RGBAColor& d) { s.compositeOnto(mode, d); }); break;
    }
}

} // namespace

void compositeChannelThumbnail(const std::vector<ChannelThumbnailLayer>& layers, bool channelBaseColorOn,
                               const RGBAColor* background, ThumbnailPixels& out) {
    const int last = static_cast<int>(layers.size()) - 1;
    // Without a base colour the bottom layer, when it takes part, is the background itself.
    const bool bottomReplacesBackground = !channelBaseColorOn && last >= 0 && layers.back().active;
    if (bottomReplacesBackground) {
        const ChannelThumbnailLayer& bottom = layers.back();
        blendLayerOnto(bottom, out, [](const RGBAColor& s, RGBAColor& d) {
            d.r = s.r;
            d.g = s.g;
            d.b = s.b;
            d.a = s.a;
        });
    } else if (background != nullptr) {
        out.fill(*background);
    } else {
        for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
            for (int x = 0; x < ThumbnailPixels::kWidth; ++x) out.at(x, y) = checkerboardSample(x, y);
    }
    const int firstBlended = bottomReplacesBackground ? last - 1 : last;
    int topmost = -1;
    for (int i = 0; i <= firstBlended && topmost < 0; ++i)
        if (layers[static_cast<size_t>(i)].active) topmost = i;
    for (int i = firstBlended; i >= 0; --i) {
        const ChannelThumbnailLayer& layer = layers[static_cast<size_t>(i)];
        if (layer.active) compositeLayerOnto(layer, out, i == topmost);
    }
    if (topmost < 0)
        for (RGBAColor& pixel : out.pixels) pixel.premultiply();
}

namespace {

bool samePixels(const std::vector<RGBAColor>& a, const std::vector<RGBAColor>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(RGBAColor)) == 0;
}

bool sameInputs(const std::vector<ChannelThumbnailLayer>& layers, bool channelBaseColorOn, const RGBAColor* background,
                const CompositedInputs& last) {
    if (!last.valid || last.channelBaseColorOn != channelBaseColorOn || last.hasBackground != (background != nullptr) ||
        last.layers.size() != layers.size())
        return false;
    if (background != nullptr && std::memcmp(background, &last.background, sizeof(RGBAColor)) != 0) return false;
    for (size_t i = 0; i < layers.size(); ++i) {
        const ChannelThumbnailLayer& now = layers[i];
        const CompositedInputs::Layer& then = last.layers[i];
        if (now.active != then.active || now.amount != then.amount || now.blendMode != then.blendMode ||
            (now.preview != nullptr) != then.hasPreview)
            return false;
        if (now.preview != nullptr && !samePixels(now.preview->pixels, then.preview)) return false;
    }
    return true;
}

} // namespace

bool compositeChannelThumbnailIfChanged(const std::vector<ChannelThumbnailLayer>& layers, bool channelBaseColorOn,
                                        const RGBAColor* background, ThumbnailPixels& out, CompositedInputs& last) {
    if (sameInputs(layers, channelBaseColorOn, background, last)) return false;
    compositeChannelThumbnail(layers, channelBaseColorOn, background, out);
    last.valid = true;
    last.channelBaseColorOn = channelBaseColorOn;
    last.hasBackground = background != nullptr;
    if (background != nullptr) last.background = *background;
    last.layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        CompositedInputs::Layer& kept = last.layers[i];
        kept.active = layers[i].active;
        kept.amount = layers[i].amount;
        kept.blendMode = layers[i].blendMode;
        kept.hasPreview = layers[i].preview != nullptr;
        if (kept.hasPreview)
            kept.preview = layers[i].preview->pixels;
        else
            kept.preview.clear();
    }
    return true;
}

namespace {

#if defined(__x86_64__)
// Four pixels at a time where the processor can reorder bytes: the colours times 255 (after the coverage, for a
// preview) convert and pack together, and one shuffle puts each pixel's bytes b, g, r in place and drops its
// fourth byte. The bytes equal pixelBytes's.
template <bool kMultiplyByAlpha>
__attribute__((target("ssse3"))) int copyFourPixelGroups(const RGBAColor* c, int width, uint8_t* out) {
    const __m128 scale = _mm_set1_ps(255.0f);
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= width; x += 4, c += 4, out += 12) {
        // Written out four times rather than looped: a loop keeps the words in memory between its turns.
        const auto word = [&](int k) {
            __m128 lanes = _mm_loadu_ps(&c[k].r);
            if constexpr (kMultiplyByAlpha)
                lanes = _mm_mul_ps(lanes, _mm_shuffle_ps(lanes, lanes, _MM_SHUFFLE(3, 3, 3, 3)));
            // Above 255 gives 255; min gives its second operand for NaN, which converts (as do values far out of
            // range) to the integer that the packing takes to 0, as it takes every negative.
            return _mm_cvttps_epi32(_mm_min_ps(scale, _mm_mul_ps(lanes, scale)));
        };
        const __m128i words[4] = {word(0), word(1), word(2), word(3)};
        const __m128i bytes = _mm_shuffle_epi8(
            _mm_packus_epi16(_mm_packs_epi32(words[0], words[1]), _mm_packs_epi32(words[2], words[3])), order);
        if (x + 8 <= width) {
            // Sixteen bytes at once: the last four are the next group's, written next.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
            const uint32_t last = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 8)));
            std::memcpy(out + 8, &last, 4);
        }
    }
    return x;
}

bool canReorderBytes() {
    return __builtin_cpu_supports("ssse3");
}
#endif

template <bool kMultiplyByAlpha>
void copyRowIntoPicture(const RGBAColor* c, int width, int bytesPerPixel, uint8_t* out) {
    int x = 0;
#if defined(__x86_64__)
    if (bytesPerPixel == 3 && canReorderBytes()) {
        x = copyFourPixelGroups<kMultiplyByAlpha>(c, width, out);
        c += x;
        out += 3 * x;
    }
#endif
    for (; x < width; ++x, ++c, out += bytesPerPixel) {
        const uint32_t bytes = pixelBytes(*c, kMultiplyByAlpha ? c->a : 1.0f);
        std::memcpy(out, &bytes, 3);
    }
}

} // namespace

void copyIntoPicture(const ThumbnailPixels& pixels, bool multiplyByAlpha, ovPicture& picture) {
    // A row at a time: the picture's own pixel calls cost more than the pixels themselves.
    const int bytesPerPixel = picture.bitsPerPixel() / 8;
    if (bytesPerPixel < 3) return;
    const int w = std::min(ThumbnailPixels::kWidth, picture.width());
    const int h = std::min(ThumbnailPixels::kHeight, picture.height());
    for (int y = 0; y < h; ++y) {
        uint8_t* out = picture.pixelAddress(0, y);
        if (out == nullptr) continue;
        // The picture keeps no coverage: the colour is already premultiplied, or the preview's is here.
        if (multiplyByAlpha)
            copyRowIntoPicture<true>(&pixels.at(0, y), w, bytesPerPixel, out);
        else
            copyRowIntoPicture<false>(&pixels.at(0, y), w, bytesPerPixel, out);
    }
}

ovPicture& thumbnailPictureOf(ovPictureFrame& frame) {
    const ovPicture* held = frame.picture();
    if (held == nullptr || !held->isSection() || held->width() != ThumbnailPixels::kWidth ||
        held->height() != ThumbnailPixels::kHeight || held->bitsPerPixel() != 24) {
        const ovPicture blank(ThumbnailPixels::kWidth, ThumbnailPixels::kHeight, 24);
        frame.setPicture(&blank);
    }
    return *frame.editablePicture();
}

void showInFrame(const ThumbnailPixels& pixels, bool multiplyByAlpha, ovPictureFrame& frame) {
    // The frame's own picture is written in place: a picture made, filled and copied in costs more than the pixels.
    copyIntoPicture(pixels, multiplyByAlpha, thumbnailPictureOf(frame));
    frame.invalidate();
}
