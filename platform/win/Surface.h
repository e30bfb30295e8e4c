// Pixels that a device context draws into: a window's own surface or a bitmap's bits.
// Rows are addressed from the top whatever the storage order; 32-bit pixels are B, G, R, x
// bytes, 24-bit pixels B, G, R.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace kinemora::win {

class Surface {
public:
    // A surface of its own: 32 bits per pixel, top-down.
    Surface(int width, int height);
    // A device-independent bitmap: 24 or 32 bits per pixel, rows padded to 4 bytes.
    Surface(int width, int height, int bitsPerPixel, bool bottomUp);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Largest accepted side, so that sizes from callers cannot overflow the byte count.
    static constexpr int maxSide = 32768;
    static bool acceptableSize(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    int stride() const { return stride_; }
    bool bottomUp() const { return bottomUp_; }
    // The pixels are taken (all zero) when first asked for: windows are laid out and resized many times before
    // they are painted, and a buffer made at each size would only be thrown away.
    std::uint8_t* bits() { return pixels(); }
    const std::uint8_t* bits() const { return pixels(); }
    std::size_t byteCount() const { return static_cast<std::size_t>(stride_) * height_; }

    std::uint8_t* row(int y) { return pixels() + static_cast<std::size_t>(bottomUp_ ? height_ - 1 - y : y) * stride_; }
    const std::uint8_t* row(int y) const {
        return pixels() + static_cast<std::size_t>(bottomUp_ ? height_ - 1 - y : y) * stride_;
    }
    int bytesPerPixel() const { return bitsPerPixel_ / 8; }
    // 0x00RRGGBB
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgb);
    void fill(std::uint32_t rgb);

    // Cairo draws straight into 32-bit top-down pixels; other layouts go through a scratch copy.
    bool cairoDirect() const { return bitsPerPixel_ == 32 && !bottomUp_; }
    cairo_surface_t* cairoSurface();

    // New size; what fits of the old pixels stays at the top left.
    void resize(int width, int height);

private:
    void setSize(int width, int height);
    std::uint8_t* pixels() const;
    int width_ = 0, height_ = 0, bitsPerPixel_ = 32, stride_ = 0;
    bool bottomUp_ = false;
    mutable std::vector<std::uint8_t> bits_;
    cairo_surface_t* cairo_ = nullptr;
};

} // namespace kinemora::win
