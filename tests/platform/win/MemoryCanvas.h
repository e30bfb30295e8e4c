// A memory device context over a device-independent bitmap, for drawing tests.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/win/WinGdi.h"

namespace wintest {

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, int bitsPerPixel = 32, bool bottomUp = false)
        : width_(width), height_(height), bpp_(bitsPerPixel), bottomUp_(bottomUp) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        fill(0xFFFFFF);
    }
    ~MemoryCanvas() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    void* bits() const { return bits_; }
    int stride() const { return ((width_ * bpp_ + 31) / 32) * 4; }
    // 0x00RRGGBB of pixel (x, y), y from the top.
    std::uint32_t at(int x, int y) const {
        const int row = bottomUp_ ? height_ - 1 - y : y;
        const auto* p = static_cast<const std::uint8_t*>(bits_) + row * stride() + x * (bpp_ / 8);
        return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    void fill(std::uint32_t rgb) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const int row = bottomUp_ ? height_ - 1 - y : y;
                auto* p = static_cast<std::uint8_t*>(bits_) + row * stride() + x * (bpp_ / 8);
                p[0] = rgb & 0xFF;
                p[1] = (rgb >> 8) & 0xFF;
                p[2] = (rgb >> 16) & 0xFF;
            }
    }
    int count(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += at(x, y) == rgb;
        return n;
    }
    // Bounding box of pixels that differ from `background`; empty when none.
    RECT inkBox(std::uint32_t background = 0xFFFFFF) const {
        RECT box{width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) != background) {
                    box.left = x < box.left ? x : box.left;
                    box.top = y < box.top ? y : box.top;
                    box.right = x + 1 > box.right ? x + 1 : box.right;
                    box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
                }
        if (box.right < 0) box = RECT{};
        return box;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_, bpp_;
    bool bottomUp_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

} // namespace wintest
