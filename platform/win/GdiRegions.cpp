// Region objects and the clip region of a device context.
#include <algorithm>

#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WinGdi.h"

using namespace kinemora::win;

namespace {

// Creates, combines and queries region objects, and manages the clip that limits drawing in a
// device context. Regions live in the shared Gdi table and are changed in place under their
// handle, while a context's clip is a separate value copied in and out. A context without a clip
// differs from one whose clip is empty: the first may draw on its whole surface, the second
// nowhere. The clip calls that take logical coordinates convert them to device coordinates first.
Gdi& gdi() {
    return Gdi::instance();
}

HRGN addRegion(Region region) {
    auto object = std::make_unique<RegionObject>();
    object->region = std::move(region);
    return static_cast<HRGN>(gdi().add(std::move(object)));
}

// Without a clip of its own a context may draw on its whole surface.
Region currentClip(const DeviceContext& dc) {
    if (dc.clip) return *dc.clip;
    const Surface* s = dc.surface();
    return s ? Region::rect(0, 0, s->width(), s->height()) : Region();
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Corners may come in either order: (30, 5, 10, 25) gives the rectangle from (10, 5) to (30,
    // 25).
    return addRegion(
        Region::rect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 0) return nullptr;
    // Any fill mode other than WINDING is passed on as false, so unknown values are not refused.
    return addRegion(Region::polygon(points, count, fillMode == WINDING));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return addRegion(
        Region::ellipse(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
}

// Replaces the shape under the same handle. A context that took this region as its clip earlier
// keeps its copy of the old shape.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionObject* r = gdi().region(region);
    if (!r) return FALSE;
    r->region =
        Region::rect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    RegionObject* d = gdi().region(dest);
    RegionObject* ra = gdi().region(a);
    if (!d || !ra) return RGN_ERROR;
    // Copying needs one source, so this comes before b is looked up, and b may be null in this
    // mode.
    if (mode == RGN_COPY) {
        d->region = ra->region;
        return d->region.complexity();
    }
    RegionObject* rb = gdi().region(b);
    if (!rb) return RGN_ERROR;
    Region::Op op;
    switch (mode) {
    case RGN_AND: op = Region::Op::And; break;
    case RGN_OR: op = Region::Op::Or; break;
    case RGN_XOR: op = Region::Op::Xor; break;
    case RGN_DIFF: op = Region::Op::Diff; break;
    default: return RGN_ERROR;
    }
    // The result is complete before it is assigned, so dest may be the same region as a or b. The
    // error returns above leave dest unchanged.
    d->region = Region::combine(ra->region, rb->region, op);
    return d->region.complexity();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = gdi().region(region);
    if (!r) return RGN_ERROR;
    r->region.offset(dx, dy);
    return r->region.complexity();
}

int GetRgnBox(HRGN region, RECT* box) {
    RegionObject* r = gdi().region(region);
    if (!r || !box) return RGN_ERROR;
    *box = r->region.bounds();
    return r->region.complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    RegionObject* r = gdi().region(region);
    return r && r->region.contains(x, y) ? TRUE : FALSE;
}

// Compares shapes, not handles: two separate objects covering the same area are equal, while an
// unknown handle on either side gives FALSE.
BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = gdi().region(a);
    RegionObject* rb = gdi().region(b);
    return ra && rb && ra->region == rb->region ? TRUE : FALSE;
}

int SelectClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return RGN_ERROR;
    // A null region removes the clip, whereas an unknown handle is an error and leaves the current
    // clip in place.
    if (!region) {
        dc->clip.reset();
        return SIMPLEREGION;
    }
    RegionObject* r = gdi().region(region);
    if (!r) return RGN_ERROR;
    dc->clip = r->region; // a copy: the caller keeps and may delete its region
    return dc->clip->complexity();
}

// Returns -1 for an unknown context or region, 0 when the context has no clip, and 1 after copying
// the clip out. The caller's region changes in the last case alone.
int GetClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = gdi().context(hdc);
    RegionObject* r = gdi().region(region);
    if (!dc || !r) return -1;
    if (!dc->clip) return 0;
    r->region = *dc->clip;
    return 1;
}

int GetClipBox(HDC hdc, RECT* box) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !box) return RGN_ERROR;
    const Region visible = dc->visibleRegion();
    *box = visible.bounds();
    // The bounds are in device coordinates and callers expect logical ones. With a window origin
    // of (10, 20), a box from (0, 0) to (100, 50) is reported as (10, 20) to (110, 70).
    OffsetRect(box, dc->windowOrigin.x, dc->windowOrigin.y);
    return visible.complexity();
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return RGN_ERROR;
    const POINT a = dc->toDevice(left, top), b = dc->toDevice(right, bottom);
    // With no clip set, the starting point is the whole surface. The result is stored as a clip
    // even when it is empty, which then blocks drawing instead of lifting the limit.
    dc->clip = currentClip(*dc).intersected(Region::rect(a.x, a.y, b.x, b.y));
    return dc->clip->complexity();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return RGN_ERROR;
    const POINT a = dc->toDevice(left, top), b = dc->toDevice(right, bottom);
    // Cutting a hole needs something to cut from, which is why currentClip supplies the surface
    // rectangle when no clip is set.
    dc->clip = Region::combine(currentClip(*dc), Region::rect(a.x, a.y, b.x, b.y), Region::Op::Diff);
    return dc->clip->complexity();
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return FALSE;
    // The visible region is in device coordinates, so the logical point is converted before the
    // test.
    const POINT d = dc->toDevice(x, y);
    return dc->visibleRegion().contains(d.x, d.y) ? TRUE : FALSE;
}
