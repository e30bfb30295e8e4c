// WorldPixels: one pixel of a host world in any of its three formats.
#include "plugin/effect/WorldPixels.h"

#include <algorithm>
#include <cstring>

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
    case PixelFormat::Argb8:
        for (int x = 0; x < count; ++x, p += 4) {
            constexpr auto kStep = static_cast<float>(kByteStep);
            out[x] = RGBAColor{p[1] * kStep, p[2] * kStep, p[3] * kStep, p[0] * kStep};
        }
        break;
    }
}

void writeWorldRow(void* rowStart, PixelFormat format, const RGBAColor* pixels, int count) {
    auto* p = static_cast<unsigned char*>(rowStart);
    switch (format) {
    case PixelFormat::Argb32f:
        for (int x = 0; x < count; ++x, p += 16) {
            const float argb[4] = {pixels[x].a, pixels[x].r, pixels[x].g, pixels[x].b};
            std::memcpy(p, argb, sizeof argb);
        }
        break;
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
    }
}
