#include "platform/win/PixelPainter.h"

#include <algorithm>

#include "platform/win/WinConstants.h"

namespace kinemora::win {

void paintSolid(const DeviceContext& dc, const Region& deviceArea, std::uint32_t rgb) {
  Surface* s = dc.surface();
  if (!s || deviceArea.empty()) return;
  const Region area = deviceArea.intersected(dc.visibleRegion());
  const bool wide = s->bytesPerPixel() == 4;
  for (const auto& band : area.bands())
    for (int y = band.y0; y < band.y1; ++y) {
      std::uint8_t* row = s->row(y);
      for (const auto& span : band.spans) {
        if (wide) {
          std::fill_n(reinterpret_cast<std::uint32_t*>(row) + span.x0, span.x1 - span.x0, rgb);
          continue;
        }
        for (int x = span.x0; x < span.x1; ++x) storePixel(row + x * 3, rgb);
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
    : brush_(brush),
      origin_(dc.brushOrigin),
      color_(brush ? rgbOf(brush->color) : 0),
      back_(rgbOf(dc.backColor)),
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

}  // namespace kinemora::win
