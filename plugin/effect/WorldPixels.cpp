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
