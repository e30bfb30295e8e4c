// ImageBuffer's region operations: cropping, flipping, row interleaving and resampling.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/OutOfMemory.h"
#include "render/image/ImageBuffer.h"
#include "render/image/ImagePixelOrder.h"

// Copies, flips, tints and resizes parts of an image. crop and resampleInto write to another image
// and leave this one alone, flipVertical, washRect and copyAlternateRows change this one, and
// writeARGB exports to a plain byte block. Most go through the pixel accessors and so work with
// either format; copyAlternateRows copies memory directly and needs two in-memory float images.
// Results written to another image also pass their alpha to its noteAlpha.
std::unique_ptr<ImageBuffer> ImageBuffer::crop(int x, int y, int w, int h, bool flip) const {
    const int sourceWidth = std::max(width_, 0), sourceHeight = std::max(height_, 0);
    x = std::max(x, 0);
    y = std::max(y, 0);
    // A width or height of zero or less asks for the full extent.
    if (w <= 0) w = sourceWidth;
    if (h <= 0) h = sourceHeight;
    // A rectangle that runs past the edge is moved back, not cut: with a source 100 wide, x 80 and
    // w 30, x becomes 70.
    if (y + h > sourceHeight) y = sourceHeight - h;
    if (x + w > sourceWidth) x = sourceWidth - w;
    auto result = std::make_unique<ImageBuffer>(w, h, format_ == kNone ? kFloat : format_);
    if (!store_ || format_ == kNone) return result;
    // Visited in blocks of the source's tiles, so a tiled source brings each tile in about once.
    int blockWidth = std::max(w, 1), blockHeight = std::max(h, 1);
    passBlock(store_.get(), blockWidth, blockHeight);
    visitInBlocks(w, h, blockWidth, blockHeight, [&](int j, int i) {
        RGBAColor color;
        // When flipped, result row 0 comes from the rectangle's last row.
        readPixel(x + j, flip ? y + h - 1 - i : y + i, color);
        result->writePixel(j, i, color);
        result->noteAlpha(color.a);
    });
    return result;
}

int ImageBuffer::flipVertical() {
    if (!store_ || format_ == kNone) return -1;
    if (format_ == kFloat)
        store_->flipRowsFloat();
    else
        store_->flipRows8();
    return 0;
}

// Whitens a rectangle and outlines it in mid grey; right and bottom are inclusive.
void ImageBuffer::washRect(int left, int top, int right, int bottom) {
    if (!store_ || format_ == kNone) return;
    constexpr float kOutline = 0.5f, kKeep = 0.2f, kWhiten = 0.8f;
    for (int y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x) {
            RGBAColor color;
            getPixel(x, y, color);
            // Compared with the edges as passed in, not as clipped, so an edge outside the picture
            // gets no outline.
            if (x == left || x == right || y == top || y == bottom)
                color = RGBAColor{kOutline, kOutline, kOutline, 1.0f};
            else
                color =
                    RGBAColor{color.r * kKeep + kWhiten, color.g * kKeep + kWhiten, color.b * kKeep + kWhiten, 1.0f};
            setPixel(x, y, color);
        }
    }
}

// Replaces the even or odd rows with the source's, up to the shorter height. Widths must match,
// because one row length serves both blocks.
void ImageBuffer::copyAlternateRows(const ImageBuffer& source, bool odd) {
    auto* target = static_cast<uint8_t*>(pixelData());
    const auto* from = static_cast<const uint8_t*>(source.pixelData());
    if (target == nullptr || from == nullptr || format_ != kFloat || source.format_ != kFloat) return;
    if (source.width_ != width_) return;
    const size_t rowBytes = static_cast<size_t>(width_) * sizeof(RGBAColor);
    const int rows = std::min(height_, source.height_);
    for (int row = odd ? 1 : 0; row < rows; row += 2)
        std::memcpy(target + row * rowBytes, from + row * rowBytes, rowBytes);
}

// Spreads each source pixel over the destination pixels it covers, weighted by the shared area.
// The weights arriving at a destination pixel add up to about 1, so no division follows, whether
// the picture shrinks or grows.
void ImageBuffer::resampleInto(ImageBuffer& destination) const {
    if (!store_ || !destination.store_ || format_ == kNone || destination.format_ == kNone) return;
    const int dw = destination.width_, dh = destination.height_;
    const int sw = width_, sh = height_;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    std::vector<RGBAColor> sums;
    try {
        sums.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh));
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    forEachPixel([&](int sx, int sy) {
        RGBAColor c;
        readPixel(sx, sy, c);
        // The source pixel's extent in destination units: from 3 pixels to 2, source pixel 1
        // covers 0.667 to 1.333 and touches both.
        const double x0 = static_cast<double>(dw) * sx / sw, x1 = static_cast<double>(dw) * (sx + 1) / sw;
        const double y0 = static_cast<double>(dh) * sy / sh, y1 = static_cast<double>(dh) * (sy + 1) / sh;
        const int firstX = std::max(static_cast<int>(x0), 0), lastX = std::min(static_cast<int>(x1), dw - 1);
        const int firstY = std::max(static_cast<int>(y0), 0), lastY = std::min(static_cast<int>(y1), dh - 1);
        for (int dy = firstY; dy <= lastY; ++dy) {
            const double wy = 1.0 - std::max(0.0, y0 - dy) - std::max(0.0, dy + 1 - y1);
            for (int dx = firstX; dx <= lastX; ++dx) {
                // One minus the parts of the cell left and right of that extent. In the example,
                // cell 0 gets 1 - 0.667 = 0.333 from source pixel 1 and 0.667 from source pixel 0.
                // An extent ending exactly on a cell border gives the next cell weight 0.
                const double wx = 1.0 - std::max(0.0, x0 - dx) - std::max(0.0, dx + 1 - x1);
                const float w = static_cast<float>(wx * wy);
                RGBAColor& sum = sums[static_cast<size_t>(dy) * static_cast<size_t>(dw) + static_cast<size_t>(dx)];
                sum.r += w * c.r;
                sum.g += w * c.g;
                sum.b += w * c.b;
                sum.a += w * c.a;
            }
        }
    });
    // Written only after the whole source is summed, since one destination pixel may draw on many
    // source pixels.
    destination.forEachPixel([&](int dx, int dy) {
        const RGBAColor& sum = sums[static_cast<size_t>(dy) * static_cast<size_t>(dw) + static_cast<size_t>(dx)];
        destination.writePixel(dx, dy, sum);
        destination.noteAlpha(sum.a);
    });
}

// The block needs (width + rowPadding) x 4 bytes per row. The padding counts pixels: width 10 and
// padding 6 put rows 64 bytes apart. Padding bytes are skipped, not written.
void ImageBuffer::writeARGB(uint8_t* block, int rowPadding) const {
    if (!store_ || format_ == kNone || block == nullptr) return;
    uint8_t* bytes = block;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x, bytes += 4) {
            RGBAColor c;
            readPixel(x, y, c);
            bytes[0] = outputByte(c.a);
            bytes[1] = outputByte(c.r);
            bytes[2] = outputByte(c.g);
            bytes[3] = outputByte(c.b);
        }
        bytes += static_cast<size_t>(rowPadding) * 4;
    }
}
