// Tests of GdiDrawing: fill rect covers left and top but not right and bottom.
#include <gtest/gtest.h>

#include <vector>

#include "MemoryCanvas.h"
#include "platform/win/WinGdi.h"

using wintest::MemoryCanvas;

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;
}

TEST(GdiDrawing, FillRectCoversLeftAndTopButNotRightAndBottom) {
    MemoryCanvas c(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{2, 3, 7, 9};
    FillRect(c.dc(), &r, red);
    EXPECT_EQ(c.at(2, 3), kRed);
    EXPECT_EQ(c.at(6, 8), kRed);
    EXPECT_EQ(c.at(7, 8), kWhite);
    EXPECT_EQ(c.at(6, 9), kWhite);
    EXPECT_EQ(c.count(kRed), 5 * 6);
    DeleteObject(red);
}

TEST(GdiDrawing, LineToLeavesOutItsLastPixelAndMovesThePosition) {
    MemoryCanvas c(20, 20);
    MoveToEx(c.dc(), 1, 1, nullptr);
    LineTo(c.dc(), 10, 1);
    EXPECT_EQ(c.at(1, 1), kBlack);
    EXPECT_EQ(c.at(9, 1), kBlack);
    EXPECT_EQ(c.at(10, 1), kWhite);
    EXPECT_EQ(c.count(kBlack), 9);
    LineTo(c.dc(), 10, 5); // continues from the end of the last line
    EXPECT_EQ(c.at(10, 1), kBlack);
    EXPECT_EQ(c.at(10, 4), kBlack);
    EXPECT_EQ(c.at(10, 5), kWhite);
    POINT p;
    GetCurrentPositionEx(c.dc(), &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 5);
    c.fill(kWhite);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 8, 4); // a slanted line has one pixel per column
    EXPECT_EQ(c.count(kBlack), 8);
    EXPECT_EQ(c.at(0, 0), kBlack);
}

TEST(GdiDrawing, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    MemoryCanvas c(20, 20);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(c.dc(), blue);
    Rectangle(c.dc(), 2, 2, 8, 6);
    EXPECT_EQ(c.at(2, 2), kBlack);
    EXPECT_EQ(c.at(7, 5), kBlack);
    EXPECT_EQ(c.at(8, 5), kWhite);
    EXPECT_EQ(c.at(3, 3), kBlue);
    EXPECT_EQ(c.count(kBlue), 4 * 2);
    // Without a pen the filled area is one pixel smaller.
    c.fill(kWhite);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 2, 2, 8, 6);
    EXPECT_EQ(c.count(kBlue), 5 * 3);
    SelectObject(c.dc(), old);
    DeleteObject(blue);
}

TEST(GdiDrawing, InvertRectTwiceRestoresAndFocusRectIsDotted) {
    MemoryCanvas c(16, 16);
    RECT r{2, 2, 12, 12};
    InvertRect(c.dc(), &r);
    EXPECT_EQ(c.at(5, 5), kBlack);
    InvertRect(c.dc(), &r);
    EXPECT_EQ(c.count(kWhite), 16 * 16);
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.at(2, 2), kBlack);
    EXPECT_EQ(c.at(3, 2), kWhite);
    EXPECT_EQ(c.at(5, 5), kWhite);
    DrawFocusRect(c.dc(), &r);
    EXPECT_EQ(c.count(kWhite), 16 * 16);
}

TEST(GdiDrawing, HatchBrushFollowsTheBrushOriginAndBackgroundMode) {
    MemoryCanvas c(16, 16);
    HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(255, 0, 0));
    RECT r{0, 0, 16, 16};
    SetBkColor(c.dc(), RGB(0, 0, 255));
    FillRect(c.dc(), &r, hatch);
    EXPECT_EQ(c.at(0, 0), kRed);
    EXPECT_EQ(c.at(3, 3), kRed);
    EXPECT_EQ(c.at(1, 0), kBlue); // opaque mode paints between the hatch lines
    c.fill(kWhite);
    SetBkMode(c.dc(), TRANSPARENT);
    SetBrushOrgEx(c.dc(), 1, 0, nullptr);
    FillRect(c.dc(), &r, hatch);
    EXPECT_EQ(c.at(1, 0), kRed);
    EXPECT_EQ(c.at(0, 0), kWhite);
    DeleteObject(hatch);
}

