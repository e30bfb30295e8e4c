// Text output and measurement through cairo with fonts found by fontconfig.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/AnsiText.h"
#include "platform/win/CairoCanvas.h"
#include "platform/win/PixelPainter.h"
#include "platform/win/TextLayout.h"
#include "platform/win/WinGdi.h"

using namespace kinemora::win;

namespace {

// Draws and measures text with the font selected into a device context. A call fetches the
// resolved font, lays the text out into lines with tab stops, paints opaque backgrounds straight
// onto the surface and then draws the glyphs through a cairo canvas covering just the area needed.
// Positions stay logical until a box or background is converted to device coordinates. Measuring
// and drawing share the same font and tab helpers, so that their widths agree.
Gdi& gdi() {
    return Gdi::instance();
}

// Resolves the font at first use and keeps the result in the font object, so contexts sharing the
// font share the work. A context without a valid font falls back to the system font. The returned
// pointer belongs to the font object and may be null, which callers must test.
const ResolvedFont* fontOf(const DeviceContext& dc) {
    FontObject* font = gdi().font(dc.font);
    if (!font) font = gdi().font(GetStockObject(SYSTEM_FONT));
    if (!font) return nullptr;
    if (!font->resolved) font->resolved = resolveFont(font->request);
    return font->resolved.get();
}

// A negative length means the text runs to its terminator. Otherwise length is an upper limit and
// a terminator still ends the text: "abc" with length 10 gives three characters. The view points
// into the caller's buffer and must not outlive it.
std::string_view textOf(const char* text, int length) {
    if (!text) return {};
    return length < 0 ? std::string_view(text)
                      : std::string_view(text, strnlen(text, static_cast<std::size_t>(length)));
}

TabStops tabStops(const ResolvedFont& font, int count, const int* stops, int origin) {
    TabStops tabs;
    tabs.origin = origin;
    // Default stops lie eight average characters apart, so 56 units for an average width of 7.
    tabs.interval = 8 * font.averageCharWidth();
    // A single stop is a spacing that repeats, not a position, and is kept at 1 or more so that
    // tabs advance. Two or more stops are taken as a list of positions.
    if (stops && count == 1) tabs.interval = std::max(1, stops[0]);
    if (stops && count > 1) tabs.stops.assign(stops, stops + count);
    return tabs;
}

// Draws one line with its top-left at (x, y) in logical coordinates.
void drawLine(CairoCanvas& canvas, const DeviceContext& dc, const ResolvedFont& font, const LaidOutLine& line, int x,
              int y, const TabStops& tabs) {
    cairo_t* cr = canvas.get();
    cairo_set_scaled_font(cr, font.scaledFont());
    cairo_set_source_rgb(cr, GetRValue(dc.textColor) / 255.0, GetGValue(dc.textColor) / 255.0,
                         GetBValue(dc.textColor) / 255.0);
    const std::string& s = line.text;
    // Measured from the left edge of the line, not from the surface, as the tab stops are.
    int penX = 0;
    std::size_t start = 0;
    // The test includes the end of the string, so text ending in a tab gets one last empty piece,
    // which leaves through the break below.
    while (start <= s.size()) {
        std::size_t tab = s.find('\t', start);
        if (tab == std::string::npos) tab = s.size();
        const std::string piece = s.substr(start, tab - start);
        if (!piece.empty()) {
            // Cairo places text by its baseline, while y is the top of the cell: with y = 10 and
            // an ascent of 12 the baseline is at 22.
            cairo_move_to(cr, x + penX, y + font.ascent());
            cairo_show_text(cr, ansiToUtf8(piece).c_str());
        }
        if (tab >= s.size()) break;
        // Only a piece that a tab follows needs its width, to find the next stop.
        if (!piece.empty()) penX += font.textWidth(piece);
        penX = tabs.next(penX);
        start = tab + 1;
    }
    // A negative index means that no character is underlined.
    if (line.underlined >= 0 && line.underlined < static_cast<int>(s.size())) {
        // The text before the character is measured with the same stops, so the underline stays
        // beneath its character when tabs come first.
        const int ux = x + tabbedWidth(font, std::string_view(s).substr(0, line.underlined), tabs);
        const int uw = font.textWidth(std::string_view(s).substr(line.underlined, 1));
        cairo_rectangle(cr, ux, y + font.ascent() + 1, uw, 1);
        cairo_fill(cr);
    }
}

void fillBackground(const DeviceContext& dc, const RECT& logical) {
    // In any mode but OPAQUE the pixels behind the text stay as they are.
    if (dc.backMode != OPAQUE) return;
    const POINT a = dc.toDevice(logical.left, logical.top), b = dc.toDevice(logical.right, logical.bottom);
    const std::uint32_t rgb = rgbOf(dc.backColor);
    paintPixels(dc, Region::rect(a.x, a.y, b.x, b.y), [&](std::uint8_t* p, int, int) { storePixel(p, rgb); });
}

RECT toDeviceBox(const DeviceContext& dc, const RECT& logical) {
    const POINT a = dc.toDevice(logical.left, logical.top), b = dc.toDevice(logical.right, logical.bottom);
    return {a.x, a.y, b.x, b.y};
}

// What a line drawn at (x, y) can touch, in logical coordinates: its cell with two rows to spare and its glyphs'
// ink with a pixel to spare, so that the canvas copies no more pixels than the line can change. A line with tabs,
// whose pieces move to the stops, keeps the widest glyph's reach on either side.
RECT reachOf(const ResolvedFont& font, const LaidOutLine& line, const RECT& cell, int x, int y) {
    RECT reach = cell;
    // Ink extents of the whole string would ignore the jumps to the stops, so tabbed text takes
    // the wider estimate. So does a font without a scaled font to measure with.
    if (line.text.find('\t') != std::string::npos || font.scaledFont() == nullptr) {
        InflateRect(&reach, font.maxCharWidth(), 2);
        return reach;
    }
    InflateRect(&reach, 0, 2);
    cairo_text_extents_t ink;
    cairo_scaled_font_text_extents(font.scaledFont(), ansiToUtf8(line.text).c_str(), &ink);
    // Text without ink, such as spaces, needs no more than its cell.
    if (ink.width <= 0 || ink.height <= 0) return reach;
    // Bearings count from the baseline origin. With y = 10, an ascent of 12 and a y bearing of
    // -9.5, the ink starts at 12.5; rounding down and sparing a pixel makes the top 11.
    const double left = x + ink.x_bearing, top = y + font.ascent() + ink.y_bearing;
    reach.left = std::min(reach.left, static_cast<LONG>(std::floor(left)) - 1);
    reach.top = std::min(reach.top, static_cast<LONG>(std::floor(top)) - 1);
    reach.right = std::max(reach.right, static_cast<LONG>(std::ceil(left + ink.width)) + 1);
    reach.bottom = std::max(reach.bottom, static_cast<LONG>(std::ceil(top + ink.height)) + 1);
    return reach;
}

// Shared by TextOutA and TabbedTextOutA. Draws a single line and returns its width in the low word
// and the cell height in the high word, or 0 without a context or font.
LONG drawTabbed(HDC hdc, int x, int y, std::string_view text, const TabStops* givenTabs, bool prefixes) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return 0;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return 0;
    const TabStops tabs = givenTabs ? *givenTabs : tabStops(*font, 0, nullptr, x);
    TextLayoutOptions options;
    options.singleLine = true;
    options.prefixes = prefixes;
    std::vector<LaidOutLine> lines = layOutText(*font, text, options, tabs);
    const LaidOutLine& line = lines.front();
    const RECT cell{x, y, x + line.width, y + font->cellHeight()};
    // Comes before the canvas is built, because the canvas works on a copy of the pixels in its
    // box and would miss a fill made later.
    fillBackground(*dc, cell);
    CairoCanvas canvas(*dc, toDeviceBox(*dc, reachOf(*font, line, cell, x, y)));
    if (canvas) drawLine(canvas, *dc, *font, line, x, y, tabs);
    return static_cast<LONG>(MAKELPARAM(line.width, font->cellHeight()));
}

} // namespace

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length) {
    if (!gdi().context(hdc)) return FALSE;
    drawTabbed(hdc, x, y, textOf(text, length), nullptr, false);
    return TRUE;
}

