// PixelPainter: pixel-exact drawing for what the system draws pixel by pixel.
#include "platform/win/PixelPainter.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>

#include "platform/win/WinConstants.h"

namespace kinemora::win {

void paintSolid(const DeviceContext& dc, const Region& deviceArea, std::uint32_t rgb) {
    Surface* s = dc.surface();
    if (!s || deviceArea.empty()) return;
    const Region area = deviceArea.intersected(dc.visibleRegion());
    const int height = s->height();
    for (const auto& band : area.bands()) {
        const int rows = band.y1 - band.y0;
        // The rows of a band lie next to each other in memory whichever way the surface stores them.
        const int firstRow = s->bottomUp() ? height - band.y1 : band.y0;
        for (const auto& span : band.spans) {
            const int width = span.x1 - span.x0;
            if (s->bytesPerPixel() == 4) {
                // pixman fills whole rectangles with wide stores: the same four bytes as one store per pixel.
                auto* bits = reinterpret_cast<std::uint32_t*>(s->bits());
                const int stride = s->stride() / 4;
                if (!pixman_fill(bits, stride, 32, span.x0, firstRow, width, rows, rgb))
                    for (int r = 0; r < rows; ++r)
                        std::fill_n(bits + static_cast<std::size_t>(firstRow + r) * stride + span.x0, width, rgb);
                continue;
            }
            // Three bytes a pixel: one row of the span is painted, and copied to the others.
            std::uint8_t* first = s->bits() + static_cast<std::size_t>(firstRow) * s->stride() + span.x0 * 3;
            for (int x = 0; x < width; ++x) storePixel(first + x * 3, rgb);
            for (int r = 1; r < rows; ++r)
                std::memcpy(first + static_cast<std::size_t>(r) * s->stride(), first, width * 3);
        }
    }
    dc.drawn();
}

bool hatchBit(int hatch, int x, int y) {
    x &= 7;
    y &= 7;
    switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

BrushSampler::BrushSampler(const DeviceContext& dc, const BrushObject* brush)
    : brush_(brush), origin_(dc.brushOrigin), color_(brush ? rgbOf(brush->color) : 0), back_(rgbOf(dc.backColor)),
      opaque_(dc.backMode == OPAQUE) {}

bool BrushSampler::sample(int x, int y, std::uint32_t& rgb) const {
    if (!paints()) return false;
    if (brush_->style == BrushObject::Style::Solid) {
        rgb = color_;
        return true;
    }
    if (hatchBit(brush_->hatch, x - origin_.x, y - origin_.y)) {
        rgb = color_;
        return true;
    }
    if (!opaque_) return false;
    rgb = back_;
    return true;
}

void applyRop2(std::uint8_t* pixel, std::uint32_t penRgb, int rop2) {
    const std::uint32_t dst = loadPixel(pixel);
    switch (rop2) {
    case R2_BLACK: storePixel(pixel, 0); break;
    case R2_WHITE: storePixel(pixel, 0xFFFFFF); break;
    case R2_NOT: storePixel(pixel, ~dst & 0xFFFFFF); break;
    case R2_XORPEN: storePixel(pixel, (dst ^ penRgb) & 0xFFFFFF); break;
    default: storePixel(pixel, penRgb); break;
    }
}

} // namespace kinemora::win