TEST(GdiDrawing, WindowOriginShiftsLogicalCoordinates) {
    MemoryCanvas c(20, 20);
    SetWindowOrgEx(c.dc(), -5, -3, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 2, 2};
    FillRect(c.dc(), &r, red);
    EXPECT_EQ(c.at(5, 3), kRed);
    EXPECT_EQ(c.at(6, 4), kRed);
    EXPECT_EQ(c.count(kRed), 4);
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(255, 0, 0));
    DeleteObject(red);
}

TEST(GdiDrawing, ClipRegionsLimitDrawingAndReportThemselves) {
    MemoryCanvas c(20, 20);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(c.dc(), probe), 0); // no clip of its own yet
    IntersectClipRect(c.dc(), 0, 0, 10, 10);
    ExcludeClipRect(c.dc(), 2, 2, 4, 4);
    EXPECT_EQ(GetClipRgn(c.dc(), probe), 1);
    EXPECT_TRUE(PtInRegion(probe, 1, 1));
    EXPECT_FALSE(PtInRegion(probe, 3, 3));
    RECT all{0, 0, 20, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(c.dc(), &all, red);
    EXPECT_EQ(c.count(kRed), 100 - 4);
    EXPECT_EQ(c.at(3, 3), kWhite);
    EXPECT_EQ(c.at(10, 1), kWhite);
    // A polygon clip region; the context keeps its own copy.
    c.fill(kWhite);
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN tri = CreatePolygonRgn(triangle, 3, ALTERNATE);
    SelectClipRgn(c.dc(), tri);
    DeleteObject(tri);
    FillRect(c.dc(), &all, red);
    EXPECT_EQ(c.at(1, 1), kRed);
    EXPECT_EQ(c.at(18, 18), kWhite);
    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(GetClipRgn(c.dc(), probe), 0);
    DeleteObject(red);
    DeleteObject(probe);
}

TEST(GdiDrawing, TwentyFourBitBottomUpSectionsStoreRowsFromTheBottom) {
    MemoryCanvas c(5, 4, 24, true);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT top{0, 0, 5, 1};
    FillRect(c.dc(), &top, red);
    const auto* bits = static_cast<const std::uint8_t*>(c.bits());
    const int lastRow = 3 * c.stride(); // the top row is stored last
    EXPECT_EQ(bits[lastRow + 2], 255);
    EXPECT_EQ(bits[lastRow + 0], 0);
    EXPECT_EQ(bits[2], 255); // first stored row (bottom) still white
    EXPECT_EQ(bits[1], 255);
    // Shapes through cairo land in the same rows.
    SelectObject(c.dc(), red);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 0, 3, 6, 5);
    EXPECT_EQ(c.at(2, 3), kRed);
    EXPECT_EQ(bits[2 * 3 + 0], 0);
    DeleteObject(red);
}

