// Curve points and curves: records, anchors, flags, table lookups and point-to-segment distance.

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

using namespace curvetest;

// Near equality uses two measures. Positions may differ by less than 0.01 on each axis; tightness
// and corner radius must agree in the six digits a file carries.
TEST(CurvePoint, DefaultsAndNearEquality) {
    CurvePoint p;
    EXPECT_EQ(p.pType, CurvePoint::ANCHOR);
    EXPECT_EQ(p.pPointTightness, 0.3333333333);
    CurvePoint q(0.009, -0.009);
    EXPECT_TRUE(p.nearlyEquals(q));
    q.pPointTightness = 1.0 / 3.0; // the same within the six digits a file carries
    EXPECT_TRUE(p.nearlyEquals(q));
    q.pPointTightness = 0.333334;
    EXPECT_FALSE(p.nearlyEquals(q));
    q.pPointTightness = p.pPointTightness;
    q.pCornerRadius = 1e-7; // writes as 1e-07, not as 0
    EXPECT_FALSE(p.nearlyEquals(q));
    // A difference of exactly 0.01 is already too much, while 0.009 above was accepted.
    EXPECT_FALSE(p.nearlyEquals(CurvePoint(0.01, 0)));
}

TEST(Curve2, ReverseExchangesOnlyASingleJointBit) {
    struct Case {
        uint16_t in, out;
    };
    // Bit 1 is the head joint, 2 the tail joint and 4 the closed mark. Reversal swaps head and
    // tail and leaves 4 alone, so 5 (4 + 1) becomes 6 (4 + 2), and 3 stays 3 because both joints
    // are set.
    for (Case c : {Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{4, 4}, Case{5, 6}}) {
        Curve2 curve = linear({{0, 0}, {1, 0}, {2, 5}});
        curve.flags = c.in;
        curve.reverse();
        EXPECT_EQ(curve.flags, c.out) << c.in;
        EXPECT_EQ(curve.points[0].y, 5);
    }
}

TEST(Curve2, SetFlagOnlyOneSets) {
    Curve2 c;
    c.setFlag(Curve2::attachedTail, 1);
    EXPECT_EQ(c.flags, 2);
    // A value of 2 clears the bit, although it is non-zero. The file reader differs: there "closed
    // 7" sets its flag.
    c.setFlag(Curve2::attachedTail, 2);
    EXPECT_EQ(c.flags, 0);
}

// The returned pointers lead into the curve's own points, and a curve without anchors gives null,
// so callers must check. The stub's single anchor is both first and last, which makes the curve
// degenerate.
TEST(Curve2, AnchorsOfBezierCurvesSkipALeadingOrTrailingHandle) {
    Curve2 stub;
    stub.type = Curve2::Bezier;
    stub.points.append(handle(0, 0));
    stub.points.append(anchor(1, 1));
    EXPECT_EQ(stub.firstAnchor(), &stub.points[1]);
    EXPECT_EQ(stub.lastAnchor(), &stub.points[1]);
    Curve2 handles;
    handles.type = Curve2::Bezier;
    handles.points.append(handle(0, 0));
    handles.points.append(handle(1, 1));
    EXPECT_EQ(handles.firstAnchor(), nullptr);
    Curve2 empty;
    EXPECT_EQ(empty.firstAnchor(), nullptr);
    EXPECT_TRUE(empty.isDegenerate());
    EXPECT_TRUE(stub.isDegenerate());
}

// The start direction runs from the second point back to the first, (-2, 0) scaled to (-1, 0), and
// the end direction from the second last to the last, (0, 1). A single point still yields its
// position, with a zero direction.
TEST(Curve2, TangentsPointOutOfTheCurve) {
    Curve2 c = linear({{0, 0}, {2, 0}, {2, 3}});
    Point2D p, d;
    c.startTangent(p, d);
    EXPECT_EQ(d.x, -1);
    c.endTangent(p, d);
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(d.y, 1);
    Curve2 single = linear({{5, 5}});
    single.startTangent(p, d);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
}