LONG TabbedTextOutA(HDC hdc, int x, int y, const char* text, int length, int tabCount, const int* stops,
                    int tabOrigin) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return 0;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return 0;
    // Drawing counts from the line's left edge, so the origin is shifted to match: a tab origin of
    // 10 for text at x = 30 becomes -20.
    const TabStops tabs = tabStops(*font, tabCount, stops, tabOrigin - x);
    return drawTabbed(hdc, x, y, textOf(text, length), &tabs, false);
}

// Lays the text out once, then either reports its size or places and draws it. The first pass over
// the lines sets their positions and paints backgrounds, the second draws the glyphs.
int DrawTextA(HDC hdc, const char* text, int length, RECT* rect, UINT format) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !rect) return 0;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return 0;
    const TabStops tabs = tabStops(*font, 0, nullptr, 0);
    TextLayoutOptions options;
    options.singleLine = (format & DT_SINGLELINE) != 0;
    options.wordBreak = (format & DT_WORDBREAK) != 0;
    // An ampersand marks the underlined character unless DT_NOPREFIX is given.
    options.prefixes = (format & DT_NOPREFIX) == 0;
    options.wrapWidth = rect->right - rect->left;
    const std::vector<LaidOutLine> lines = layOutText(*font, textOf(text, length), options, tabs);
    const int lineHeight = font->cellHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);

    // Measuring changes the right and bottom edges, leaves the top left corner in place and
    // returns before anything is drawn.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    // Vertical placement applies to the whole block of lines, not only to single lines.
    int y = rect->top;
    // Centring wins if both flags are set. For a rectangle from 10 to 110 and 40 rows of text, y
    // is 40 when centred and 70 at the bottom. Text taller than the rectangle starts above its
    // top.
    if (format & DT_VCENTER)
        y = rect->top + (rect->bottom - rect->top - total) / 2;
    else if (format & DT_BOTTOM)
        y = rect->bottom - total;

    const bool clipped = (format & DT_NOCLIP) == 0;
    RECT area = *rect;
    // Unclipped text may leave the rectangle on any side, depending on its alignment, so the area
    // grows to hold the widest line placed from either edge and the full block of lines.
    if (!clipped) {
        area = {std::min<LONG>(rect->left, rect->right - widest), std::min<LONG>(rect->top, y),
                std::max<LONG>(rect->right, rect->left + widest), std::max<LONG>(rect->bottom, y + total)};
    }
    // The clip is narrowed on a local copy, so the caller's context keeps its own clip after the
    // call.
    DeviceContext drawing = *dc;
    if (clipped) {
        const RECT box = toDeviceBox(*dc, *rect);
        Region limit = Region::rect(box.left, box.top, box.right, box.bottom);
        drawing.clip = dc->clip ? dc->clip->intersected(limit) : limit;
    }
    RECT box = toDeviceBox(*dc, area);
    // Glyphs can reach outside their cells, so the canvas gets the widest character's width on
    // both sides and two rows above and below.
    InflateRect(&box, font->maxCharWidth(), 2);
    int lineY = y;
    std::vector<int> xs;
    for (const auto& line : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        xs.push_back(x);
        // Backgrounds of the whole block are painted before the canvas takes its copy, so a later
        // line's fill can't cover glyphs of the line above.
        fillBackground(drawing, {x, lineY, x + line.width, lineY + lineHeight});
        lineY += lineHeight;
    }
    {
        CairoCanvas canvas(drawing, box);
        if (canvas)
            for (std::size_t i = 0; i < lines.size(); ++i)
                drawLine(canvas, drawing, *font, lines[i], xs[i], y + static_cast<int>(i) * lineHeight, tabs);
    }
    // The distance from the rectangle's top to the end of the text, offset included: top 10, y =
    // 40 and 40 rows of text give 70.
    return (y - rect->top) + total;
}

