// Pixel-exact drawing for what the system draws pixel by pixel: fills, frames, thin lines,
// inversion and blits. Runs a function over every pixel of an area that a device context may touch.
#pragma once

#include <cstdint>

#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"

namespace kinemora::win {

inline std::uint32_t rgbOf(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF colorRefOf(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

inline void storePixel(std::uint8_t* p, std::uint32_t rgb) {
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
}

inline std::uint32_t loadPixel(const std::uint8_t* p) {
    return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// fn(std::uint8_t* pixel, int deviceX, int deviceY)
template <class F>
void paintPixels(const DeviceContext& dc, const Region& deviceArea, F&& fn) {
    Surface* s = dc.surface();
    if (!s || deviceArea.empty()) return;
    const Region area = deviceArea.intersected(dc.visibleRegion());
    const int step = s->bytesPerPixel();
    for (const auto& band : area.bands())
        for (int y = band.y0; y < band.y1; ++y) {
            std::uint8_t* row = s->row(y);
            for (const auto& span : band.spans)
                for (int x = span.x0; x < span.x1; ++x) fn(row + x * step, x, y);
        }
    dc.drawn();
}

// One colour over an area: whole spans at a time.
void paintSolid(const DeviceContext& dc, const Region& deviceArea, std::uint32_t rgb);

// Where a brush puts colour: solid everywhere; a hatch on its lines and, in opaque mode, the
// background colour between them. Coordinates are device pixels.
class BrushSampler {
public:
    BrushSampler(const DeviceContext& dc, const BrushObject* brush);
    bool paints() const { return brush_ && brush_->style != BrushObject::Style::Null; }
    bool sample(int x, int y, std::uint32_t& rgb) const;

private:
    const BrushObject* brush_;
    POINT origin_;
    std::uint32_t color_, back_;
    bool opaque_;
};

bool hatchBit(int hatch, int x, int y);

// Applies a binary raster operation of a pen to one pixel.
void applyRop2(std::uint8_t* pixel, std::uint32_t penRgb, int rop2);

} // namespace kinemora::win
