// WorldToImage: a host layer copied into the application's picture type.
#include "plugin/effect/WorldToImage.h"

#include "plugin/effect/WorldPixels.h"
#include "render/image/ImageBuffer.h"

#include <cmath>
#include <vector>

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

RGBAColor weighted(const RGBAColor& a, double wa, const RGBAColor& b, double wb, const RGBAColor& c, double wc,
                   const RGBAColor& d, double wd) {
    auto mix = [&](float RGBAColor::*channel) {
        return static_cast<float>(wa * (a.*channel) + wb * (b.*channel) + wc * (c.*channel) + wd * (d.*channel));
    };
    return RGBAColor{mix(&RGBAColor::r), mix(&RGBAColor::g), mix(&RGBAColor::b), mix(&RGBAColor::a)};
}

} // namespace

std::unique_ptr<ImageBuffer> copyWorldToImage(const HostWorld& world, PixelFormat format, const char* imageName,
                                              double offsetX, double offsetY, bool premultiply) {
    HostWorld source = world;
    source.format = format;
    if (!hostsdk::worldIsUsable(source)) return nullptr;
    const int w = source.width, h = source.height;
    const double ox = wrappedShift(w * finiteOrZero(offsetX), w);
    const double oy = wrappedShift(-h * finiteOrZero(offsetY), h);
    auto image = std::make_unique<ImageBuffer>(w, h, ImageBuffer::kFloat);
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
    // The two source rows a shifted output row blends, converted once each.
    std::vector<RGBAColor> row0(static_cast<size_t>(w)), row1(static_cast<size_t>(w));
    for (int n = h - 1; n >= 0; --n) {
        RGBAColor* out = pixels + static_cast<size_t>(h - 1 - n) * w;
        if (!shifted) {
            readWorldRow(sourceRow(n), format, out, w);
            continue;
        }
        readWorldRow(sourceRow(wrappedIndex(n - j - 1, h)), format, row0.data(), w);
        readWorldRow(sourceRow(wrappedIndex(n - j, h)), format, row1.data(), w);
        const double w10 = fy * (1.0 - fx), w00 = fy * fx, w01 = fx * (1.0 - fy), w11 = (1.0 - fx) * (1.0 - fy);
        for (int c = 0; c < w; ++c) {
            const int x1 = column1[c], x0 = column0[c];
            out[c] = weighted(row0[x1], w10, row0[x0], w00, row1[x0], w01, row1[x1], w11);
        }
    }
    image->setHasAlpha(true);
    image->setHasTransparency(true);
    if (premultiply) image->premultiplyAlpha();
    return image;
}
