// CairoCanvas: cairo over the pixels of a device context for shapes and text.
#include "platform/win/CairoCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/win/PixelPainter.h"
#include "platform/win/WinConstants.h"

namespace kinemora::win {

namespace {

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Rows go between the surface and cairo's scratch copy in whole words where the layouts allow. Cairo keeps blue,
// green and red in the low three bytes of a little-endian word, as a surface's pixel has them; a 32-bit surface's
// spare byte stays as it was, and a 24-bit row is read and written a word at a time, each word's fourth byte being
// the next pixel's first (written again with that pixel), the last pixel byte by byte.
constexpr bool kWordsHoldPixels = std::endian::native == std::endian::little;

// Fills cairo's 32-bit pixels from a surface row; step is the surface's bytes per pixel. Whatever
// the word paths don't cover goes through loadPixel.
void copyRowIn(std::uint32_t* to, const std::uint8_t* from, int count, int step) {
    if (kWordsHoldPixels && step == 4) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        return;
    }
    int x = 0;
    if (kWordsHoldPixels && step == 3) {
        // Stops one pixel early because each read takes four bytes. Three pixels are nine bytes:
        // the reads at 0 and 3 stay inside, one at 6 would touch a tenth byte.
        for (; x + 1 < count; ++x) {
            std::uint32_t word;
            std::memcpy(&word, from + x * 3, 4);
            to[x] = word & 0x00FFFFFFu;
        }
    }
    for (; x < count; ++x) to[x] = loadPixel(from + x * step);
}

void copyRowOut(std::uint8_t* to, const std::uint32_t* from, int count, int step) {
    int x = 0;
    if (kWordsHoldPixels && step == 4) {
        for (; x < count; ++x) {
            std::uint32_t kept;
            std::memcpy(&kept, to + x * 4, 4);
            const std::uint32_t merged = (kept & 0xFF000000u) | (from[x] & 0x00FFFFFFu);
            std::memcpy(to + x * 4, &merged, 4);
        }
        return;
    }
    // The order from left to right matters: writing pixel 0 also overwrites byte 3, which pixel 1
    // then sets right. Going backwards would spoil pixels already written.
    if (kWordsHoldPixels && step == 3)
        for (; x + 1 < count; ++x) std::memcpy(to + x * 3, &from[x], 4);
    for (; x < count; ++x) storePixel(to + x * step, from[x]);
}

} // namespace

// With no surface or nothing visible in deviceBox, cr_ stays null and the canvas tests false, so
// callers check it before drawing through get(). The context is kept by reference and must outlive
// the canvas.
CairoCanvas::CairoCanvas(const DeviceContext& dc, RECT deviceBox) : dc_(dc) {
    surface_ = dc.surface();
    if (!surface_) return;
    const Region visible = dc.visibleRegion().intersected(deviceBox);
    if (visible.empty()) return;
    box_ = visible.bounds();
    cairo_surface_t* target;
    if (surface_->cairoDirect()) {
        target = surface_->cairoSurface();
        if (!target) return;
        // The pixels may have been changed without cairo, which must then drop anything it has
        // cached of them.
        cairo_surface_mark_dirty(target);
    } else {
        const int w = box_.right - box_.left, h = box_.bottom - box_.top;
        scratch_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_surface_flush(scratch_);
        unsigned char* data = cairo_image_surface_get_data(scratch_);
        const int stride = cairo_image_surface_get_stride(scratch_);
        const int step = surface_->bytesPerPixel();
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* from = surface_->row(box_.top + y) + box_.left * step;
            auto* to = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            copyRowIn(to, from, w, step);
        }
        cairo_surface_mark_dirty(scratch_);
        // Lets the scratch copy be addressed in device coordinates: with box_.left = 100, device
        // column 105 lands in scratch column 5.
        cairo_surface_set_device_offset(scratch_, -box_.left, -box_.top);
        target = scratch_;
    }
    cr_ = cairo_create(target);
    // The visible rectangles are in device pixels, so the clip has to be set before the
    // translation below. cairo_clip also uses up the path.
    for (const RECT& r : visible.rects()) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr_);
    // From here on coordinates are logical: with a window origin of 10, logical x = 30 falls on
    // device column 20.
    cairo_translate(cr_, -dc.windowOrigin.x, -dc.windowOrigin.y);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

CairoCanvas::~CairoCanvas() {
    // The context ends first, so that its drawing is complete before the pixels are read back.
    if (cr_) cairo_destroy(cr_);
    if (!surface_) return;
    if (scratch_) {
        cairo_surface_flush(scratch_);
        const unsigned char* data = cairo_image_surface_get_data(scratch_);
        const int stride = cairo_image_surface_get_stride(scratch_);
        const int step = surface_->bytesPerPixel();
        const int w = box_.right - box_.left, h = box_.bottom - box_.top;
        // The whole box is copied back, not just what was drawn. Pixels changed there by other
        // means while the canvas existed are overwritten with the older copy, so other drawing to
        // the surface has to wait until the canvas is gone.
        for (int y = 0; y < h; ++y) {
            std::uint8_t* to = surface_->row(box_.top + y) + box_.left * step;
            const auto* from = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            copyRowOut(to, from, w, step);
        }
        cairo_surface_destroy(scratch_);
    } else if (cr_) {
        cairo_surface_flush(surface_->cairoSurface());
    }
    if (cr_) dc_.drawn();
}

bool CairoCanvas::setBrushSource(const BrushObject* brush) {
    if (!cr_ || !brush || brush->style == BrushObject::Style::Null) return false;
    if (brush->style == BrushObject::Style::Solid) {
        setColor(cr_, brush->color);
        return true;
    }
    // In opaque mode the gaps between hatch lines take the background color; otherwise their alpha
    // is 0 and what lies beneath shows through. That is why the tile has an alpha channel.
    const bool opaque = dc_.backMode == OPAQUE;
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const std::uint32_t line = 0xFF000000u | rgbOf(brush->color);
    const std::uint32_t back = opaque ? 0xFF000000u | rgbOf(dc_.backColor) : 0u;
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x) row[x] = hatchBit(brush->hatch, x, y) ? line : back;
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the tile, as the context later does to the pattern,
    // so both can be released here.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    // Hatches line up with the device pixels from the brush origin, wherever the logical origin is.
    cairo_matrix_init_translate(&m, -(dc_.windowOrigin.x + dc_.brushOrigin.x),
                                -(dc_.windowOrigin.y + dc_.brushOrigin.y));
    // The matrix leads from logical coordinates to the tile. With a window origin of 10 and a
    // brush origin of 2, logical x = 12 is device column 2 and takes tile column 0.
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

bool CairoCanvas::setPenSource(const PenObject* pen) {
    if (!cr_ || !pen || pen->style == PS_NULL) return false;
    setColor(cr_, pen->color);
    // A width of 0 still draws a line one pixel wide. The canvas only translates, so units are
    // pixels.
    cairo_set_line_width(cr_, std::max(1, pen->width));
    if (pen->style == PS_DASH) {
        // Six pixels drawn and two left out; the lengths don't grow with the pen's width.
        const double dashes[] = {6, 2};
        cairo_set_dash(cr_, dashes, 2, 0);
    } else if (pen->style == PS_DOT) {
        const double dashes[] = {1, 1};
        cairo_set_dash(cr_, dashes, 2, 0);
    }
    return true;
}

} // namespace kinemora::win
