// Creating, selecting, describing and deleting pens, brushes, fonts and bitmaps.
#include <algorithm>
#include <cstring>

#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WinGdi.h"

using namespace kinemora::win;

namespace {

// Turns the C-style pen, brush, font and bitmap calls into records held by the shared Gdi tables.
// A create function fills a record, gives up its ownership to the table and returns the number it
// got there as a handle. SelectObject puts such a handle into a slot of a device context and keeps
// the selection counts that let DeleteObject put off the deletion of an object still in use.
// Handles are looked up anew in each call, so an unknown one ends in a null, zero or false result.
Gdi& gdi() {
    return Gdi::instance();
}

// The cast changes just the handle's static type and checks nothing, so T has to match the record
// passed in.
template <class T>
T* addTyped(std::unique_ptr<GdiObject> object) {
    return static_cast<T*>(gdi().add(std::move(object)));
}

// Swaps the object a device context holds in one slot, keeping the selection counts.
HGDIOBJ swapSlot(HGDIOBJ& slot, HGDIOBJ object) {
    HGDIOBJ previous = slot;
    // The new object is counted before the old one is let go. Selecting the pen already held takes
    // its count from 1 to 2 and back to 1; the other order would pass through 0 and could delete a
    // pen whose deletion was requested.
    if (GdiObject* o = gdi().find(object)) ++o->selections;
    slot = object;
    gdi().deselected(previous);
    return previous;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    auto pen = std::make_unique<PenObject>();
    pen->style = style;
    // Zero and negative widths become 1, so a stored pen has a width of at least one.
    pen->width = std::max(1, width);
    // Keeps the three colour bytes and drops the top one: 0x02112233 is stored as 0x112233.
    pen->color = color & 0xFFFFFF;
    return addTyped<HPEN__>(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->color = color & 0xFFFFFF;
    return addTyped<HBRUSH__>(std::move(brush));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto brush = std::make_unique<BrushObject>();
    brush->style = BrushObject::Style::Hatch;
    brush->hatch = hatch;
    brush->color = color & 0xFFFFFF;
    return addTyped<HBRUSH__>(std::move(brush));
}

// The unnamed parameters are accepted and ignored. Nothing is looked up here: the request is
// stored, and fontOf in the text code resolves it at first use.
HFONT CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD, DWORD,
                  DWORD, DWORD, DWORD, const char* face) {
    auto font = std::make_unique<FontObject>();
    // Face names are at most 31 characters, as the system's are.
    font->request.face = face ? std::string(face, strnlen(face, 31)) : std::string();
    font->request.height = height;
    // Weight 0 means the caller doesn't care and is stored as FW_NORMAL, which GetObjectA then
    // reports.
    font->request.weight = weight == 0 ? FW_NORMAL : weight;
    font->request.italic = italic != 0;
    font->request.underline = underline != 0;
    font->request.strikeOut = strikeOut != 0;
    return addTyped<HFONT__>(std::move(font));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (!Surface::acceptableSize(width, height, 32)) return nullptr;
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->surface = std::make_unique<Surface>(width, height);
    return addTyped<HBITMAP__>(std::move(bitmap));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, void*, DWORD) {
    // Cleared before any check, so a caller that ignores a null result finds no stale pointer
    // here.
    if (bits) *bits = nullptr;
    if (!info) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biWidth <= 0 || height <= 0 || h.biCompression != BI_RGB || h.biHeight == INT32_MIN) return nullptr;
    if (!Surface::acceptableSize(h.biWidth, height, h.biBitCount)) return nullptr;
    auto bitmap = std::make_unique<BitmapObject>();
    // The sign of biHeight gives the row order and its magnitude the row count: -200 makes 200
    // rows stored top-down, 200 makes them bottom-up.
    bitmap->surface = std::make_unique<Surface>(h.biWidth, height, h.biBitCount, h.biHeight > 0);
    bitmap->dibSection = true;
    // Has to be read before the move below empties the local pointer. The pixels belong to the
    // surface, so the address handed out is good for as long as the bitmap object exists.
    if (bits) *bits = bitmap->surface->bits();
    return addTyped<HBITMAP__>(std::move(bitmap));
}

