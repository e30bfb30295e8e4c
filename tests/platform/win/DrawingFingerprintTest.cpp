// Pins every byte that fills, frames and blits leave in bitmaps of each pixel layout (32 and 24 bits, rows
// top-down and bottom-up), with clipping, a moved window origin, palettes, partial scan ranges, mirroring,
// stretching and the raster operations, so that the fast paths of these operations keep every pixel.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "MemoryCanvas.h"
#include "platform/win/WinGdi.h"

using wintest::MemoryCanvas;

namespace {

// Each drawing step runs on a freshly scrambled canvas, and the hash of the canvas's whole memory
// is compared with a stored value. The steps mix ordinary cases with edges: off-canvas and empty
// rectangles, mirrored sources, overlapping copies. Input is computed from byte positions, so
// every run starts from the same memory. The odd width matters: 97 pixels of three bytes make 291
// bytes, which is no multiple of four, so 24-bit rows need padding.
constexpr int kWidth = 97, kHeight = 61;

// Walks stride times height bytes, so a stray write into the row padding changes the result too.
// Each byte is mixed in before the multiplication, which makes the hash depend on the order of
// bytes; the unsigned product simply wraps at 64 bits.
uint64_t fingerprintOf(const MemoryCanvas& canvas) {
    const auto* bytes = static_cast<const unsigned char*>(canvas.bits());
    const std::size_t size = std::size_t(canvas.stride()) * canvas.height();
    uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// Every byte of the bitmap set from its place, the padding and the fourth byte of 32-bit pixels included.
void scramble(MemoryCanvas& canvas) {
    auto* bytes = static_cast<unsigned char*>(canvas.bits());
    const std::size_t size = std::size_t(canvas.stride()) * canvas.height();
    // The product alone would repeat every 256 bytes; the shifted term breaks that. Byte 0 is 0,
    // but byte 256 is 2, so pixels written to the wrong place are likely to show.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + (i >> 7));
}

// A bitmap of the given depth, its pixels and palette made from their places.
struct SourceDib {
    SourceDib(int width, int height, int bitCount, bool bottomUp) {
        // Room for 256 palette entries is kept at every depth, so the header and palette form one
        // block. The resize zeroes it, and a colour count left at 0 means the full palette for the
        // depth.
        storage.resize(sizeof(BITMAPINFOHEADER) + 256 * 4);
        auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = width;
        // A negative height marks a bitmap whose first row in memory is the top one.
        info->bmiHeader.biHeight = bottomUp ? height : -height;
        info->bmiHeader.biBitCount = static_cast<WORD>(bitCount);
        info->bmiHeader.biCompression = BI_RGB;
        auto* palette = storage.data() + sizeof(BITMAPINFOHEADER);
        for (int i = 0; i < 256 * 4; ++i) palette[i] = static_cast<unsigned char>(i * 37 + 11);
        // Rows are rounded up to whole 32-bit units: 23 pixels of 1 bit take 4 bytes, and 23
        // pixels of 24 bits take 69 bytes, padded to 72.
        const int stride = ((width * bitCount + 31) / 32) * 4;
        bits.resize(std::size_t(stride) * height);
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<unsigned char>(i * 29 + (i >> 5) * 3);
    }
    // Points into storage, so it is valid only while this object lives.
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(storage.data()); }
    std::vector<unsigned char> storage, bits;
};

// One drawing step on a canvas.
using Step = void (*)(MemoryCanvas&);

void fills(MemoryCanvas& c) {
    HBRUSH grey = CreateSolidBrush(RGB(140, 141, 142));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(10, 200, 30));
    // In turn: the whole canvas, one over the left edge, one over the top and right edges, a
    // single pixel, and one of zero width that must draw nothing. Right and bottom are exclusive.
    const RECT rects[] = {{0, 0, kWidth, kHeight}, {-5, 3, 20, 40}, {50, -9, 120, 17}, {7, 7, 8, 8}, {30, 30, 30, 50}};
    for (const RECT& r : rects) FillRect(c.dc(), &r, grey);
    RECT framed{12, 14, 60, 55};
    FrameRect(c.dc(), &framed, hatch);
    RECT hatched{40, 20, 90, 58};
    FillRect(c.dc(), &hatched, hatch);
    // In opaque mode the gaps between the hatch lines are painted with the background colour, so
    // this fill must touch every pixel of its rectangle.
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(1, 2, 3));
    RECT opaque{60, 2, 95, 30};
    FillRect(c.dc(), &opaque, hatch);
    SelectObject(c.dc(), grey);
    PatBlt(c.dc(), 3, 40, 50, 15, PATCOPY);
    PatBlt(c.dc(), 20, 10, 30, 30, DSTINVERT);
    DeleteObject(grey);
    DeleteObject(hatch);
}

