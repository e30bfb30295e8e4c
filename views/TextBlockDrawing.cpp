/*
 * Draws single characters of a text block through GDI. TextBlockPainter turns a character's page
 * position into a rectangle on the target and, at 100 per cent in both scales, writes it there
 * directly with a font kept for later characters. With other scales drawScaledGlyph draws the
 * character into one PixelBitmap, stretches that into a second and combines the result with the
 * target. Neither way leaves its own font selected in the target.
 */
#include "views/TextBlockDrawing.h"

#include "platform/win/WinConstants.h"
#include "platform/win/WinGdi.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextChar.h"
#include "views/TextBlockLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMargin = 5;
constexpr COLORREF kVariableColour = RGB(192, 64, 64);
constexpr COLORREF kUnfocusedColour = RGB(128, 128, 128);
constexpr COLORREF kTextColour = RGB(0, 0, 0);

// The family the platform's fonts know the attribute's face by.
std::string familyOf(const TextAttr& attr) {
    const FontEntry* entry = InstalledFontList::entryAt(InstalledFontList::findFont(attr.fontName()));
    return entry ? entry->family : std::string(attr.fontName());
}

// GDI reads a negative height as the character height rather than the cell height, and zero as a
// request for its default size, hence the floor of 1. Fractions are dropped: 12.7 asks for -12,
// 0.4 for -1.
HFONT createFont(const TextAttr& attr) {
    const int pixels = int(std::min(std::fabs(attr.size), 4096.0));
    return CreateFontA(-std::max(pixels, 1), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, familyOf(attr).c_str());
}

// The character as the platform's text drawing takes it: Windows-1252 bytes.
char ansiByte(uint16_t code) {
    return code < 256 ? char(code) : '?';
}

// A 32-bit top-down bitmap in a memory device of its own.
class PixelBitmap {
public:
    PixelBitmap(HDC like, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The negative height puts the top row first. Rows of 32-bit pixels have no padding, so
        // pixel (x, y) is at y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<uint32_t*>(bits);
        dc_ = CreateCompatibleDC(like);
        if (bitmap_ && dc_) previous_ = SelectObject(dc_, bitmap_);
    }
    ~PixelBitmap() {
        if (dc_) {
            // A bitmap cannot be deleted while it is selected into a device, so the earlier one
            // goes back first.
            if (previous_) SelectObject(dc_, previous_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
    }
    PixelBitmap(const PixelBitmap&) = delete;
    PixelBitmap& operator=(const PixelBitmap&) = delete;

    bool valid() const { return pixels_ && dc_; }
    HDC dc() const { return dc_; }
    uint32_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

// Nearest-pixel stretch of one bitmap onto another of a different size.
void stretchPixels(const PixelBitmap& from, PixelBitmap& to) {
    for (int y = 0; y < to.height(); ++y) {
        // The source row is rounded down: from 10 rows to 25, target rows 0 to 2 read row 0, row 3
        // reads row 1 and row 24 reads row 9.
        const int sy = std::min(from.height() - 1, int(int64_t(y) * from.height() / to.height()));
        const uint32_t* row = from.pixels() + size_t(sy) * size_t(from.width());
        uint32_t* out = to.pixels() + size_t(y) * size_t(to.width());
        for (int x = 0; x < to.width(); ++x)
            out[x] = row[std::min(from.width() - 1, int(int64_t(x) * from.width() / to.width()))];
    }
}

} // namespace

void drawScaledGlyph(HDC dc, uint16_t code, int ascent, const TextAttr& attr, const RECT& rect) {
    // A glyph bitmap larger than any screen is not drawn.
    constexpr int kLargestSide = 8192;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return;
    const double sx = attr.widthScale * 0.01, sy = attr.heightScale * 0.01;
    const double stretchedW = width * sx, stretchedH = height * sy;
    // The negated test also turns away a NaN scale, before the sizes are converted to int below.
    if (!(stretchedW >= 1 && stretchedH >= 1 && stretchedW <= kLargestSide && stretchedH <= kLargestSide)) return;
    PixelBitmap glyph(dc, width, height);
    PixelBitmap stretched(dc, int(stretchedW), int(stretchedH));
    if (!glyph.valid() || !stretched.valid()) return;
    std::fill(glyph.pixels(), glyph.pixels() + size_t(width) * size_t(height), 0u);
    HFONT font = createFont(attr);
    HGDIOBJ previous = SelectObject(glyph.dc(), font);
    SetBkMode(glyph.dc(), TRANSPARENT);
    SetTextColor(glyph.dc(), RGB(255, 255, 255));
    const char text = ansiByte(code);
    TextOutA(glyph.dc(), 0, ascent - attr.ascent(), &text, 1);
    // GDI may still hold the text in its batch, and the pixels are read straight from memory next.
    GdiFlush();
    SelectObject(glyph.dc(), previous);
    DeleteObject(font);
    stretchPixels(glyph, stretched);
    // With an ascent of 20 and a height scale of 50 the top moves down by 10, and the halved
    // ascent of 10 ends on the same baseline.
    const int top = rect.top + int((1.0 - sy) * attr.ascent());
    // Black pixels leave the target as it was and white ones invert it, so the glyph needs no mask
    // and uses no text colour.
    BitBlt(dc, rect.left, top, stretched.width(), stretched.height(), stretched.dc(), 0, 0, SRCINVERT);
}

TextBlockPainter::~TextBlockPainter() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

void TextBlockPainter::draw(const TextChar& character, const TextAttr& attr, int x, int y) {
    if (target_ == nullptr || target_->dc == nullptr || !attr.hasFont()) return;
    const int left = x - target_->scrollX + kMargin;
    const int baseline = y + target_->topOffset - target_->scrollY + kMargin;
    // The rectangle has the unscaled size. A baseline at 35 with an ascent of 12 gives a top of
    // 23, which is where the text output starts.
    const RECT rect{left, baseline - attr.ascent(), left + attr.maxCharWidth(), baseline + attr.descent()};
    if (attr.widthScale != 100.0 || attr.heightScale != 100.0) {
        drawScaledGlyph(target_->dc, character.code, attr.ascent(), attr, rect);
        return;
    }
    // Sizes 12.2 and 12.7 share an entry, as createFont drops the fraction as well. A new entry
    // starts out null and is filled through the reference; the destructor deletes the fonts.
    HFONT& font = fonts_[{std::string(attr.fontName()), int(attr.size)}];
    if (font == nullptr) font = createFont(attr);
    HGDIOBJ previous = SelectObject(target_->dc, font);
    SetBkMode(target_->dc, TRANSPARENT);
    SetTextColor(target_->dc, character.inVariable ? kVariableColour
                              : !target_->focused  ? kUnfocusedColour
                                                   : kTextColour);
    const char text = ansiByte(character.code);
    TextOutA(target_->dc, rect.left, rect.top, &text, 1);
    SelectObject(target_->dc, previous);
}
