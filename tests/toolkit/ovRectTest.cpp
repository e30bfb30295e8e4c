// Tests of ovRect: set width anchors; centers and moves; intersect with shared edge is empty.
#include <gtest/gtest.h>

#include "toolkit/ovRect.h"

namespace {

struct PlainRect {
    int left, top, right, bottom;
};
struct PlainPoint {
    int x, y;
};

void expectRect(const ovRect& r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.left(), l);
    EXPECT_EQ(r.top(), t);
    EXPECT_EQ(r.right(), rr);
    EXPECT_EQ(r.bottom(), b);
}

} // namespace

TEST(ovRect, SetWidthAnchors) {
    ovRect r(6, 0, 14, 10); // centred at 10
    r.setWidth(5, ovRect::kAnchorCenter);
    expectRect(r, 8, 0, 13, 10);
    r.setWidth(4, ovRect::kAnchorStart);
    expectRect(r, 8, 0, 12, 10);
    r.setWidth(10, ovRect::kAnchorEnd);
    expectRect(r, 2, 0, 12, 10);
    r.growHeight(2, ovRect::kAnchorEnd);
    expectRect(r, 2, -2, 12, 10);
    r.setHeight(5, ovRect::kAnchorCenter);
    EXPECT_EQ(r.height(), 5);
}

TEST(ovRect, CentersAndMoves) {
    ovRect r(0, 0, 5, 5);
    EXPECT_EQ(r.centerX(), 2);
    r.centerOn(100, 50);
    expectRect(r, 98, 48, 103, 53);
    r.moveToOrigin();
    expectRect(r, 0, 0, 5, 5);
    r.offsetAndResize(1, 2, 10, 20);
    expectRect(r, 1, 2, 11, 22);
    r.inset(1, 2);
    expectRect(r, 2, 4, 10, 20);
    r.setOriginSize(3, 4, 5, 6);
    expectRect(r, 3, 4, 8, 10);
    EXPECT_EQ(r.area(), 30);
}

TEST(ovRect, IntersectWithSharedEdgeIsEmpty) {
    ovRect a(0, 0, 10, 10);
    EXPECT_FALSE(a.intersectWith(ovRect(10, 0, 20, 10)));
    expectRect(a, 0, 0, 0, 0);
    ovRect b(0, 0, 10, 10);
    EXPECT_TRUE(b.intersectWith(ovRect(5, -5, 20, 8)));
    expectRect(b, 5, 0, 10, 8);
    ovRect u(0, 0, 1, 1);
    u.unionWith(ovRect(-5, 3, 0, 9));
    expectRect(u, -5, 0, 1, 9);
}

TEST(ovRect, ContainsPointIncludesEdgesInBothOrientations) {
    const ovRect down(0, 0, 10, 10);
    EXPECT_TRUE(down.containsPoint(ovPoint(0, 0)));
    EXPECT_TRUE(down.containsPoint(ovPoint(10, 10)));
    EXPECT_FALSE(down.containsPoint(ovPoint(11, 5)));
    const ovRect up(0, 10, 10, 0);
    EXPECT_TRUE(up.containsPoint(ovPoint(5, 10)));
    EXPECT_TRUE(up.containsPoint(ovPoint(5, 0)));
    EXPECT_FALSE(up.containsPoint(ovPoint(5, -1)));
}

TEST(ovRect, KeepInsideAndSnap) {
    const ovRect container(0, 0, 100, 100);
    ovRect r(90, 95, 110, 105);
    r.keepInside(container);
    expectRect(r, 80, 90, 100, 100);
    // Too big to fit: the top-left wins.
    ovRect big(-10, -10, 200, 200);
    big.keepInside(container);
    EXPECT_EQ(big.left(), 0);
    EXPECT_EQ(big.top(), 0);

    ovRect floating(30, 10, 40, 20); // nearest edge: top (10)
    floating.snapToNearestEdge(container);
    expectRect(floating, 30, 0, 40, 10);
    ovRect tie(10, 10, 20, 20); // left and top tie: left wins
    tie.snapToNearestEdge(container);
    expectRect(tie, 0, 10, 10, 20);
    ovRect touching(0, 40, 10, 50);
    touching.snapToNearestEdge(container);
    expectRect(touching, 0, 40, 10, 50);
}

TEST(ovRect, IntersectsSegmentUpwardOrientation) {
    const ovRect r(0, 10, 10, 0); // top 10 above bottom 0
    EXPECT_TRUE(r.intersectsSegment({-5, 5}, {15, 5}));
    EXPECT_TRUE(r.intersectsSegment({-5, -5}, {15, 15}));
    EXPECT_FALSE(r.intersectsSegment({-5, 20}, {15, 12}));
    EXPECT_FALSE(r.intersectsSegment({11, 0}, {20, 5}));
    EXPECT_TRUE(r.intersectsSegment({5, -20}, {5, 20}));  // vertical
    EXPECT_TRUE(r.intersectsSegment({-5, 15}, {0, 10}));  // touches a corner
    EXPECT_FALSE(r.intersectsSegment({-10, 0}, {0, 20})); // passes left of the box, reaching x = 0 at y 20
}

TEST(ovRect, PlatformRecords) {
    PlainRect plain{};
    ovRect(1, 2, 3, 4).getCorners(&plain);
    EXPECT_EQ(plain.left + plain.top + plain.right + plain.bottom, 10);
    PlainPoint pt{7, 8};
    ovPoint p;
    p.fromPOINT(&pt);
    EXPECT_TRUE(p.equals(ovPoint(7, 8)));
    p.offset(1, 1);
    p.toPOINT(&pt);
    EXPECT_EQ(pt.x, 8);
    p.fromPOINT(static_cast<PlainPoint*>(nullptr));
    EXPECT_EQ(p.y(), 9);
}

TEST(ovPoint, Distance3D) {
    const double a[3] = {1, 2, 3}, b[3] = {4, 6, 3};
    EXPECT_DOUBLE_EQ(distance3D(a, b), 5.0);
    EXPECT_EQ(distance3D(a, a), 0.0);
}
