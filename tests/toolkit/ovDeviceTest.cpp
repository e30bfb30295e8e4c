// Tests of ovDevice: stroke rect runs through the four corners inside.
#include <gtest/gtest.h>

#include <memory>

#include "ToolkitTestWindows.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPen.h"
#include "toolkit/ovRegion.h"

using toolkittest::makePopup;
using toolkittest::pixelAt;

namespace {

// Draws with ovDevice and related devices into small popup windows, then reads pixels, GDI state
// or whole captures back and compares them with expected values. The fixture gives each test a
// fresh 120 x 80 popup, which tests fill with white first when untouched pixels matter to them.
// Pens and fonts are selected into a device, used and deselected; brushes are passed to the fill
// and frame calls. The colours here are written as 0xRRGGBB, the reverse of the byte order in a
// GDI COLORREF. The last test shares one device context between a host and its child, so it also
// checks the clip region and origin left behind.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0xFF0000;

struct DeviceTest : ::testing::Test {
    std::unique_ptr<ovWindow> window{makePopup(120, 80)};
    // Covers the whole 120 x 80 popup, because later checks take a white pixel as proof that
    // nothing was drawn there.
    void clear(ovDevice& d) {
        ovBrush white(65535, 65535, 65535);
        d.fillRect(ovRect(0, 0, 120, 80), white);
    }
};

} // namespace

TEST_F(DeviceTest, StrokeRectRunsThroughTheFourCornersInside) {
    ovDevice d(window.get(), true);
    clear(d);
    // The right and bottom edges of a rectangle are exclusive: for (0, 0, 10, 5) the outline's
    // last column is 9 and its last row is 4. Column 10 and row 5 must therefore stay white, as
    // must the inside at (5, 2).
    d.strokeRect(ovRect(0, 0, 10, 5));
    for (auto [x, y] : {std::pair{0, 0}, {0, 4}, {9, 4}, {9, 0}, {5, 0}, {5, 4}})
        EXPECT_EQ(pixelAt(d.dc(), x, y), kBlack) << x << "," << y;
    EXPECT_EQ(pixelAt(d.dc(), 10, 0), kWhite);
    EXPECT_EQ(pixelAt(d.dc(), 0, 5), kWhite);
    EXPECT_EQ(pixelAt(d.dc(), 5, 2), kWhite);
}

TEST_F(DeviceTest, CentredTextLeavesTheBackgroundModeAsItWas) {
    ovDevice d(window.get(), true);
    clear(d);
    ovFont font(2);
    font.select(&d);
    // SetBkMode returns the previous mode, so this line both sets OPAQUE and checks that selecting
    // the font had not changed it. With OPAQUE in force, a drawText that switched to transparent
    // and did not switch back is caught by the GetBkMode check below.
    ASSERT_EQ(SetBkMode(d.dc(), OPAQUE), OPAQUE);
    // Blue appears nowhere else in this picture, so a text background painted in this colour can
    // be counted pixel by pixel at the end.
    SetBkColor(d.dc(), RGB(0, 0, 255));
    d.drawText("Kinemora", ovRect(0, 0, 120, 80), 3, false);
    EXPECT_EQ(GetBkMode(d.dc()), OPAQUE);
    font.deselect();
    const auto capture = kinemora::win::captureWindow(window->nativeHandle());
    // The bounds start inside out, so the first inked pixel replaces all four. If no text was
    // drawn, right stays -1 and left stays 120, and the ASSERT_GE below stops the test before a
    // meaningless centre is computed.
    int left = 120, right = -1, top = 80, bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (capture.at(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    // The centre of the ink should be near (60, 40), half of 120 x 80. The tolerance is needed
    // because the letters' ink does not fill their cells evenly.
    EXPECT_NEAR((left + right) / 2.0, 60, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 40, 4);
    // The text is drawn transparently: no background box in the background colour.
    int blue = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) blue += capture.at(x, y) == 0x0000FFu;
    EXPECT_EQ(blue, 0);
}

TEST_F(DeviceTest, FontKindsAreTheirFacesSizesAndWeights) {
    struct Case {
        int kind;
        const char* face;
        int height;
        int weight;
    } cases[] = {{0, "MS Sans Serif", 8, 400},
                 {1, "MS Sans Serif", 8, 700},
                 {2, "Helvetica", 16, 400},
                 {3, "Helvetica", 16, 700}};
    for (const Case& c : cases) {
        ovFont font(c.kind);
        LOGFONTA lf;
        // GetObjectA returns the number of bytes it stored, so equality with the structure's size
        // shows that the whole LOGFONTA was filled before its fields are read.
        ASSERT_EQ(GetObjectA(font.handle(), sizeof lf, &lf), static_cast<int>(sizeof lf));
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
    }
    // A font made from a face name and a height of 20 gets the normal weight, 400, without being
    // asked for it.
    ovFont named(0, 0, 20, "Arial");
    LOGFONTA lf;
    GetObjectA(named.handle(), sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfHeight, 20);
}

TEST_F(DeviceTest, PensAndBrushesTakeTheHighBytesOfTheColour) {
    ovDevice d(window.get(), true);
    clear(d);
    // Channels have 16 bits and the high byte is what reaches the screen: 0xFF12, 0x8034 and
    // 0x0056 become FF, 80 and 00. The low bytes are deliberately not zero, since dividing by 257
    // instead would give 254 and 127 for the first two.
    ovColor orange(0xFF12, 0x8034, 0x0056, ovColor::kRGB);
    ovPen pen(1, &orange);
    pen.select(&d);
    d.moveTo(2, 2);
    d.lineTo(12, 2);
    pen.deselect();
    EXPECT_EQ(pixelAt(d.dc(), 5, 2), 0xFF8000u);
    // A null colour is allowed and gives a black pen.
    ovPen black(1, nullptr);
    black.select(&d);
    d.moveTo(2, 4);
    d.lineTo(12, 4);
    EXPECT_EQ(pixelAt(d.dc(), 5, 4), kBlack);
    black.deselect();
    ovBrush brush(orange);
    d.fillRect(ovRect(20, 20, 30, 30), brush);
    EXPECT_EQ(pixelAt(d.dc(), 25, 25), 0xFF8000u);
}

TEST_F(DeviceTest, SelectionFrameIsARedAndWhiteHatch) {
    ovDevice d(window.get(), true);
    clear(d);
    d.drawSelectionFrame(ovRect(10, 10, 50, 30));
    int red = 0, white = 0;
    // Walks the top edge of the frame, 40 pixels from x 10 to 49. Red and white adding up to 40
    // proves that no third colour occurs; the exact hatch is left open, with red required on more
    // than half of the edge.
    for (int x = 10; x < 50; ++x) {
        const auto p = pixelAt(d.dc(), x, 10);
        red += p == kRed;
        white += p == kWhite;
    }
    EXPECT_EQ(red + white, 40);
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 2);
    EXPECT_EQ(pixelAt(d.dc(), 30, 20), kWhite);    // only the frame
    EXPECT_EQ(GetBkColor(d.dc()), RGB(255, 0, 0)); // not restored, as callers expect
}

