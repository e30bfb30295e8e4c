// Tests of Region: combine operations give the pixel sets of their names; touching rectangles share no pixel.
#include <gtest/gtest.h>

#include "platform/win/Region.h"
#include "platform/win/WinGdi.h"

using kinemora::win::Region;

// Combines and converts regions and checks the resulting pixels, first through the Region class
// and at the end through region handles. Areas are summed over rects(), so the totals come out
// right only if those rectangles don't overlap. Right and bottom edges are exclusive throughout.
TEST(Region, CombineOperationsGiveThePixelSetsOfTheirNames) {
    const Region a = Region::rect(0, 0, 10, 10);
    const Region b = Region::rect(5, 5, 15, 15);
    struct Case {
        // The 10 by 10 squares overlap in 5 by 5 pixels: Or is 100 + 100 - 25 = 175, Xor 150, Diff
        // 75. Pixel (0, 0) lies in a alone, (7, 7) in both, (12, 12) in b alone.
        Region::Op op;
        int area;
        bool has00, has77, has1212;
    } cases[] = {
        {Region::Op::And, 25, false, true, false},
        {Region::Op::Or, 175, true, true, true},
        {Region::Op::Xor, 150, true, false, true},
        {Region::Op::Diff, 75, true, false, false},
    };
    for (const Case& c : cases) {
        const Region r = Region::combine(a, b, c.op);
        int area = 0;
        for (const RECT& rect : r.rects()) area += (rect.right - rect.left) * (rect.bottom - rect.top);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(r.contains(0, 0), c.has00);
        EXPECT_EQ(r.contains(7, 7), c.has77);
        EXPECT_EQ(r.contains(12, 12), c.has1212);
    }
}

TEST(Region, TouchingRectanglesShareNoPixel) {
    const Region r = Region::combine(Region::rect(0, 0, 5, 5), Region::rect(5, 0, 10, 5), Region::Op::And);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.complexity(), NULLREGION);
    EXPECT_EQ(Region::rect(0, 0, 5, 5).complexity(), SIMPLEREGION);
    EXPECT_EQ(Region::combine(Region::rect(0, 0, 5, 5), Region::rect(6, 6, 9, 9), Region::Op::Or).complexity(),
              COMPLEXREGION);
}

TEST(Region, PolygonTakesThePixelsWhoseCentresLieInside) {
    const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    const Region r = Region::polygon(triangle, 3, false);
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(8, 0));
    EXPECT_TRUE(r.contains(0, 8));
    EXPECT_FALSE(r.contains(9, 9));
    EXPECT_FALSE(r.contains(5, 5)); // centre (5.5, 5.5) lies beyond the hypotenuse
    EXPECT_TRUE(r.contains(4, 4));
    int area = 0;
    for (const RECT& rect : r.rects()) area += (rect.right - rect.left) * (rect.bottom - rect.top);
    // A pixel counts when x + y + 1 < 10, so the rows hold 9, 8, ... 1 pixels. The ten whose
    // centres fall exactly on the hypotenuse stay out; with them it would be 55.
    EXPECT_EQ(area, 45);
}

TEST(Region, EvenOddAndWindingDifferOnAnOverlappedStar) {
    // Two overlapping squares drawn as one path: the overlap is a hole only with even-odd filling.
    const POINT path[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
    EXPECT_FALSE(Region::polygon(path, 10, false).contains(7, 7));
    // Both squares turn the same way, so (7, 7) has winding number 2: non-zero, yet even. The link
    // from (0, 0) to (5, 5) is walked both ways and cancels out.
    EXPECT_TRUE(Region::polygon(path, 10, true).contains(7, 7));
}

TEST(Region, HandlesThroughTheSystemFunctions) {
    HRGN a = CreateRectRgn(0, 0, 20, 20);
    HRGN b = CreateRectRgn(10, 10, 30, 30);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    // The destination must already be a region, hence the empty one made for out. What remains of
    // a is an L shape, whose box is still 0 to 20.
    EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION);
    RECT box;
    GetRgnBox(out, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_TRUE(PtInRegion(out, 5, 15));
    EXPECT_FALSE(PtInRegion(out, 15, 15));
    EXPECT_EQ(OffsetRgn(out, 100, 0), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(out, 105, 15));
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(out, a));
    for (HRGN r : {a, b, out}) EXPECT_TRUE(DeleteObject(r));
    EXPECT_FALSE(DeleteObject(a)); // a deleted handle names nothing
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), RGN_ERROR);
}
