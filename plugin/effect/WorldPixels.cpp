// WorldPixels: one pixel of a host world in any of its three formats.
#include "plugin/effect/WorldPixels.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using hostsdk::PixelFormat;

namespace {

// The host's 16-bit channels run 0..32768, not 0..65535.
constexpr double kHost16BitOne = 32768.0;
constexpr double kByteStep = 0.00392156862745098; // 1/255

const unsigned char* pixelAt(const void* data, int64_t rowBytes, PixelFormat format, int x, int y) {
    return static_cast<const unsigned char*>(data) + y * rowBytes +
           static_cast<int64_t>(x) * hostsdk::bytesPerPixel(format);
}

// NaN counts as 0 before the cut: a clamp would let it through and the cut of a NaN is undefined.
double clampedUnit(float value) {
    if (!(value > 0.0f)) return 0.0;
    return std::min(static_cast<double>(value), 1.0);
}

} // namespace

RGBAColor readWorldPixel(const void* data, int64_t rowBytes, PixelFormat format, int x, int y) {
    const unsigned char* p = pixelAt(data, rowBytes, format, x, y);
    float argb[4];
    switch (format) {
    case PixelFormat::Argb32f: std::memcpy(argb, p, sizeof argb); break;
    case PixelFormat::Argb16:
        for (int c = 0; c < 4; ++c) {
            uint16_t v;
            std::memcpy(&v, p + 2 * c, 2);
            argb[c] = static_cast<float>(v * (1.0 / kHost16BitOne));
        }
        break;
    case PixelFormat::Argb8:
        for (int c = 0; c < 4; ++c) argb[c] = static_cast<float>(p[c] * kByteStep);
        break;
    }
    return RGBAColor{argb[1], argb[2], argb[3], argb[0]};
}

void writeWorldPixel(void* data, int64_t rowBytes, PixelFormat format, int x, int y, const RGBAColor& pixel) {
    auto* p = const_cast<unsigned char*>(pixelAt(data, rowBytes, format, x, y));
    const float argb[4] = {pixel.a, pixel.r, pixel.g, pixel.b};
    switch (format) {
    case PixelFormat::Argb32f: std::memcpy(p, argb, sizeof argb); break;
    case PixelFormat::Argb16:
        for (int c = 0; c < 4; ++c) {
            const auto v = static_cast<uint16_t>(clampedUnit(argb[c]) * kHost16BitOne);
            std::memcpy(p + 2 * c, &v, 2);
        }
        break;
    case PixelFormat::Argb8:
        for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(clampedUnit(argb[c]) * 255.0);
        break;
    }
}

void readWorldRow(const void* rowStart, PixelFormat format, RGBAColor* out, int count) {
    const auto* p = static_cast<const unsigned char*>(rowStart);
    switch (format) {
    case PixelFormat::Argb32f:
        for (int x = 0; x < count; ++x, p += 16) {
            float argb[4];
            std::memcpy(argb, p, sizeof argb);
            out[x] = RGBAColor{argb[1], argb[2], argb[3], argb[0]};
        }
        break;
    case PixelFormat::Argb16:
        for (int x = 0; x < count; ++x, p += 8) {
            uint16_t argb[4];
            std::memcpy(argb, p, sizeof argb);
            constexpr float kStep = static_cast<float>(1.0 / kHost16BitOne);
            out[x] = RGBAColor{argb[1] * kStep, argb[2] * kStep, argb[3] * kStep, argb[0] * kStep};
        }
        break;
    case PixelFormat::Argb8: {
        constexpr auto kStep = static_cast<float>(kByteStep);
        int x = 0;
#ifdef __SSE2__
        // Four pixels a step: the same float products as below, each channel's integer times the step.
        const __m128 step = _mm_set1_ps(kStep);
        const __m128i zero = _mm_setzero_si128();
        auto store = [&](__m128i argb, RGBAColor& pixel) {
            const __m128 v = _mm_mul_ps(_mm_cvtepi32_ps(argb), step);
            _mm_storeu_ps(&pixel.r, _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 3, 2, 1)));
        };
        for (; x + 4 <= count; x += 4, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
            store(_mm_unpacklo_epi16(low, zero), out[x]);
            store(_mm_unpackhi_epi16(low, zero), out[x + 1]);
            store(_mm_unpacklo_epi16(high, zero), out[x + 2]);
            store(_mm_unpackhi_epi16(high, zero), out[x + 3]);
        }
#endif
        for (; x < count; ++x, p += 4) out[x] = RGBAColor{p[1] * kStep, p[2] * kStep, p[3] * kStep, p[0] * kStep};
        break;
    }
    }
}