HGDIOBJ GetStockObject(int index) {
    return gdi().stockObject(index);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = gdi().context(hdc);
    GdiObject* o = gdi().find(object);
    if (!dc || !o) return nullptr;
    switch (o->kind) {
    case GdiObject::Kind::Pen: return swapSlot(dc->pen, object);
    case GdiObject::Kind::Brush: return swapSlot(dc->brush, object);
    case GdiObject::Kind::Font: return swapSlot(dc->font, object);
    case GdiObject::Kind::Bitmap: {
        auto* bitmap = static_cast<BitmapObject*>(o);
        if (dc->kind != DeviceContext::Kind::Memory) return nullptr;
        // Already in this context: returning early keeps the counts and the clip as they are, and
        // keeps the next test from refusing the bitmap because of its own selection.
        if (dc->bitmap == object) return object;
        // A bitmap held by another context is refused. Stock bitmaps are exempt and never get an
        // owner recorded, so several contexts can hold one at once.
        if (bitmap->selectedInto && !bitmap->stock) return nullptr;
        HGDIOBJ previous = swapSlot(dc->bitmap, object);
        if (!bitmap->stock) bitmap->selectedInto = hdc;
        // A new bitmap starts with no clip of the old one's size.
        dc->clip.reset();
        return previous;
    }
    case GdiObject::Kind::Region: {
        // Regions have no slot and no selection count; the clip gets a copy. What comes back is
        // the region's complexity code cast to a handle, so it must not be selected again to
        // restore the old state.
        const int kind = SelectClipRgn(hdc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(kind));
    }
    }
    return nullptr;
}

// For an object still selected somewhere, the deletion waits until the last context lets it go.
BOOL DeleteObject(HGDIOBJ object) {
    return gdi().release(object) ? TRUE : FALSE;
}

// Lends the handle without touching the selection counts; kinds without a slot here give null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT kind) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return nullptr;
    switch (kind) {
    case 1: return dc->pen;
    case 2: return dc->brush;
    case 6: return dc->font;
    case 7: return dc->bitmap;
    default: return nullptr;
    }
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    GdiObject* o = gdi().find(object);
    if (o && o->kind == GdiObject::Kind::Font) {
        // The font as requested, not as resolved: callers ask what they made.
        const FontRequest& r = static_cast<FontObject*>(o)->request;
        LOGFONTA lf;
        lf.lfHeight = r.height;
        lf.lfWeight = r.weight;
        lf.lfItalic = r.italic ? 1 : 0;
        lf.lfUnderline = r.underline ? 1 : 0;
        lf.lfStrikeOut = r.strikeOut ? 1 : 0;
        std::memcpy(lf.lfFaceName, r.face.data(), std::min<std::size_t>(r.face.size(), 31));
        // A null buffer asks for the size needed; a buffer that is too small gets 0 and is left
        // unwritten.
        if (!out) return sizeof(LOGFONTA);
        if (size < static_cast<int>(sizeof(LOGFONTA))) return 0;
        std::memcpy(out, &lf, sizeof lf);
        return sizeof(LOGFONTA);
    }
    if (!o || o->kind != GdiObject::Kind::Bitmap) return 0;
    const Surface& s = *static_cast<BitmapObject*>(o)->surface;
    BITMAP bm;
    bm.bmWidth = s.width();
    bm.bmHeight = s.height();
    bm.bmWidthBytes = s.stride();
    bm.bmBitsPixel = static_cast<WORD>(s.bitsPerPixel());
    // Pixel addresses are given out for DIB sections alone; other bitmaps report null.
    bm.bmBits = static_cast<BitmapObject*>(o)->dibSection ? const_cast<std::uint8_t*>(s.bits()) : nullptr;
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    // A DIB section asked for in full also reports the header it was made with.
    if (size >= static_cast<int>(sizeof(DIBSECTION)) && static_cast<BitmapObject*>(o)->dibSection) {
        DIBSECTION section;
        section.dsBm = bm;
        section.dsBmih.biWidth = s.width();
        // Restores the sign convention of CreateDIBSection: a top-down surface of 200 rows reports
        // -200.
        section.dsBmih.biHeight = s.bottomUp() ? s.height() : -s.height();
        section.dsBmih.biBitCount = static_cast<WORD>(s.bitsPerPixel());
        section.dsBmih.biSizeImage = static_cast<DWORD>(s.byteCount());
        std::memcpy(out, &section, sizeof section);
        return sizeof(DIBSECTION);
    }
    std::memcpy(out, &bm, sizeof(BITMAP));
    return sizeof(BITMAP);
}

// Drawing is synchronous: bits are current as soon as a call returns.
BOOL GdiFlush() {
    return TRUE;
}