DWORD GetTabbedTextExtentA(HDC hdc, const char* text, int length, int tabCount, const int* stops) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return 0;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return 0;
    const int width = tabbedWidth(*font, textOf(text, length), tabStops(*font, tabCount, stops, 0));
    // The width has 16 bits in the packed result, so a larger one is held at 65535 instead of
    // spilling over.
    return static_cast<DWORD>(MAKELPARAM(std::min(width, 0xFFFF), font->cellHeight()));
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int length, SIZE* size) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !size) return FALSE;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return FALSE;
    size->cx = font->textWidth(textOf(text, length));
    size->cy = font->cellHeight();
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc || !metrics) return FALSE;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return FALSE;
    // Looked up without the system font fallback of fontOf. If the context holds no valid font,
    // this is null and the weight and slant below take their plain defaults. Otherwise they are
    // the requested values, while the sizes come from the resolved font.
    const FontObject* object = gdi().font(dc->font);
    metrics->tmHeight = font->cellHeight();
    metrics->tmAscent = font->ascent();
    metrics->tmDescent = font->descent();
    metrics->tmInternalLeading = font->internalLeading();
    metrics->tmExternalLeading = 0;
    metrics->tmAveCharWidth = font->averageCharWidth();
    metrics->tmMaxCharWidth = font->maxCharWidth();
    metrics->tmWeight = object ? object->request.weight : FW_NORMAL;
    metrics->tmItalic = object && object->request.italic ? 1 : 0;
    return TRUE;
}

int GetTextFaceA(HDC hdc, int size, char* face) {
    DeviceContext* dc = gdi().context(hdc);
    if (!dc) return 0;
    const ResolvedFont* font = fontOf(*dc);
    if (!font) return 0;
    const std::string& family = font->family();
    // Without a usable buffer the result is the size needed, terminator included; after a copy it
    // is the number of characters written without it. For "Sans" a query gives 5, and a buffer of
    // 4 receives "San" and returns 3.
    if (!face || size <= 0) return static_cast<int>(family.size()) + 1;
    const std::size_t n = std::min(family.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(face, family.data(), n);
    face[n] = '\0';
    return static_cast<int>(n);
}