TEST_F(DeviceTest, RegionsFillAndFrameAndCirclesStayRound) {
    ovDevice d(window.get(), true);
    clear(d);
    // The long side of this triangle runs along x + y = 60. (12, 12) is well inside with a sum of
    // 24, while (45, 45) is within the bounding box but outside the triangle with 90, so filling
    // the box would be noticed.
    const ovPoint triangle[] = {ovPoint(10, 10), ovPoint(50, 10), ovPoint(10, 50)};
    ovRegion region(triangle, 3);
    ovBrush red(65535, 0, 0);
    d.fillRegion(region, red);
    EXPECT_EQ(pixelAt(d.dc(), 12, 12), kRed);
    EXPECT_EQ(pixelAt(d.dc(), 45, 45), kWhite);
    ovBrush black(0, 0, 0);
    d.frameRegion(region, black);
    // (10, 30) lies on the left edge and takes the frame's colour. (12, 12), two pixels in from
    // both straight edges, must keep the earlier red fill.
    EXPECT_EQ(pixelAt(d.dc(), 10, 30), kBlack);
    EXPECT_EQ(pixelAt(d.dc(), 12, 12), kRed);
    clear(d);
    d.strokeCircle(ovRect(60, 10, 100, 50));
    EXPECT_EQ(pixelAt(d.dc(), 80, 30), kWhite);
    bool ink = false;
    // The circle's box is 40 pixels square, so its leftmost point is near x 60 at the centre row,
    // 30. Looking from 58 to 63 accepts small differences in how the curve is rasterised.
    for (int x = 58; x < 64; ++x) ink = ink || pixelAt(d.dc(), x, 30) == kBlack;
    EXPECT_TRUE(ink);
    d.invertRect(ovRect(0, 0, 4, 4));
    EXPECT_EQ(pixelAt(d.dc(), 1, 1), kBlack);
}

TEST_F(DeviceTest, OffscreenPicturesCopyOnlyTheirRowsToALargerTarget) {
    std::unique_ptr<ovWindow> small(makePopup(40, 20));
    std::unique_ptr<ovWindow> large(makePopup(60, 50));
    ovOffscreenDevice offscreen(small.get());
    EXPECT_EQ(offscreen.rowCount(), 20);
    EXPECT_EQ(offscreen.columnCount(), 40);
    ovBrush red(65535, 0, 0);
    offscreen.fillRect(ovRect(0, 0, 40, 20), red);
    ovDevice target(large.get(), true);
    ovBrush white(65535, 65535, 65535);
    target.fillRect(ovRect(0, 0, 60, 50), white);
    offscreen.copyTo(&target);
    int redPixels = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) redPixels += pixelAt(target.dc(), x, y) == kRed;
    // The target has 3000 pixels, of which exactly 800 may turn red. A stretched copy, or one that
    // ran past the 20 source rows, would change the count.
    EXPECT_EQ(redPixels, 40 * 20);
    // A null target must be accepted; returning without a crash is all that is checked.
    offscreen.copyTo(nullptr);
}