#ifdef __SSE2__
namespace {

// One pixel's channels reordered to a r g b, clamped to 0..1 (a NaN gives 0: max keeps its second operand when
// either is NaN), scaled by `one` in doubles and cut towards zero: to the bit what clampedUnit(v) x one gives
// one channel at a time.
[[gnu::always_inline]] inline __m128i scaledArgb(const RGBAColor& pixel, __m128d one) {
    __m128 v = _mm_loadu_ps(&pixel.r);
    v = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 1, 0, 3)); // a r g b
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i low = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(v), one));
    const __m128i high = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), one));
    return _mm_unpacklo_epi64(low, high);
}

void writeRow8(unsigned char* p, const RGBAColor* pixels, int count) {
    const __m128d one = _mm_set1_pd(255.0);
    int x = 0;
    for (; x + 4 <= count; x += 4, p += 16) {
        const __m128i first = _mm_packs_epi32(scaledArgb(pixels[x], one), scaledArgb(pixels[x + 1], one));
        const __m128i second = _mm_packs_epi32(scaledArgb(pixels[x + 2], one), scaledArgb(pixels[x + 3], one));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(first, second));
    }
    for (; x < count; ++x, p += 4) {
        const __m128i argb = scaledArgb(pixels[x], one);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(argb, argb), _mm_setzero_si128());
        const int word = _mm_cvtsi128_si32(bytes);
        std::memcpy(p, &word, 4);
    }
}

// 16-bit channels reach 32768, one past what a signed pack keeps: they are packed offset by -32768 and the
// offset is put back by flipping the top bit.
void writeRow16(unsigned char* p, const RGBAColor* pixels, int count) {
    const __m128d one = _mm_set1_pd(kHost16BitOne);
    const __m128i offset = _mm_set1_epi32(32768);
    const __m128i topBit = _mm_set1_epi16(static_cast<short>(0x8000));
    int x = 0;
    for (; x + 2 <= count; x += 2, p += 16) {
        const __m128i first = _mm_sub_epi32(scaledArgb(pixels[x], one), offset);
        const __m128i second = _mm_sub_epi32(scaledArgb(pixels[x + 1], one), offset);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(_mm_packs_epi32(first, second), topBit));
    }
    for (; x < count; ++x, p += 8) {
        const __m128i argb = _mm_sub_epi32(scaledArgb(pixels[x], one), offset);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_xor_si128(_mm_packs_epi32(argb, argb), topBit));
    }
}

} // namespace
#endif

void writeWorldRow(void* rowStart, PixelFormat format, const RGBAColor* pixels, int count) {
    auto* p = static_cast<unsigned char*>(rowStart);
    switch (format) {
    case PixelFormat::Argb32f:
        for (int x = 0; x < count; ++x, p += 16) {
            const float argb[4] = {pixels[x].a, pixels[x].r, pixels[x].g, pixels[x].b};
            std::memcpy(p, argb, sizeof argb);
        }
        break;
#ifdef __SSE2__
    case PixelFormat::Argb16: writeRow16(p, pixels, count); break;
    case PixelFormat::Argb8: writeRow8(p, pixels, count); break;
#else
    case PixelFormat::Argb16:
        for (int x = 0; x < count; ++x, p += 8) {
            const uint16_t argb[4] = {static_cast<uint16_t>(clampedUnit(pixels[x].a) * kHost16BitOne),
                                      static_cast<uint16_t>(clampedUnit(pixels[x].r) * kHost16BitOne),
                                      static_cast<uint16_t>(clampedUnit(pixels[x].g) * kHost16BitOne),
                                      static_cast<uint16_t>(clampedUnit(pixels[x].b) * kHost16BitOne)};
            std::memcpy(p, argb, sizeof argb);
        }
        break;
    case PixelFormat::Argb8:
        for (int x = 0; x < count; ++x, p += 4) {
            p[0] = static_cast<uint8_t>(clampedUnit(pixels[x].a) * 255.0);
            p[1] = static_cast<uint8_t>(clampedUnit(pixels[x].r) * 255.0);
            p[2] = static_cast<uint8_t>(clampedUnit(pixels[x].g) * 255.0);
            p[3] = static_cast<uint8_t>(clampedUnit(pixels[x].b) * 255.0);
        }
        break;
#endif
    }
}
