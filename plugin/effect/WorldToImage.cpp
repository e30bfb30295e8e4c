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
    auto read = [&](int x, int y) { return readWorldPixel(source.data, source.rowBytes, format, x, y); };
    for (int n = h - 1; n >= 0; --n) {
        const int y1 = wrappedIndex(n - j, h), y0 = wrappedIndex(n - j - 1, h);
        for (int c = 0; c < w; ++c) {
            RGBAColor pixel;
            if (!shifted) {
                pixel = read(c, n);
            } else {
                const int x1 = column1[c], x0 = column0[c];
                pixel = weighted(read(x1, y0), fy * (1.0 - fx), read(x0, y0), fy * fx, read(x0, y1), fx * (1.0 - fy),
                                 read(x1, y1), (1.0 - fx) * (1.0 - fy));
            }
            image->setPixel(c, h - 1 - n, pixel);
        }
    }
    image->setHasAlpha(true);
    image->setHasTransparency(true);
    if (premultiply) image->premultiplyAlpha();
    return image;
}
