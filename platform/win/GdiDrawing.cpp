// Lines, shapes, fills and frames. Thin solid lines and rectangle fills are drawn pixel by pixel
// so that they land exactly where the system puts them; curves and wide pens go through cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/win/CairoCanvas.h"
#include "platform/win/PixelPainter.h"
#include "platform/win/ScreenSampling.h"
#include "platform/win/WinGdi.h"

using namespace kinemora::win;

namespace {

Gdi& gdi() {
    return Gdi::instance();
}

constexpr double kPi = std::numbers::pi;

// Taking the minimum and maximum per axis keeps the result ordered even when the caller passes
// reversed corners or the mapping flips an axis. Right and bottom are treated as exclusive edges,
// as in the one-pixel runs that thinLine builds.
RECT deviceRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
    const POINT a = dc.toDevice(left, top), b = dc.toDevice(right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Region deviceRegion(const DeviceContext& dc, const RECT& r) {
    const RECT d = deviceRect(dc, r.left, r.top, r.right, r.bottom);
    return Region::rect(d.left, d.top, d.right, d.bottom);
}

// A solid brush takes the direct path. Anything else, including a null brush, goes to the sampler,
// which decides in paints() whether there is anything to draw.
void fillWithBrush(const DeviceContext& dc, const Region& area, const BrushObject* brush) {
    if (brush && brush->style == BrushObject::Style::Solid) {
        paintSolid(dc, area, rgbOf(brush->color));
        return;
    }
    BrushSampler sampler(dc, brush);
    if (!sampler.paints()) return;
    paintPixels(dc, area, [&](std::uint8_t* p, int x, int y) {
        std::uint32_t rgb;
        // When sample returns false the pixel keeps its old value, so a brush can leave gaps in
        // the area.
        if (sampler.sample(x, y, rgb)) storePixel(p, rgb);
    });
}

// The pixels of a thin line from a to b without its last pixel, as rectangles of runs.
Region thinLine(POINT a, POINT b) {
    Region line;
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    if (dx == 0 && dy == 0) return line;
    if (dy == 0) {
        // Runs are half-open, so a leftward line starts one pixel right of b to leave b out. From
        // x = 5 to x = 2, dx is 3 and x0 is 3, which covers 3, 4 and 5.
        const int x0 = b.x > a.x ? a.x : b.x + 1;
        return Region::rect(x0, a.y, x0 + dx, a.y + 1);
    }
    if (dx == 0) {
        const int y0 = b.y > a.y ? a.y : b.y + 1;
        return Region::rect(a.x, y0, a.x + 1, y0 + dy);
    }
    const int sx = b.x > a.x ? 1 : -1, sy = b.y > a.y ? 1 : -1;
    std::vector<POINT> pixels;
    // Integer error stepping: err tells which axis is behind, and one pass may step x, y or both.
    // From (0,0) to (4,2), err starts at 2 and the pixels are (0,0), (1,0), (2,1) and (3,1). The
    // loop ends on reaching b before storing it.
    int err = dx - dy, x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
        pixels.push_back({x, y});
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
    // A line has one run of pixels per row, so the rows become bands directly.
    std::sort(pixels.begin(), pixels.end(),
              [](const POINT& p, const POINT& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    // The sort put rows in ascending order, also for lines drawn upwards, and x ascending within a
    // row. The first and last pixel of a group are therefore the ends of its run. In the example
    // above the bands are row 0 with 0 to 2 and row 1 with 2 to 4, right end exclusive.
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t j = i + 1;
        while (j < pixels.size() && pixels[j].y == pixels[i].y) ++j;
        line.appendBand(pixels[i].y, pixels[i].y + 1,
                        {{static_cast<int>(pixels[i].x), static_cast<int>(pixels[j - 1].x) + 1}});
        i = j;
    }
    return line;
}

// Width 0 counts as thin, just like width 1. A null pen gives false, so callers may dereference
// the pen once this returns true.
bool isThinSolid(const PenObject* pen) {
    return pen && pen->style == PS_SOLID && pen->width <= 1;
}

// The pen color is combined with the destination through the context's rop2 mode instead of being
// stored. Under a mode such as XOR, painting a pixel twice cancels it. This is why thinLine omits
// the last pixel: the next connected segment begins there and paints it once.
void strokeThin(const DeviceContext& dc, const PenObject* pen, const Region& deviceLine) {
    const std::uint32_t rgb = rgbOf(pen->color);
    paintPixels(dc, deviceLine, [&](std::uint8_t* p, int, int) { applyRop2(p, rgb, dc.rop2); });
}

// Draws a line segment with the selected pen and leaves the current position at its end.
void drawLine(DeviceContext& dc, POINT to) {
    const PenObject* pen = gdi().pen(dc.pen);
    const POINT from = dc.position;
    // The position moves before any early return, so a null pen or a canvas that can't be created
    // still advances it. The old position has to be copied first, as it is the start of the
    // segment.
    dc.position = to;
    if (!pen || pen->style == PS_NULL) return;
    if (isThinSolid(pen)) {
        strokeThin(dc, pen, thinLine(dc.toDevice(from.x, from.y), dc.toDevice(to.x, to.y)));
        return;
    }
    // The box is in device pixels and must hold the whole stroke, including the round caps that
    // reach half a pen width past each end point. The extra 2 leaves room for soft edges.
    const int pad = pen->width + 2;
    RECT box =
        deviceRect(dc, std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
    InflateRect(&box, pad, pad);
    CairoCanvas canvas(dc, box);
    if (!canvas || !canvas.setPenSource(pen)) return;
    cairo_t* cr = canvas.get();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Whole numbers in cairo lie on the edges between pixels, so adding a half puts the line
    // through pixel centers. The path uses logical coordinates, although the canvas box is in
    // device coordinates.
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
    cairo_stroke(cr);
}

// Gives the device area a cairo shape may touch, with the outline's width included. With an
// unscaled mapping and a pen of width 3, edges at 10 and 20 grow by 5 to 5 and 25. A missing pen
// is counted as width 1.
RECT shapeBox(const DeviceContext& dc, int left, int top, int right, int bottom, const PenObject* pen) {
    RECT box = deviceRect(dc, left, top, right, bottom);
    const int pad = (pen ? pen->width : 1) + 2;
    InflateRect(&box, pad, pad);
    return box;
}

// Fills then strokes the current cairo path with the context's brush and pen.
void fillAndStroke(CairoCanvas& canvas, const DeviceContext& dc) {
    cairo_t* cr = canvas.get();
    // Filling comes first so that the outline lies on top of it. The preserving calls keep the
    // path for the next step, and either step is skipped when its source can't be set. The path is
    // cleared at the end in every case.
    if (canvas.setBrushSource(gdi().brush(dc.brush))) cairo_fill_preserve(cr);
    if (canvas.setPenSource(gdi().pen(dc.pen))) cairo_stroke_preserve(cr);
    cairo_new_path(cr);
}

void ellipsePath(cairo_t* cr, double left, double top, double right, double bottom) {
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The lower bound of 0.5 keeps a flat shape from giving a zero scale, which cairo can't invert
    // and which would put the context into an error state.
    const double rx = std::max(0.5, (right - left) / 2.0), ry = std::max(0.5, (bottom - top) / 2.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The scale turns the unit circle into the ellipse and must be undone before stroking, or the
    // pen would be stretched with it. The path itself keeps its shape after the restore.
    cairo_restore(cr);
}

} // namespace

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return FALSE;
    drawLine(*dc, {x, y});
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !points || count < 2) return FALSE;
    // drawLine takes its start from the current position and moves it on, which chains the
    // segments. Polyline must leave the caller's position unchanged, so it is put back afterwards.
    const POINT saved = dc->position;
    dc->position = points[0];
    for (int i = 1; i < count; ++i) drawLine(*dc, points[i]);
    dc->position = saved;
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return FALSE;
    // The corners are ordered first because the insets of one below assume that left and top are
    // the smaller values.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const PenObject* pen = gdi().pen(dc->pen);
    const bool outlined = pen && pen->style != PS_NULL;
    if (!outlined) {
        // Without a pen the shape is one pixel smaller, as the outline would have covered it.
        fillWithBrush(*dc, deviceRegion(*dc, {left, top, right - 1, bottom - 1}), gdi().brush(dc->brush));
        return TRUE;
    }
    if (isThinSolid(pen)) {
        // The brush covers just the interior, and the outline is painted separately as outer minus
        // inner. With left 0 and right 10, the fill spans 1 to 9 and the outline takes columns 0
        // and 9. The two don't overlap, so a rop2 mode combines the pen with the old background
        // and not with the new fill.
        fillWithBrush(*dc, deviceRegion(*dc, {left + 1, top + 1, right - 1, bottom - 1}), gdi().brush(dc->brush));
        const Region outer = deviceRegion(*dc, {left, top, right, bottom});
        const Region inner = deviceRegion(*dc, {left + 1, top + 1, right - 1, bottom - 1});
        strokeThin(*dc, pen, Region::combine(outer, inner, Region::Op::Diff));
        return TRUE;
    }
    CairoCanvas canvas(*dc, shapeBox(*dc, left, top, right, bottom, pen));
    if (!canvas) return TRUE;
    // The path runs through the centers of the border pixels: for 0 to 10 it goes from 0.5 to 9.5,
    // hence the width of 9. The pen's width spreads evenly to both sides of it.
    cairo_rectangle(canvas.get(), left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    fillAndStroke(canvas, *dc);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return FALSE;
    CairoCanvas canvas(*dc, shapeBox(*dc, left, top, right, bottom, gdi().pen(dc->pen)));
    if (!canvas) return TRUE;
    // The half-pixel inset again follows the centers of the outermost pixels. Bounds of 0 and 10
    // give center 5 and radius 4.5.
    ellipsePath(canvas.get(), left + 0.5, top + 0.5, right - 0.5, bottom - 0.5);
    fillAndStroke(canvas, *dc);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !points || count < 2) return FALSE;
    // The bounding box of all points sizes the canvas, so it has to be known before the path is
    // built.
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min<int>(left, points[i].x);
        right = std::max<int>(right, points[i].x);
        top = std::min<int>(top, points[i].y);
        bottom = std::max<int>(bottom, points[i].y);
    }
    CairoCanvas canvas(*dc, shapeBox(*dc, left, top, right, bottom, gdi().pen(dc->pen)));
    if (!canvas) return TRUE;
    cairo_t* cr = canvas.get();
    // The rule matters where the outline crosses itself: even-odd leaves areas enclosed twice
    // empty, while winding fills areas whose turns don't cancel out.
    cairo_set_fill_rule(cr, dc->polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    fillAndStroke(canvas, *dc);
    return TRUE;
}

// The start and end points need not lie on the curve. They set directions from the center, and the
// arc runs counter-clockwise between them on the ellipse that Ellipse would outline for the same
// bounds. The current position is neither used nor changed.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return FALSE;
    const PenObject* pen = gdi().pen(dc->pen);
    CairoCanvas canvas(*dc, shapeBox(*dc, left, top, right, bottom, pen));
    if (!canvas || !canvas.setPenSource(pen)) return TRUE;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = std::max(0.5, (right - left - 1) / 2.0), ry = std::max(0.5, (bottom - top - 1) / 2.0);
    // Counter-clockwise on the screen means decreasing angles in y-down coordinates.
    double a0 = std::atan2((yStart - cy) / ry, (xStart - cx) / rx);
    // Dividing by the radii converts the point into the unit circle's space, where the arc is
    // built. Without it the angles would be off whenever the radii differ.
    double a1 = std::atan2((yEnd - cy) / ry, (xEnd - cx) / rx);
    // Forces the end below the start, so that the sweep is always negative. Equal directions
    // become a full turn and draw the whole ellipse instead of nothing. A start of 0 and an end of
    // pi/2 become 0 and -3pi/2, three quarters of a turn.
    if (a1 >= a0) a1 -= 2 * kPi;
    cairo_t* cr = canvas.get();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
    cairo_stroke(cr);
    return TRUE;
}

BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
    DeviceContext* dc = gdi().context(hdc);
    // The limit keeps the unsigned radius well within the range of int for the cast and the box
    // below.
    if (!dc || radius > 1000000) return FALSE;
    const double r = radius;
    const double a0 = startAngle * kPi / 180.0, a1 = (startAngle + sweepAngle) * kPi / 180.0;
    // The sine is subtracted because y grows downwards. With center (100,100), radius 50, start 90
    // and sweep 90, the arc begins at (100,50) and ends at (50,100).
    const POINT start{static_cast<LONG>(std::lround(x + r * std::cos(a0))),
                      static_cast<LONG>(std::lround(y - r * std::sin(a0)))};
    const POINT end{static_cast<LONG>(std::lround(x + r * std::cos(a1))),
                    static_cast<LONG>(std::lround(y - r * std::sin(a1)))};
    // Joins the current position to the start of the arc with the selected pen. This sets the
    // position to the start, and it is moved to the arc's end below even if the arc itself can't
    // be drawn.
    drawLine(*dc, start);
    const PenObject* pen = gdi().pen(dc->pen);
    const int ir = static_cast<int>(radius);
    CairoCanvas canvas(*dc, shapeBox(*dc, x - ir, y - ir, x + ir + 1, y + ir + 1, pen));
    if (canvas && canvas.setPenSource(pen)) {
        cairo_t* cr = canvas.get();
        // Angles count counter-clockwise with y up; the screen's y points down.
        if (sweepAngle >= 0)
            cairo_arc_negative(cr, x + 0.5, y + 0.5, r, -a0, -a1);
        else
            cairo_arc(cr, x + 0.5, y + 0.5, r, -a0, -a1);
        cairo_stroke(cr);
    }
    dc->position = end;
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = gdi().context(hdc);
    const BrushObject* b = gdi().brush(brush);
    if (!dc || !rect || !b) return 0;
    fillWithBrush(*dc, deviceRegion(*dc, *rect), b);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = gdi().context(hdc);
    const BrushObject* b = gdi().brush(brush);
    // Empty and reversed rectangles are refused here, before deviceRect could reorder their
    // corners into a valid area.
    if (!dc || !rect || !b || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
    const Region outer = deviceRegion(*dc, *rect);
    const Region inner = deviceRegion(*dc, {rect->left + 1, rect->top + 1, rect->right - 1, rect->bottom - 1});
    fillWithBrush(*dc, Region::combine(outer, inner, Region::Op::Diff), b);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !rect) return FALSE;
    // R2_NOT ignores the pen color, so the 0 passed has no effect. Inverting the same area a
    // second time restores it.
    paintPixels(*dc, deviceRegion(*dc, *rect), [](std::uint8_t* p, int, int) { applyRop2(p, 0, R2_NOT); });
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
    const Region outer = deviceRegion(*dc, *rect);
    const Region inner = deviceRegion(*dc, {rect->left + 1, rect->top + 1, rect->right - 1, rect->bottom - 1});
    // A dotted frame of every other pixel, inverted, so that drawing it twice removes it.
    paintPixels(*dc, Region::combine(outer, inner, Region::Op::Diff), [](std::uint8_t* p, int x, int y) {
        // The pattern follows the pixel coordinates, not the corner of the frame, so a repeated
        // call at the same place hits the same pixels.
        if (((x + y) & 1) == 0) applyRop2(p, 0, R2_NOT);
    });
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return FALSE;
    // A negative width or height extends to the left or upwards, as deviceRect reorders the
    // corners: x = 10 with width -4 covers 6 to 10.
    const Region area = deviceRegion(*dc, {x, y, x + width, y + height});
    switch (rop) {
    case PATCOPY: fillWithBrush(*dc, area, gdi().brush(dc->brush)); return TRUE;
    case BLACKNESS: paintPixels(*dc, area, [](std::uint8_t* p, int, int) { storePixel(p, 0); }); return TRUE;
    case WHITENESS: paintPixels(*dc, area, [](std::uint8_t* p, int, int) { storePixel(p, 0xFFFFFF); }); return TRUE;
    case DSTINVERT: paintPixels(*dc, area, [](std::uint8_t* p, int, int) { applyRop2(p, 0, R2_NOT); }); return TRUE;
    default: return FALSE;
    }
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return 0xFFFFFFFF;
    // The screen context is read through the sampling helper, with the coordinates passed on
    // unmapped.
    if (dc->kind == DeviceContext::Kind::Screen) return screenPixelAt(x, y);
    const POINT d = dc->toDevice(x, y);
    Surface* s = dc->surface();
    // The visible region is tested before the surface is read. A point outside it gives the same
    // invalid color value as a bad context.
    if (!s || !dc->visibleRegion().contains(d.x, d.y)) return 0xFFFFFFFF;
    return colorRefOf(s->pixel(d.x, d.y));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return 0xFFFFFFFF;
    const POINT d = dc->toDevice(x, y);
    paintPixels(*dc, Region::rect(d.x, d.y, d.x + 1, d.y + 1),
                [&](std::uint8_t* p, int, int) { storePixel(p, rgbOf(color)); });
    // Returns the requested color without its top byte. It isn't read back, so it doesn't tell
    // whether the pixel was painted.
    return color & 0xFFFFFF;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    DeviceContext* dc = gdi().context(hdc);
    RegionObject* r = gdi().region(region);
    const BrushObject* b = gdi().brush(brush);
    if (!dc || !r || !b) return FALSE;
    // Works on a copy, since the shift by the window origin must not alter the region object that
    // the handle refers to.
    Region area = r->region;
    area.offset(-dc->windowOrigin.x, -dc->windowOrigin.y);
    fillWithBrush(*dc, area, b);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
    DeviceContext* dc = gdi().context(hdc);
    RegionObject* r = gdi().region(region);
    const BrushObject* b = gdi().brush(brush);
    if (!dc || !r || !b || width < 1 || height < 1) return FALSE;
    Region area = r->region;
    area.offset(-dc->windowOrigin.x, -dc->windowOrigin.y);
    // The frame is what the region loses when shrunk by the frame's width and height.
    Region inner = area;
    // A pixel stays in the inner part if the area also covers the pixels at the frame's distance
    // on all four sides. Each shift starts from the full area, not from the shrunk one, so the
    // distances don't add up. For a 10 by 10 square with width 2 and height 1, inner spans 2 to 8
    // across and 1 to 9 down.
    for (auto [dx, dy] : {std::pair{width, 0}, std::pair{-width, 0}, std::pair{0, height}, std::pair{0, -height}}) {
        Region moved = area;
        moved.offset(dx, dy);
        inner = inner.intersected(moved);
    }
    fillWithBrush(*dc, Region::combine(area, inner, Region::Op::Diff), b);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = gdi().context(hdc);
    RegionObject* r = gdi().region(region);
    if (!dc || !r) return FALSE;
    Region area = r->region;
    area.offset(-dc->windowOrigin.x, -dc->windowOrigin.y);
    // As in InvertRect, a second call with the same region brings the old pixels back.
    paintPixels(*dc, area, [](std::uint8_t* p, int, int) { applyRop2(p, 0, R2_NOT); });
    return TRUE;
}