TEST(Curve2, ArcLengthTableLookups) {
    // Entry i is the length reached at parameter (i + 1) / 4, with an implied 0 at the start. For
    // 0.375, halfway between 0.25 and 0.5, the length is halfway between 1 and 3, that is 2, and
    // length 2 leads back to 0.375. Values outside the range are clamped.
    Curve2 c;
    c.arcLengthTable.append(1);
    c.arcLengthTable.append(3);
    c.arcLengthTable.append(6);
    c.arcLengthTable.append(10);
    EXPECT_EQ(c.lengthAtParameter(0), 0);
    EXPECT_EQ(c.lengthAtParameter(1), 10);
    EXPECT_EQ(c.lengthAtParameter(-0.5), 0);
    EXPECT_DOUBLE_EQ(c.lengthAtParameter(0.375), 0.5 * 3 + 0.5 * 1);
    EXPECT_EQ(c.parameterAtLength(11), 1);
    EXPECT_DOUBLE_EQ(c.parameterAtLength(2), 0.25 * 0.5 + 0.5 * 0.5);
    EXPECT_DOUBLE_EQ(c.parameterAtLength(0), 0.25 * 0);
    Curve2 none;
    // Without a table each length maps to the end of the curve and each parameter to length 0.
    EXPECT_EQ(none.parameterAtLength(2), 1);
    EXPECT_EQ(none.lengthAtParameter(0.5), 0);
}

TEST(Point2D, DistanceToSegment) {
    Point2D foot;
    EXPECT_DOUBLE_EQ(Point2D(3, 4).distanceToSegment({0, 0}, {0, 0}, foot), 5);
    EXPECT_EQ(foot.x, 0);
    EXPECT_DOUBLE_EQ(Point2D(1, 2).distanceToSegment({0, 0}, {4, 0}, foot), 2);
    EXPECT_EQ(foot.x, 1);
    // The projection falls before the start of the segment, so the foot is held at (0, 0) and the
    // distance is that of the 3-4-5 triangle.
    EXPECT_DOUBLE_EQ(Point2D(-3, 4).distanceToSegment({0, 0}, {4, 0}, foot), 5);
    EXPECT_EQ(foot.x, 0);
    Point2D(0, 5).distanceToSegment({0, 1}, {0, -1}, foot);
    EXPECT_EQ(foot.y, 1);
}

TEST(Curve2, EqualsComparesFlagsTypeAndPoints) {
    Curve2 a = linear({{0, 0}, {1, 1}});
    Curve2 b = linear({{0.005, 0}, {1, 1}});
    EXPECT_TRUE(a.equals(b));
    b.flags = 2;
    EXPECT_FALSE(a.equals(b));
}

TEST(Curve2, CopiesKeepOrDropTheTable) {
    Curve2 c = bezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    c.computeLength();
    Curve2 copy(c);
    EXPECT_EQ(copy.arcLengthTable.count(), c.arcLengthTable.count());
    Curve2 assigned;
    // assign carries the length over but not the table, so lookups by length or parameter need
    // computeLength first; the copy constructor keeps both.
    assigned.assign(c);
    EXPECT_EQ(assigned.arcLengthTable.count(), 0);
    EXPECT_EQ(assigned.length, c.length);
}

TEST(Curve2, LocateVertexWalksTheLength) {
    Curve2 c = linear({{0, 0}, {3, 0}, {3, 4}});
    Point2D q{3.01, 3.99};
    double walked = 0;
    // A hit moves q onto the vertex and reports the length up to it, 3 + 4 = 7. A miss leaves the
    // full length of the curve in walked.
    EXPECT_TRUE(c.locateVertex(q, 0.1, walked));
    EXPECT_EQ(q.x, 3);
    EXPECT_DOUBLE_EQ(walked, 7);
    Point2D miss{10, 10};
    walked = 0;
    EXPECT_FALSE(c.locateVertex(miss, 0.1, walked));
    EXPECT_DOUBLE_EQ(walked, 7);
}

TEST(Curve2, CollapseShortHandles) {
    Curve2 c = bezier({{0, 0}, {0.05, 0}, {0.95, 0}, {1, 0}});
    // One side marks the handle itself, the other only its anchor; either is enough for a handle
    // 0.05 long to be pulled onto its anchor.
    c.points[1].selected = 1;
    c.points[3].selected = 1;
    c.collapseShortHandles(0.1);
    EXPECT_EQ(c.points[1].x, 0);
    EXPECT_EQ(c.points[2].x, 1);
}