void clippedAndMoved(MemoryCanvas& c) {
    HRGN a = CreateRectRgn(5, 5, 40, 30), b = CreateRectRgn(30, 20, 80, 50);
    // The two rectangles overlap without either holding the other, so the clip is not a rectangle
    // and a fast path cannot treat it as one.
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(c.dc(), a);
    // Logical points now land 3 to the right and 4 up: the bitmap placed at (10, 8) starts at
    // device pixel (13, 4). The clip region is in device pixels and does not move along.
    SetWindowOrgEx(c.dc(), -3, 4, nullptr);
    fills(c);
    const SourceDib dib(40, 30, 24, true);
    SetDIBitsToDevice(c.dc(), 10, 8, 40, 30, 0, 0, 0, 30, dib.bits.data(), dib.info(), DIB_RGB_COLORS);
    SelectClipRgn(c.dc(), nullptr);
    SetWindowOrgEx(c.dc(), 0, 0, nullptr);
    DeleteObject(a);
    DeleteObject(b);
}

void dibsOfEveryDepth(MemoryCanvas& c) {
    int x = -4;
    for (int bitCount : {1, 4, 8, 24, 32})
        for (bool bottomUp : {true, false}) {
            const SourceDib dib(23, 19, bitCount, bottomUp);
            // The ten bitmaps start 11 apart but are 23 wide, so later ones overlap earlier ones.
            // The first starts at x -4 and the last at 95, which clips them at both sides; x & 15
            // also varies the row, giving y 15 for x -4 and y 10 for x 7.
            SetDIBitsToDevice(c.dc(), x, 3 + (x & 15), 23, 19, 0, 0, 0, 19, dib.bits.data(), dib.info(),
                              DIB_RGB_COLORS);
            x += 11;
        }
}

void dibParts(MemoryCanvas& c) {
    const SourceDib dib(50, 40, 24, true), topDown(50, 40, 32, false);
    // A source offset, a scan range that covers part of the bitmap, a rectangle reaching past the source.
    SetDIBitsToDevice(c.dc(), 2, 2, 30, 25, 5, 7, 10, 20, dib.bits.data(), dib.info(), DIB_RGB_COLORS);
    // Asks for source columns 20 to 79 of a bitmap 50 wide, and reaches past the canvas's right
    // edge as well.
    SetDIBitsToDevice(c.dc(), 40, 10, 60, 45, 20, 3, 0, 40, topDown.bits.data(), topDown.info(), DIB_RGB_COLORS);
    SetDIBitsToDevice(c.dc(), -10, 30, 30, 30, 0, 0, 5, 12, topDown.bits.data(), topDown.info(), DIB_RGB_COLORS);
}