// A window's kept picture serves every paint of one size, keeps what the last paint drew, and is made again
// when the window's size changes; the device never frees it.
TEST_F(DeviceTest, AKeptOffscreenPictureServesEveryPaintOfOneSize) {
    std::unique_ptr<ovWindow> small(makePopup(40, 20));
    std::unique_ptr<ovWindow> large(makePopup(60, 50));
    // Declared before the devices that use it, so it is destroyed after them.
    ovOffscreenBitmap kept;
    const void* firstBits = nullptr;
    {
        ovOffscreenDevice paint(small.get(), kept);
        ASSERT_NE(paint.bits(), nullptr);
        firstBits = paint.bits();
        paint.fillRect(ovRect(0, 0, 40, 20), ovBrush(65535, 0, 0));
    }
    {
        ovOffscreenDevice again(small.get(), kept);
        // The same address shows that the second device draws into the picture the first one used,
        // not into a new one of equal size.
        EXPECT_EQ(again.bits(), firstBits);
        ovDevice target(small.get(), true);
        // White goes onto the window first, so red at the last pixel, (39, 19), can only come from
        // the copy.
        target.fillRect(ovRect(0, 0, 40, 20), ovBrush(65535, 65535, 65535));
        again.copyTo(&target);
        EXPECT_EQ(pixelAt(target.dc(), 39, 19), kRed) << "what the last paint drew stays";
    }
    ovOffscreenDevice larger(large.get(), kept);
    EXPECT_EQ(larger.rowCount(), 50);
    EXPECT_EQ(larger.columnCount(), 60);
    EXPECT_NE(larger.bits(), nullptr);
    larger.fillRect(ovRect(0, 0, 60, 50), ovBrush(0, 0, 0));
    ovDevice largeTarget(large.get(), true);
    larger.copyTo(&largeTarget);
    EXPECT_EQ(pixelAt(largeTarget.dc(), 59, 49), kBlack);
}

TEST_F(DeviceTest, AWindowlessChildPaintsAtItsRectangleAndLeavesTheHostClipWithoutIt) {
    window->setOffscreen(true);
    window->setOffscreenContext(CreateCompatibleDC(nullptr), true);
    HDC host = window->offscreenDC();
    ASSERT_NE(host, nullptr);
    // GetClipRgn reports a region only when one is set, so the host starts with an explicit clip
    // of its full size. SelectClipRgn works on a copy, which is why the region can be deleted at
    // once.
    HRGN all = CreateRectRgn(0, 0, 120, 80);
    SelectClipRgn(host, all);
    DeleteObject(all);
    auto* child = new ovWindow(ovRect(20, 10, 60, 40), window.get(), "child", {.windowless = true});
    child->create();
    EXPECT_EQ(child->nativeHandle(), window->nativeHandle());
    {
        ovPaintDevice paint(child);
        ovBrush red(65535, 0, 0);
        paint.fillRect(ovRect(0, 0, 5, 5), red);
        // In host coordinates this rectangle starts at (0, 0) and reaches past the far corner, so
        // without clipping it would turn the whole host red.
        paint.fillRect(ovRect(-20, -10, 200, 200), red); // clipped to the child's rectangle
    }
    const std::uint8_t* pixels = window->readPixels();
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) {
        // Pixels are four bytes each in the order blue, green, red, in rows of 120 without
        // padding. (20, 10) is at byte (10 * 120 + 20) * 4 = 4880.
        const std::uint8_t* p = pixels + (y * 120 + x) * 4;
        return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    };
    EXPECT_EQ(at(20, 10), kRed);
    EXPECT_EQ(at(59, 39), kRed);
    EXPECT_NE(at(60, 40), kRed);
    EXPECT_NE(at(19, 10), kRed);
    // GetClipRgn needs an existing region to copy into, hence the empty one; it returns 1 when the
    // context has a clip region.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetClipRgn(host, clip), 1);
    // (25, 15) belongs to the child and is now cut out of the host's clip, so later host drawing
    // cannot cover it. (5, 5) belongs to the host alone and stays drawable.
    EXPECT_FALSE(PtInRegion(clip, 25, 15));
    EXPECT_TRUE(PtInRegion(clip, 5, 5));
    POINT origin;
    GetWindowOrgEx(host, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    DeleteObject(clip);
    // A plain device on a windowless window draws shifted the same way.
    {
        ovDevice d(child, true);
        ovBrush black(0, 0, 0);
        // The host's clip still leaves out the child's area, so it is removed here; otherwise this
        // fill would be clipped away.
        SelectClipRgn(host, nullptr);
        d.fillRect(ovRect(1, 1, 2, 2), black);
    }
    // The lambda captured the pointer by reference, so it reads from the newly fetched pixels. The
    // fill at (1, 1) must show up at (21, 11).
    pixels = window->readPixels();
    EXPECT_EQ(at(21, 11), kBlack);
    delete child;
}
