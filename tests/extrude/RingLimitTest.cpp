// The limit of a bevel's reach where two contours' rings would run into each other: also when they run right
// through each other between the rings it looks at, as a stroke narrower than the bevels of both its sides does.
#include "extrude/RingLimit.h"

#include <gtest/gtest.h>

namespace {

// A rectangle closed explicitly, counter-clockwise or clockwise, with each corner reaching along its mitre by the
// given amount (positive outward).
struct Rectangle {
    DynArray<Point2D> contour, reach;
    DynArray<double> share;

    Rectangle(double x0, double y0, double x1, double y1, bool clockwise, double out) {
        const Point2D corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Point2D mitres[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k <= 4; ++k) {
            const int i = clockwise ? (4 - k) % 4 : k % 4;
            contour.append(corners[i]);
            reach.append(mitres[i] * out);
        }
    }
    ringlimit::Reach limit() { return {&contour, &reach, &share}; }
};

// The outer contour and the hole of a frame, to be limited together.
DynArray<ringlimit::Reach> frame(Rectangle& outer, Rectangle& hole) {
    DynArray<ringlimit::Reach> contours;
    contours.append(outer.limit());
    contours.append(hole.limit());
    return contours;
}

TEST(RingLimit, RingsThatPassThroughEachOtherBetweenTheCheckedSharesGiveWay) {
    // A frame two and a half to three wide, both its sides bevelled four and a half into it: at half the reach and
    // at the full one the hole's ring lies wholly outside the outer contour's, crossing it nowhere.
    Rectangle outer(0, 0, 10, 10, false, -4.5), hole(3, 2.5, 7, 7, true, 4.5);
    DynArray<ringlimit::Reach> contours = frame(outer, hole);
    DynArray<uint8_t> folded;
    ASSERT_TRUE(ringlimit::findFolds(contours, folded));
    EXPECT_EQ(folded[0], 1);
    EXPECT_EQ(folded[1], 1);

    ASSERT_TRUE(ringlimit::limitReaches(contours));
    // The reaches as limited fold nowhere.
    for (Rectangle* r : {&outer, &hole})
        for (int i = 0; i < r->reach.count(); ++i) r->reach[i] = r->reach[i] * r->share[i];
    EXPECT_FALSE(ringlimit::findFolds(contours, folded));
    // Both sides give way: the corners of each ran over the other's edges.
    for (Rectangle* r : {&outer, &hole}) {
        ASSERT_EQ(r->share.count(), 5);
        for (double kept : r->share) EXPECT_LE(kept, 0.5);
    }
}

TEST(RingLimit, RingsThatStayApartKeepTheirWholeReach) {
    Rectangle outer(0, 0, 10, 10, false, -1.5), hole(3, 2.5, 7, 7, true, 0.9);
    DynArray<ringlimit::Reach> contours = frame(outer, hole);
    DynArray<uint8_t> folded;
    EXPECT_FALSE(ringlimit::findFolds(contours, folded));
    EXPECT_FALSE(ringlimit::limitReaches(contours));
    for (Rectangle* r : {&outer, &hole})
        for (double kept : r->share) EXPECT_EQ(kept, 1.0);
}

} // namespace