void stretchedDibs(MemoryCanvas& c) {
    const SourceDib dib(30, 20, 24, true), pal(30, 20, 8, false);
    StretchDIBits(c.dc(), 0, 0, 30, 20, 0, 0, 30, 20, dib.bits.data(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(c.dc(), 35, 0, 30, 20, 0, 0, 30, 20, pal.bits.data(), pal.info(), DIB_RGB_COLORS, SRCINVERT);
    // A negative width mirrors the picture: it is drawn leftwards from x 70.
    StretchDIBits(c.dc(), 70, 0, -25, 20, 2, 0, 25, 20, dib.bits.data(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(c.dc(), 0, 25, 60, 30, 0, 0, 30, 20, dib.bits.data(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
    // The mode stays set for the two stretches that follow, which shrink the picture; the
    // enlargement above runs before it.
    SetStretchBltMode(c.dc(), HALFTONE);
    StretchDIBits(c.dc(), 62, 25, 20, 13, 0, 0, 30, 20, pal.bits.data(), pal.info(), DIB_RGB_COLORS, SRCCOPY);
    // The source starts at row 20 with a height of -20, so the picture is turned upside down.
    StretchDIBits(c.dc(), 62, 40, 20, 20, 0, 20, 30, -20, dib.bits.data(), dib.info(), DIB_RGB_COLORS, SRCAND);
}

void contextBlits(MemoryCanvas& c) {
    // The source is 24-bit and bottom-up whatever the canvas is, so the same blits cover both
    // equal and differing layouts.
    MemoryCanvas source(40, 30, 24, true);
    scramble(source);
    int y = 0;
    for (DWORD rop : {DWORD(SRCCOPY), DWORD(SRCPAINT), DWORD(SRCAND), DWORD(SRCINVERT), DWORD(0x00330008)}) {
        // The source rows asked for are 2 to 31 of a bitmap 30 high, so the blit reaches past its
        // end.
        BitBlt(c.dc(), (y * 7) % 60 - 5, y, 40, 30, source.dc(), y % 9, 2, rop);
        y += 9;
    }
    StretchBlt(c.dc(), 10, 5, 70, 40, source.dc(), 3, 3, 30, 20, SRCCOPY);
    // Scrolling within one bitmap reads the pixels as they were.
    BitBlt(c.dc(), 5, 3, 80, 50, c.dc(), 0, 0, SRCCOPY);
    // This move goes up and left where the one before went down and right. A copy with one fixed
    // row order would overwrite pixels it still has to read in one of the two.
    BitBlt(c.dc(), 0, 0, 80, 50, c.dc(), 6, 9, SRCCOPY);
}

// Prints the values as literals with commas, the form of the expected table.
void report(const std::vector<uint64_t>& actual) {
    for (uint64_t v : actual) std::printf("0x%016" PRIx64 "ull, ", v);
    std::printf("\n");
}

} // namespace

// The table holds four layouts of six steps, in the order of the loops. Index 14, for example, is
// layout 2 and step 2: 24 bits top-down, dibsOfEveryDepth. Adding or reordering a step therefore
// moves the values of each layout.
TEST(DrawingFingerprint, EveryLayoutKeepsEveryByte) {
    const Step steps[] = {fills, clippedAndMoved, dibsOfEveryDepth, dibParts, stretchedDibs, contextBlits};
    std::vector<uint64_t> actual;
    for (int bits : {32, 24})
        for (bool bottomUp : {false, true})
            for (Step step : steps) {
                MemoryCanvas canvas(kWidth, kHeight, bits, bottomUp);
                scramble(canvas);
                step(canvas);
                actual.push_back(fingerprintOf(canvas));
            }
    const std::vector<uint64_t> expected = {
        0xb9e7b18e68bf1f3cull, 0xe361aa9ababb854bull, 0x192a0ef6acecd839ull, 0x9bf307a55c0188fdull,
        0x3a142cef31d853c4ull, 0x14118bf9cc19f559ull, 0x932c47833aad531cull, 0x345409add0675f3bull,
        0x41e884509314fbadull, 0x193af389b686295cull, 0x1ce98464bd98e7acull, 0xde1a6264aca2f627ull,
        0x01f6fbb616a93562ull, 0x9493545a6c0ca632ull, 0xe4d8994b5e1084c4ull, 0x035640dd38a3da90ull,
        0x8cc2d54fd2ec3b1dull, 0xebe4b365876e6898ull, 0x0628184dede80d76ull, 0xa9222b70255537a7ull,
        0x244da2aefc59d2e5ull, 0xecafd45c27e68fa4ull, 0xc9bc7f710dbbd310ull, 0xa354e4cbe7523822ull};
    if (actual != expected) report(actual);
    EXPECT_EQ(actual, expected);
}
