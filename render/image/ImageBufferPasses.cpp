// ImageBuffer's whole-picture passes: fills, alpha premultiplication and compositing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/ColorByte.h"

#include "render/image/ImageBuffer.h"
#include "render/image/ImagePixelOrder.h"

namespace {

// The pixel over what lies under it: colour a x T + (1 - a) x U (T + (1 - a) x U when T is premultiplied),
// alpha a + (1 - a) x U's alpha.
RGBAColor over(const RGBAColor& top, const RGBAColor& under, bool straight) {
    const float a = top.a, k = 1.0f - a;
    // A straight red of 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5. A premultiplied top
    // already holds 0.2, so a scale of 1 reaches the same 0.5.
    const float scale = straight ? a : 1.0f;
    return RGBAColor{scale * top.r + k * under.r, scale * top.g + k * under.g, scale * top.b + k * under.b,
                     a + k * under.a};
}

} // namespace

// Takes the quickest way the store allows: one std::fill over an in-memory float block, whole
// tiles for a tiled store, and otherwise pixel by pixel.
void ImageBuffer::fill(const RGBAColor& color) {
    if (!store_ || format_ == kNone) return;
    noteAlpha(color.a);
    if (format_ == kFloat && store_->data() != nullptr) {
        auto* pixels = static_cast<RGBAColor*>(store_->data());
        std::fill(pixels, pixels + static_cast<size_t>(width_) * static_cast<size_t>(height_), color);
        return;
    }
    if (TiledPixelStore* tiles = store_->tiles()) {
        // Whole tiles at once: one tile's worth of the colour in the store's form, written per tile.
        const int tileWidth = tiles->tileWidth(), tileHeight = tiles->tileHeight();
        const size_t pixelBytes = static_cast<size_t>(tiles->bytesPerPixel());
        // Sixteen bytes hold the larger of the two forms, four floats; the byte form uses the
        // first four.
        uint8_t pixel[16];
        if (format_ == kFloat) {
            std::memcpy(pixel, &color, sizeof color);
        } else {
            const float channels[4] = {color.r, color.g, color.b, color.a};
            for (int i = 0; i < 4; ++i) pixel[i] = colorChannelToByte(channels[i]);
        }
        // The block holds a single colour throughout, so it also serves the clipped rectangles at
        // the right and bottom edges. With width 100 and tiles of 64, the second column covers x
        // 64 to 99.
        std::vector<uint8_t> block(static_cast<size_t>(tileWidth) * static_cast<size_t>(tileHeight) * pixelBytes);
        for (size_t at = 0; at < block.size(); at += pixelBytes) std::memcpy(block.data() + at, pixel, pixelBytes);
        for (int top = 0; top < height_; top += tileHeight)
            for (int left = 0; left < width_; left += tileWidth)
                tiles->writeRect(left, top, std::min(width_, left + tileWidth) - 1,
                                 std::min(height_, top + tileHeight) - 1, block.data());
        return;
    }
    forEachPixel([&](int x, int y) { writePixel(x, y, color); });
}

// Multiplies colour by alpha in place. Nothing records that it was done, so a second call would
// darken translucent pixels again: red 0.8 at alpha 0.5 becomes 0.4, then 0.2.
void ImageBuffer::premultiplyAlpha() {
    if (!store_ || format_ == kNone) return;
    forEachPixel([&](int x, int y) {
        RGBAColor color;
        readPixel(x, y, color);
        // Opaque pixels would not change, so they are not written back.
        if (!(color.a < 1.0f)) return;
        color.r *= color.a;
        color.g *= color.a;
        color.b *= color.a;
        writePixel(x, y, color);
        hasTransparency_ = true;
    });
}

// Divides colour by alpha, the reverse of premultiplyAlpha except where alpha is 0: there the
// colour was multiplied away and cannot be recovered.
void ImageBuffer::unpremultiplyAlpha() {
    if (!store_ || format_ == kNone) return;
    forEachPixel([&](int x, int y) {
        RGBAColor color;
        readPixel(x, y, color);
        // Leaves out alpha 0, which would divide by zero, and alpha 1, which changes nothing.
        if (!(color.a > 0.0f && color.a < 1.0f)) return;
        const float scale = 1.0f / color.a;
        // Colour greater than its alpha would pass 1 and is held there: 0.25 at alpha 0.5 gives
        // 0.5, but 0.6 gives 1.2 and is cut to 1.
        color.r = std::min(color.r * scale, 1.0f);
        color.g = std::min(color.g * scale, 1.0f);
        color.b = std::min(color.b * scale, 1.0f);
        writePixel(x, y, color);
        hasTransparency_ = true;
    });
}

// Only ever raises the flag when the picture has an alpha channel, so a caller that wants a fresh
// answer clears it first, as decodeInto does.
void ImageBuffer::detectTransparency() {
    if (!store_ || format_ == kNone) return;
    if (!hasAlpha_) {
        hasTransparency_ = false;
        return;
    }
    forEachPixel([&](int x, int y) {
        // The pass cannot be broken off from inside, so after the first hit the remaining visits
        // return without reading.
        if (hasTransparency_) return;
        RGBAColor color;
        readPixel(x, y, color);
        noteAlpha(color.a);
    });
}

// Writes the result into this image and leaves the background unchanged. Both need pixels and
// equal sizes, else -1 is returned before anything is written.
int ImageBuffer::compositeOver(const ImageBuffer& background, bool straight, bool flipBackground) {
    if (!store_ || !background.store_ || format_ == kNone || background.format_ == kNone) return -1;
    if (width_ != background.width_ || height_ != background.height_) return -1;
    forEachPixel([&](int x, int y) {
        RGBAColor top, under;
        readPixel(x, y, top);
        // When flipped, row 0 of a picture 10 high is laid over background row 9.
        background.readPixel(x, flipBackground ? height_ - 1 - y : y, under);
        const RGBAColor result = over(top, under, straight);
        writePixel(x, y, result);
        noteAlpha(result.a);
    });
    return 0;
}

int ImageBuffer::compositeOverColor(const RGBAColor& color, bool straight) {
    // An image without pixels counts as done here and returns 0, where compositeOver returns -1.
    if (!store_ || format_ == kNone) return 0;
    forEachPixel([&](int x, int y) {
        RGBAColor top;
        readPixel(x, y, top);
        const RGBAColor result = over(top, color, straight);
        writePixel(x, y, result);
        noteAlpha(result.a);
    });
    return 0;
}

// Works on a copy in the same format, so this image keeps its alpha.
std::unique_ptr<ImageBuffer> ImageBuffer::flattenOntoColor(const float rgb[3], bool straight) const {
    auto copy = std::make_unique<ImageBuffer>(*this, format_);
    copy->forEachPixel([&](int x, int y) {
        RGBAColor top;
        copy->readPixel(x, y, top);
        RGBAColor flat = over(top, RGBAColor{rgb[0], rgb[1], rgb[2], 1.0f}, straight);
        // Set exactly, because a + (1 - a) in floats may miss 1 by a rounding step.
        flat.a = 1.0f;
        copy->writePixel(x, y, flat);
    });
    return copy;
}
