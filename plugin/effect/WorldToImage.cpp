// WorldToImage: a host layer copied into the application's picture type.
#include "plugin/effect/WorldToImage.h"

#include "plugin/effect/CpuFeatures.h"
#include "plugin/effect/WorldPixels.h"
#include "render/image/ImageBuffer.h"

#include <cmath>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

using hostsdk::HostWorld;
using hostsdk::PixelFormat;

namespace {

// The shift in [0, size): fmod, so that a huge offset costs no more than a small one.
double wrappedShift(double shift, int size) {
    if (!std::isfinite(shift)) return 0.0;
    double wrapped = std::fmod(shift, static_cast<double>(size));
    if (wrapped < 0.0) wrapped += size;
    // A tiny negative value can round up to exactly `size`.
    return wrapped >= size ? 0.0 : wrapped;
}

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

int wrappedIndex(int index, int size) {
    const int wrapped = index % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// The four neighbours blended with their weights, in floats (the weights of a row are the same everywhere).
struct BlendWeights {
    float w10, w00, w01, w11;
};

#ifdef __SSE2__
[[gnu::always_inline]] inline void blend(const RGBAColor& a, const RGBAColor& b, const RGBAColor& c, const RGBAColor& d,
                                         const BlendWeights& w, RGBAColor& out) {
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&a.r), _mm_set1_ps(w.w10)),
                                             _mm_mul_ps(_mm_loadu_ps(&b.r), _mm_set1_ps(w.w00))),
                                  _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&c.r), _mm_set1_ps(w.w01)),
                                             _mm_mul_ps(_mm_loadu_ps(&d.r), _mm_set1_ps(w.w11))));
    _mm_storeu_ps(&out.r, sum);
}
#else
inline void blend(const RGBAColor& a, const RGBAColor& b, const RGBAColor& c, const RGBAColor& d, const BlendWeights& w,
                  RGBAColor& out) {
    auto mix = [&](float RGBAColor::*channel) {
        return (a.*channel) * w.w10 + (b.*channel) * w.w00 + ((c.*channel) * w.w01 + (d.*channel) * w.w11);
    };
    out = RGBAColor{mix(&RGBAColor::r), mix(&RGBAColor::g), mix(&RGBAColor::b), mix(&RGBAColor::a)};
}
#endif

#ifdef __x86_64__
// blend for two neighbouring output pixels at once: the same products and sums in the same order, so the same
// floats.
[[gnu::target("avx2")]] int blendPairsAvx2(const RGBAColor* row0, const RGBAColor* row1, int x1, int count,
                                           const BlendWeights& w, RGBAColor* out) {
    const __m256 w10 = _mm256_set1_ps(w.w10), w00 = _mm256_set1_ps(w.w00), w01 = _mm256_set1_ps(w.w01),
                 w11 = _mm256_set1_ps(w.w11);
    int k = 0;
    for (; k + 2 <= count; k += 2) {
        const int a = x1 + k, b = a - 1;
        const __m256 sum = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(&row0[a].r), w10),
                                                       _mm256_mul_ps(_mm256_loadu_ps(&row0[b].r), w00)),
                                         _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(&row1[b].r), w01),
                                                       _mm256_mul_ps(_mm256_loadu_ps(&row1[a].r), w11)));
        _mm256_storeu_ps(&out[k].r, sum);
    }
    return k;
}
#endif

// `count` output pixels whose right neighbours are source columns x1, x1 + 1, ... and left ones one column
// before each (x1 >= 1: no wrap inside the span).
void blendSpan(const RGBAColor* row0, const RGBAColor* row1, int x1, int count, const BlendWeights& w, RGBAColor* out) {
    int k = 0;
#ifdef __x86_64__
    if (cpuHasAvx2()) k = blendPairsAvx2(row0, row1, x1, count, w, out);
#endif
    for (; k < count; ++k) {
        const int a = x1 + k, b = a - 1;
        blend(row0[a], row0[b], row1[b], row1[a], w, out[k]);
    }
}

} // namespace

