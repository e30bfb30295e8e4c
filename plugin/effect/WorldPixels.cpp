// WorldPixels: one pixel of a host world in any of its three formats.
#include "plugin/effect/WorldPixels.h"

#include "plugin/effect/CpuFeatures.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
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

// trunc(v x 255) of the exact product, as clampedUnit(v) x 255.0 in doubles gives it, in single floats (the
// conversions to and from doubles were the copy's whole cost). v x 256 is exact, and t = v x 256 - v rounds to
// the nearest float; the fast two-sum (a - t) - v says exactly whether it rounded up, and then the float just
// below t (its bits less one) is the product rounded towards zero, whose cut is the exact product's cut.
// Values below 0 or NaN come out 0 or negative, which the unsigned pack turns into 0; min(1, NaN) keeps the NaN.
[[gnu::always_inline]] inline __m128i bytesTimesChannel(const RGBAColor& pixel) {
    const __m128 v = _mm_min_ps(_mm_set1_ps(1.0f), _mm_loadu_ps(&pixel.r));
    const __m128 a = _mm_mul_ps(v, _mm_set1_ps(256.0f));
    const __m128 t = _mm_sub_ps(a, v);
    const __m128 roundedUp = _mm_cmplt_ps(_mm_sub_ps(a, t), v);
    const __m128i towardsZero = _mm_add_epi32(_mm_castps_si128(t), _mm_castps_si128(roundedUp));
    return _mm_cvttps_epi32(_mm_castsi128_ps(towardsZero));
}

// Bytes r g b a of each pixel turned to the host's a r g b: a rotation of each little-endian word by one byte.
[[gnu::always_inline]] inline __m128i rgbaToArgb(__m128i bytes) {
    return _mm_or_si128(_mm_slli_epi32(bytes, 8), _mm_srli_epi32(bytes, 24));
}

// The SSE2 form of a row's pixels [x, count).
void writeRow8From(unsigned char* p, const RGBAColor* pixels, int x, int count) {
    p += static_cast<ptrdiff_t>(x) * 4;
    for (; x + 4 <= count; x += 4, p += 16) {
        const __m128i first = _mm_packs_epi32(bytesTimesChannel(pixels[x]), bytesTimesChannel(pixels[x + 1]));
        const __m128i second = _mm_packs_epi32(bytesTimesChannel(pixels[x + 2]), bytesTimesChannel(pixels[x + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), rgbaToArgb(_mm_packus_epi16(first, second)));
    }
    for (; x < count; ++x, p += 4) {
        const __m128i channels = bytesTimesChannel(pixels[x]);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(channels, channels), _mm_setzero_si128());
        const int word = _mm_cvtsi128_si32(rgbaToArgb(bytes));
        std::memcpy(p, &word, 4);
    }
}

#ifdef __x86_64__
// bytesTimesChannel for two pixels at once.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i bytesTimesChannel2(const RGBAColor* pixels) {
    const __m256 v = _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_loadu_ps(&pixels->r));
    const __m256 a = _mm256_mul_ps(v, _mm256_set1_ps(256.0f));
    const __m256 t = _mm256_sub_ps(a, v);
    const __m256 roundedUp = _mm256_cmp_ps(_mm256_sub_ps(a, t), v, _CMP_LT_OQ);
    const __m256i towardsZero = _mm256_add_epi32(_mm256_castps_si256(t), _mm256_castps_si256(roundedUp));
    return _mm256_cvttps_epi32(_mm256_castsi256_ps(towardsZero));
}

// Eight pixels a step; returns how many pixels it wrote. The 8-bit copy is bound by its arithmetic, not by
// memory, so twice the lanes nearly halve it.
[[gnu::target("avx2")]] int writeRow8Avx2(unsigned char* p, const RGBAColor* pixels, int count) {
    int x = 0;
    for (; x + 8 <= count; x += 8, p += 32) {
        // The packs work within each 128-bit half: the words come out as pixels 0 2 4 6 | 1 3 5 7.
        const __m256i first = _mm256_packs_epi32(bytesTimesChannel2(pixels + x), bytesTimesChannel2(pixels + x + 2));
        const __m256i second =
            _mm256_packs_epi32(bytesTimesChannel2(pixels + x + 4), bytesTimesChannel2(pixels + x + 6));
        const __m256i shuffled = _mm256_packus_epi16(first, second);
        const __m256i bytes = _mm256_permutevar8x32_epi32(shuffled, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p),
                            _mm256_or_si256(_mm256_slli_epi32(bytes, 8), _mm256_srli_epi32(bytes, 24)));
    }
    return x;
}

#endif

void writeRow8(unsigned char* p, const RGBAColor* pixels, int count) {
    int done = 0;
#ifdef __x86_64__
    if (cpuHasAvx2()) done = writeRow8Avx2(p, pixels, count);
#endif
    writeRow8From(p, pixels, done, count);
}

// 16-bit channels: v x 32768 is exact in floats, so its cut is the doubles' one. They reach 32768, one past what
// a signed pack keeps: they are packed offset by -32768 and the offset is put back by flipping the top bit.
// A NaN gives 0: max keeps its second operand when either is NaN.
[[gnu::always_inline]] inline __m128i host16Channels(const RGBAColor& pixel) {
    __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&pixel.r), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    v = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 1, 0, 3)); // a r g b
    const __m128i scaled = _mm_cvttps_epi32(_mm_mul_ps(v, _mm_set1_ps(static_cast<float>(kHost16BitOne))));
    return _mm_sub_epi32(scaled, _mm_set1_epi32(32768));
}

void writeRow16(unsigned char* p, const RGBAColor* pixels, int count) {
    const __m128i topBit = _mm_set1_epi16(static_cast<short>(0x8000));
    int x = 0;
    for (; x + 2 <= count; x += 2, p += 16) {
        const __m128i packed = _mm_packs_epi32(host16Channels(pixels[x]), host16Channels(pixels[x + 1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(packed, topBit));
    }
    for (; x < count; ++x, p += 8) {
        const __m128i argb = host16Channels(pixels[x]);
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
