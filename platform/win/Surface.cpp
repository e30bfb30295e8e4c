// Surface: pixels that a device context draws into: a window's own surface or a bitmap's bits.
#include "platform/win/Surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace kinemora::win {

// Holds pixels in rows padded to four bytes and makes both the buffer and its Cairo view only on
// demand. The constructors and resize clamp the sides and go through setSize, so that the stride
// follows the width, and pixels() brings the buffer to the matching size. The Cairo surface points
// into that buffer, so the two must be replaced together.
bool Surface::acceptableSize(int width, int height, int bitsPerPixel) {
    return width >= 0 && height >= 0 && width <= maxSide && height <= maxSide &&
           (bitsPerPixel == 24 || bitsPerPixel == 32);
}

Surface::Surface(int width, int height) : Surface(width, height, 32, false) {}

Surface::Surface(int width, int height, int bitsPerPixel, bool bottomUp)
    : width_(std::clamp(width, 0, maxSide)), height_(std::clamp(height, 0, maxSide)),
      bitsPerPixel_(bitsPerPixel == 24 ? 24 : 32), bottomUp_(bottomUp) {
    setSize(width_, height_);
}

Surface::~Surface() {
    // This runs before the members are destroyed, so the Cairo surface goes while its pixels still
    // exist.
    if (cairo_) cairo_surface_destroy(cairo_);
}

void Surface::setSize(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounds the bits of a row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, so the
    // stride is 12 bytes, not 9.
    stride_ = ((width_ * bitsPerPixel_ + 31) / 32) * 4;
}

std::uint8_t* Surface::pixels() const {
    // Const readers can be the first to ask for pixels, which is why bits_ is mutable. A resize to
    // another size replaces the buffer, so pointers taken earlier must not be kept across it.
    if (bits_.size() != byteCount()) bits_.assign(byteCount(), 0);
    return bits_.data();
}

std::uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = row(y) + x * bytesPerPixel();
    return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

void Surface::setPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = row(y) + x * bytesPerPixel();
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
    if (bitsPerPixel_ == 32) p[3] = 0;
}

void Surface::fill(std::uint32_t rgb) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, rgb);
}

cairo_surface_t* Surface::cairoSurface() {
    if (!cairoDirect() || width_ == 0 || height_ == 0) return nullptr;
    if (!cairo_) cairo_ = cairo_image_surface_create_for_data(pixels(), CAIRO_FORMAT_RGB24, width_, height_, stride_);
    return cairo_;
}

void Surface::resize(int width, int height) {
    width = std::clamp(width, 0, maxSide);
    height = std::clamp(height, 0, maxSide);
    if (width == width_ && height == height_) return;
    if (cairo_) {
        cairo_surface_destroy(cairo_);
        cairo_ = nullptr;
    }
    if (bits_.empty()) {
        // Nothing was drawn at the old size, so there is nothing to keep.
        setSize(width, height);
        return;
    }
    // The old pixels move aside so that the first row() call below makes a zeroed buffer with the
    // new stride.
    std::vector<std::uint8_t> old = std::move(bits_);
    bits_.clear();
    const int oldWidth = width_, oldHeight = height_, oldStride = stride_;
    const bool flipped = bottomUp_;
    setSize(width, height);
    const int copyBytes = std::min(oldWidth, width_) * bytesPerPixel();
    // A side that shrinks to nothing leaves no row to copy (and no pixels to copy into).
    if (copyBytes <= 0) return;
    for (int y = 0; y < std::min(oldHeight, height_); ++y) {
        // Rows are matched from the top in either storage order: in a bottom-up surface 4 rows
        // high, the top row is stored at index 3.
        const std::uint8_t* from = old.data() + static_cast<std::size_t>(flipped ? oldHeight - 1 - y : y) * oldStride;
        std::memcpy(row(y), from, copyBytes);
    }
}

} // namespace kinemora::win