TEST(GdiDrawing, BlitsCopyStretchAndKeepSourcesIntact) {
    MemoryCanvas source(4, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT quarter{0, 0, 2, 2};
    FillRect(source.dc(), &quarter, red);
    MemoryCanvas target(8, 8);
    BitBlt(target.dc(), 1, 1, 4, 4, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(target.at(1, 1), kRed);
    EXPECT_EQ(target.at(2, 2), kRed);
    EXPECT_EQ(target.at(3, 3), kWhite);
    EXPECT_EQ(target.count(kRed), 4);
    target.fill(kWhite);
    StretchBlt(target.dc(), 0, 0, 8, 8, source.dc(), 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(target.count(kRed), 16);
    EXPECT_EQ(target.at(3, 3), kRed);
    EXPECT_EQ(target.at(4, 4), kWhite);
    // Halftone shrinking averages the covered pixels.
    MemoryCanvas small(1, 1);
    SetStretchBltMode(small.dc(), HALFTONE);
    StretchBlt(small.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(small.at(0, 0), 0xFFBFBFu);
    // Scrolling within one surface reads the pixels as they were.
    BitBlt(source.dc(), 1, 0, 3, 4, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(source.at(1, 0), kRed);
    EXPECT_EQ(source.at(2, 0), kRed);
    EXPECT_EQ(source.at(3, 0), kWhite);
    DeleteObject(red);
}

TEST(GdiDrawing, SetDIBitsToDeviceReadsBottomUpAndTopDownBits) {
    // 2 x 2, 24 bits: rows padded to 8 bytes.
    const std::uint8_t bottomUp[16] = {0,   0, 255, 0, 255, 0, 0, 0,  // bottom row: red, green
                                       255, 0, 0,   0, 0,   0, 0, 0}; // top row: blue, black
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 24;
    MemoryCanvas c(4, 4);
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 1, 1, 2, 2, 0, 0, 0, 2, bottomUp, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.at(1, 1), kBlue);
    EXPECT_EQ(c.at(2, 1), kBlack);
    EXPECT_EQ(c.at(1, 2), kRed);
    EXPECT_EQ(c.at(2, 2), 0x00FF00u);
    c.fill(kWhite);
    info.bmiHeader.biHeight = -2; // the same bytes read top-down
    SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bottomUp, &info, DIB_RGB_COLORS);
    EXPECT_EQ(c.at(0, 0), kRed);
    EXPECT_EQ(c.at(0, 1), kBlue);
    // A header that lies about its size is refused.
    info.bmiHeader.biWidth = -7;
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bottomUp, &info, DIB_RGB_COLORS), 0);
}

TEST(GdiDrawing, SetDIBitsToDeviceCopiesEveryPixelOfRowsOfAnyWidthAndDepth) {
    // Rows of 1 to 9 distinct pixels, so that runs copied several pixels at a time meet every remainder; the
    // canvas's fourth byte of a pixel is not the bitmap's to set.
    for (const int sourceBits : {24, 32})
        for (const int canvasBits : {24, 32})
            for (int width = 1; width <= 9; ++width) {
                SCOPED_TRACE(testing::Message()
                             << sourceBits << " bits onto " << canvasBits << ", " << width << " wide");
                const int step = sourceBits / 8, stride = ((width * sourceBits + 31) / 32) * 4;
                std::vector<std::uint8_t> bits(std::size_t(stride) * 2, 0xEE);
                auto colour = [](int x, int y) { return std::uint32_t(0x102030 + x * 0x050301 + y * 0x400000); };
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < width; ++x) {
                        std::uint8_t* p = bits.data() + y * stride + x * step;
                        p[0] = colour(x, y) & 0xFF;
                        p[1] = (colour(x, y) >> 8) & 0xFF;
                        p[2] = (colour(x, y) >> 16) & 0xFF;
                    }
                BITMAPINFO info{};
                info.bmiHeader.biWidth = width;
                info.bmiHeader.biHeight = -2;
                info.bmiHeader.biBitCount = static_cast<WORD>(sourceBits);
                MemoryCanvas c(12, 3, canvasBits);
                auto* canvas = static_cast<std::uint8_t*>(c.bits());
                if (canvasBits == 32)
                    for (int i = 3; i < c.stride() * 3; i += 4) canvas[i] = 0x5A;
                EXPECT_EQ(SetDIBitsToDevice(c.dc(), 1, 0, width, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 12; ++x) {
                        const bool inside = y < 2 && x >= 1 && x <= width;
                        EXPECT_EQ(c.at(x, y), inside ? colour(x - 1, y) : kWhite) << x << ", " << y;
                        if (canvasBits == 32) {
                            EXPECT_EQ(canvas[y * c.stride() + x * 4 + 3], 0x5A) << x << ", " << y;
                        }
                    }
            }
}

TEST(GdiDrawing, CirclesArcsAndPolygonsStayInsideTheirBoxes) {
    MemoryCanvas c(40, 40);
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    Ellipse(c.dc(), 5, 5, 25, 25);
    const RECT ink = c.inkBox();
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.top, 5);
    EXPECT_LE(ink.right, 25);
    EXPECT_GE(ink.right, 24);
    EXPECT_EQ(c.at(15, 15), kWhite);
    c.fill(kWhite);
    MoveToEx(c.dc(), 29, 20, nullptr);
    AngleArc(c.dc(), 20, 20, 9, 0.0f, 360.0f);
    const RECT arc = c.inkBox();
    EXPECT_NEAR(arc.left, 11, 1);
    EXPECT_NEAR(arc.right, 30, 1);
    EXPECT_NEAR(arc.top, 11, 1);
    EXPECT_NEAR(arc.bottom, 30, 1);
    c.fill(kWhite);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    const POINT diamond[] = {{20, 2}, {38, 20}, {20, 38}, {2, 20}};
    Polygon(c.dc(), diamond, 4);
    EXPECT_EQ(c.at(20, 20), kBlack);
    EXPECT_EQ(c.at(3, 3), kWhite);
}

TEST(GdiDrawing, ObjectsSelectedIntoAContextOutliveTheirDeletion) {
    MemoryCanvas c(4, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), red);
    EXPECT_TRUE(DeleteObject(red)); // deleted once deselected
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 0, 0, 5, 5);
    EXPECT_EQ(c.at(1, 1), kRed);
    SelectObject(c.dc(), old);
    EXPECT_EQ(GetObjectA(red, 0, nullptr), 0);
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
}