std::unique_ptr<ImageBuffer> copyWorldToImage(const HostWorld& world, PixelFormat format, const char* imageName,
                                              double offsetX, double offsetY, bool premultiply,
                                              std::unique_ptr<ImageBuffer> reuse) {
    HostWorld source = world;
    source.format = format;
    if (!hostsdk::worldIsUsable(source)) return nullptr;
    const int w = source.width, h = source.height;
    const double ox = wrappedShift(w * finiteOrZero(offsetX), w);
    const double oy = wrappedShift(-h * finiteOrZero(offsetY), h);
    // A picture filled again spares the kernel zeroing fresh pages for it.
    const bool fits = reuse != nullptr && reuse->format() == ImageBuffer::kFloat && reuse->width() == w &&
                      reuse->height() == h && reuse->pixelData() != nullptr && reuse->auxPlane() == nullptr;
    std::unique_ptr<ImageBuffer> image =
        fits ? std::move(reuse) : std::make_unique<ImageBuffer>(w, h, ImageBuffer::kFloat);
    image->setPath(imageName);
    const bool shifted = ox != 0.0 || oy != 0.0;
    const int i = static_cast<int>(ox), j = static_cast<int>(oy);
    const double fx = ox - i, fy = oy - j;
    // The wrapped source columns of every output column, worked out once for all rows.
    std::vector<int> column1(static_cast<size_t>(w)), column0(static_cast<size_t>(w));
    for (int c = 0; c < w; ++c) {
        column1[c] = wrappedIndex(c - i, w);
        column0[c] = wrappedIndex(c - i - 1, w);
    }
    auto* pixels = static_cast<RGBAColor*>(image->pixelData());
    if (pixels == nullptr) return nullptr;
    const unsigned char* data = static_cast<const unsigned char*>(source.data);
    auto sourceRow = [&](int y) { return data + y * source.rowBytes; };
    // The two source rows a shifted output row blends. Going up the picture, the lower row of one output row is
    // the upper row of the next, so each source row is converted once.
    std::vector<RGBAColor> row0(static_cast<size_t>(w)), row1(static_cast<size_t>(w));
    const BlendWeights weights{static_cast<float>(fy * (1.0 - fx)), static_cast<float>(fy * fx),
                               static_cast<float>(fx * (1.0 - fy)), static_cast<float>((1.0 - fx) * (1.0 - fy))};
    if (shifted) readWorldRow(sourceRow(wrappedIndex(h - 1 - j, h)), format, row0.data(), w);
    for (int n = h - 1; n >= 0; --n) {
        RGBAColor* out = pixels + static_cast<size_t>(h - 1 - n) * w;
        if (!shifted) {
            readWorldRow(sourceRow(n), format, out, w);
            continue;
        }
        // row1 takes source row n - j (the last row0), row0 the one below it.
        std::swap(row0, row1);
        readWorldRow(sourceRow(wrappedIndex(n - j - 1, h)), format, row0.data(), w);
        // Output column c reads source columns c - i (x1) and one before it (x0), wrapped: two runs without a
        // wrap inside, and the one column whose x1 is 0 and x0 the last.
        const int wrapColumn = i % w; // x1 == 0
        for (int c = 0; c < w;) {
            if (c == wrapColumn) {
                blend(row0[column1[c]], row0[column0[c]], row1[column0[c]], row1[column1[c]], weights, out[c]);
                ++c;
                continue;
            }
            const int end = c < wrapColumn ? wrapColumn : w;
            blendSpan(row0.data(), row1.data(), column1[c], end - c, weights, out + c);
            c = end;
        }
    }
    image->setHasAlpha(true);
    image->setHasTransparency(true);
    if (premultiply) image->premultiplyAlpha();
    return image;
}
