// The pen, deleting points, conversion, splitting, gaps, tidying imports and joining paths.

#include "CurveTestSupport.h"

#include "geometry/InputProfile2.h"

#include <gtest/gtest.h>

using namespace curvetest;

// Checks the editing of CompositeCurve2 paths and of the InputProfile2 that holds them. Each test
// builds a small path from literal coordinates, applies an edit and reads back curve counts,
// points, flags or returned pointers. Neighbouring curves store their own copy of a shared joint,
// so many checks look at both sides of a joint. ASSERT is used where later lines index into the
// result, because a wrong count there would read past the end. The tests share no state and can
// run in any order.
TEST(PathEditing, PenPointsInBezierMode) {
    CompositeCurve2 path;
    path.appendPenPoint({0, 0}, false, true);
    ASSERT_EQ(path.curves.count(), 1);
    EXPECT_TRUE(path.curves[0].isStub());
    // The second click completes the stub in place: the curve count stays 1 while its points grow
    // to the four of a cubic. Only the third click opens a new curve.
    path.appendPenPoint({5, 0}, false, true);
    ASSERT_EQ(path.curves.count(), 1);
    EXPECT_EQ(path.curves[0].pointCount(), 4);
    path.appendPenPoint({5, 5}, false, true);
    ASSERT_EQ(path.curves.count(), 2);
    EXPECT_EQ(path.curves[1].pointCount(), 4);
    // The new curve begins with its own copy of the previous end, (5, 0).
    EXPECT_EQ(path.curves[1].points[0].x, 5);
    EXPECT_EQ(path.curves[1].points[0].y, 0);
    // Compared for equality, not masked: the first curve is attached at its tail and must carry no
    // other flag.
    EXPECT_EQ(path.curves[0].flags, Curve2::attachedTail);
}

// In line mode all clicks extend a single curve. The fourth click repeats the first position and
// is stored as a point of its own, so a closed triangle has four points, not three.
TEST(PathEditing, PenPointsInLineMode) {
    CompositeCurve2 path;
    for (Point2D p : {Point2D{0, 0}, Point2D{1, 0}, Point2D{1, 1}, Point2D{0, 0}}) path.appendPenPoint(p, false, false);
    ASSERT_EQ(path.curves.count(), 1);
    EXPECT_EQ(path.curves[0].pointCount(), 4);
    EXPECT_TRUE(path.isClosed());
}

TEST(PathEditing, DeletingLinearPoints) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})});
    // A free-standing point, not one from the path, so deletion has to find its target by
    // position. That also lets the same object serve both paths below.
    CurvePoint middle(2, 0);
    ASSERT_TRUE(path.deletePoints(&middle, false, false));
    // Without rejoining, removing x = 2 from 0..4 leaves the two pieces 0-1 and 3-4.
    ASSERT_EQ(path.curves.count(), 2);
    EXPECT_EQ(path.curves[0].pointCount(), 2);
    EXPECT_EQ(path.curves[1].points[0].x, 3);

    CompositeCurve2 rejoined = pathOf({linear({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})});
    // With the second argument true the pieces are linked again, giving one curve through 0, 1, 3,
    // 4.
    ASSERT_TRUE(rejoined.deletePoints(&middle, true, false));
    ASSERT_EQ(rejoined.curves.count(), 1);
    EXPECT_EQ(rejoined.curves[0].pointCount(), 4);
}

TEST(PathEditing, DeletingBezierAnchors) {
    CompositeCurve2 path = pathOf({bezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}})});
    path.curves[0].points[1].pType = CurvePoint::ANCHOR; // an inner anchor stays
    CurvePoint inner(1, 1);
    // A refused deletion returns false and must leave the curve whole.
    EXPECT_FALSE(path.deletePoints(&inner, false, false));
    EXPECT_EQ(path.curves[0].pointCount(), 4);
    CurvePoint last(3, 0);
    ASSERT_TRUE(path.deletePoints(&last, false, false));
    // Removing the end anchor takes its handle (2, 1) with it. What remains is a stub: the start
    // anchor and its outgoing handle (1, 1).
    ASSERT_EQ(path.curves[0].pointCount(), 2);
    EXPECT_EQ(path.curves[0].points[1].x, 1);
}

TEST(PathEditing, DeletingBySelectionAndRejoiningBeziers) {
    CompositeCurve2 path = pathOf({bezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), bezier({{3, 0}, {4, 0}, {5, 0}, {6, 0}}),
                                   bezier({{6, 0}, {7, 0}, {8, 0}, {9, 0}})});
    // The joint at (3, 0) exists twice, as the end of curve 0 and the start of curve 1, so both
    // copies are marked.
    path.curves[1].points[0].selected = 1;
    path.curves[0].points[3].selected = 1;
    // With a null point, the selected flags decide what is deleted.
    ASSERT_TRUE(path.deletePoints(nullptr, true, false));
    // Both curves at the deleted anchor shrink to stubs, which the rejoin merges into one curve.
    ASSERT_EQ(path.curves.count(), 2);
    // The stubs 0, 1 and 5, 6 become the cubic 0, 1, 5, 6: each outer anchor keeps its own handle,
    // and the handles at x = 2 and 4 vanish with the anchor.
    ASSERT_EQ(path.curves[0].pointCount(), 4);
    EXPECT_EQ(path.curves[0].points[1].x, 1);
    EXPECT_EQ(path.curves[0].points[2].x, 5);
    EXPECT_EQ(path.curves[0].points[3].x, 6);
    // The merged curve must still be attached to the untouched third curve, which starts at x = 6.
    EXPECT_EQ(path.curves[0].flags, Curve2::attachedTail);
}

TEST(PathEditing, ConvertCurveToBezier) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}, {1, 1}})});
    // The point picks the corner between the two segments. The result is the end anchor of the
    // converted first segment, which points into the path's own storage.
    CurvePoint* p = path.convertCurveToBezier(0, {1, 0});
    ASSERT_EQ(path.curves.count(), 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, &path.curves[0].points[3]);
    // Curve 0 is a Bezier by now, so there is nothing left to convert; an index past the last
    // curve also yields null.
    EXPECT_EQ(path.convertCurveToBezier(0, {1, 0}), nullptr);
    EXPECT_EQ(path.convertCurveToBezier(7, {1, 0}), nullptr);
}

TEST(PathEditing, SplitAtPoint) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {10, 0}})});
    CurvePoint* joint = nullptr;
    // The point lies 0.2 off the line and is still accepted; at a distance of 5, further down, it
    // is refused.
    ASSERT_TRUE(path.splitAtPoint({4, 0.2}, 0, 1, 0, true, &joint, 0));
    ASSERT_EQ(path.curves.count(), 2);
    EXPECT_EQ(joint, &path.curves[1].points[0]);
    EXPECT_EQ(path.curves[0].flags, Curve2::attachedTail);
    EXPECT_FALSE(path.splitAtPoint({4, 5}, 0, 1, 0, true, &joint, 0));
    // joint still held the address from the first split, so this shows that a failed split clears
    // it.
    EXPECT_EQ(joint, nullptr);
}

TEST(PathEditing, StartAtGap) {
    Curve2 A = linear({{0, 5}, {0, 0}}), B = linear({{0, 0}, {1, 0}}), C = linear({{1, 0}, {1, 1}});
    // A ends at (0, 0), where B starts, so the path is joined across its wrap-around. The only gap
    // is from the end of C at (1, 1) to the start of A at (0, 5), and rotating the list gives A,
    // B, C.
    CompositeCurve2 path = pathOf({B, C, A}, false);
    ASSERT_TRUE(path.startAtGap());
    EXPECT_EQ(path.curves[0].points[0].y, 5);
    EXPECT_EQ(path.curves[2].points[1].y, 1);
    CompositeCurve2 joined = pathOf({B, C}, false);
    // B and C meet at (1, 0). The open ends of the path itself do not count as a gap to start at.
    EXPECT_FALSE(joined.startAtGap());

    CompositeCurve2 split = pathOf({B, C, A}, false), out;
    // The curves before the gap stay in the path and the rest moves to out: two and one.
    ASSERT_TRUE(split.splitAtFirstGap(out));
    EXPECT_EQ(split.curves.count(), 2);
    EXPECT_EQ(out.curves.count(), 1);
}

TEST(PathEditing, DropStubEnds) {
    Curve2 stub;
    stub.type = Curve2::Bezier;
    stub.points.append(anchor(0, 0));
    stub.points.append(handle(0.01, 0));
    CompositeCurve2 path = pathOf({stub, bezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}})}, false);
    EXPECT_TRUE(path.dropStubEnds());
    EXPECT_EQ(path.curves.count(), 1);
    // A second pass finds no stub and reports that nothing changed.
    EXPECT_FALSE(path.dropStubEnds());
}

TEST(PathEditing, TidyImportedSnapsCloseEnds) {
    CompositeCurve2 path =
        pathOf({linear({{0, 0}, {5, 0}}), linear({{5.09, 0}, {5, 5}}), linear({{5.11, 5}, {0, 0.05}})}, false);
    path.tidyImported();
    // The gap of 0.09 is closed by moving the end of the earlier curve onto the start of the next
    // one.
    EXPECT_EQ(path.curves[0].points[1].x, 5.09);
    // The gap of 0.11 is too wide, so this end stays at 5.
    EXPECT_EQ(path.curves[1].points[1].x, 5);
    // The last curve is compared with the first as well: its end, 0.05 away, snaps to (0, 0).
    EXPECT_EQ(path.curves[2].points[1].y, 0);
    // Tidying also trims the storage to the three curves in use.
    EXPECT_EQ(path.curves.capacity(), 3);
}

TEST(PathEditing, JoinOtherPath) {
    CompositeCurve2 a = pathOf({linear({{0, 0}, {1, 0}})});
    CompositeCurve2 b = pathOf({linear({{3, 0}, {2, 0}})});
    bool joined = false;
    // b is joined at its end (2, 0), so it is reversed to run from 2 to 3, and the end of a moves
    // from 1 to 2 to meet it.
    ASSERT_TRUE(a.join(b, {2, 0}, false, joined));
    EXPECT_TRUE(joined);
    ASSERT_EQ(a.curves.count(), 2);
    EXPECT_EQ(a.curves[0].points[1].x, 2);
    EXPECT_EQ(a.curves[1].points[1].x, 3);
}

TEST(PathEditing, JoinItselfOnlyWhenOpen) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}, {1, 1}, {0, 0.5}})});
    // Starts as true so that the false below can only come from the call: closing a path on itself
    // adds no other path.
    bool joined = true;
    ASSERT_TRUE(path.join(path, {0, 0}, false, joined));
    EXPECT_FALSE(joined);
    EXPECT_TRUE(path.isClosed());
    // The first call closed the path, so there are no open ends left to join.
    EXPECT_FALSE(path.join(path, {0, 0}, false, joined));
}

TEST(ProfileEditing, ConnectEndsWithoutABridgeForSmallGaps) {
    InputProfile2 profile;
    profile.shapes.append(pathOf({linear({{0, 0}, {1, 0}})}));
    profile.shapes.append(pathOf({linear({{1.5, 0}, {3, 0}})}));
    // The gap is 0.5: the two shapes merge into one, but both ends keep their places and no curve
    // is added. The result is read by index afterwards, since the second shape has gone from the
    // list.
    ASSERT_TRUE(profile.connectEnds(&profile.shapes[0].curves[0].points[1], &profile.shapes[1].curves[0].points[0]));
    ASSERT_EQ(profile.shapes.count(), 1);
    EXPECT_EQ(profile.shapes[0].curves.count(), 2);
    EXPECT_EQ(profile.shapes[0].curves[0].points[1].x, 1);
    EXPECT_EQ(profile.shapes[0].curves[1].points[0].x, 1.5);

    InputProfile2 far;
    far.shapes.append(pathOf({linear({{0, 0}, {1, 0}})}));
    far.shapes.append(pathOf({linear({{3, 0}, {4, 0}})}));
    ASSERT_TRUE(far.connectEnds(&far.shapes[0].curves[0].points[1], &far.shapes[1].curves[0].points[0]));
    EXPECT_EQ(far.shapes[0].curves[0].pointCount(), 3); // both Linear: the gap is closed by a segment
}

TEST(ProfileEditing, SmoothAnchorGivesALinearCornerHandles) {
    InputProfile2 profile;
    profile.shapes.append(pathOf({linear({{0, 0}, {1, 0}, {1, 1}})}));
    CurvePoint* p = &profile.shapes[0].curves[0].points[1];
    profile.smoothAnchor(p, false, false);
    // Smoothing turns the line into Bezier curves, yet p must still lead to the corner at (1, 0).
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 1);
    EXPECT_EQ(p->y, 0);
    const CompositeCurve2& path = profile.shapes[0];
    for (const Curve2& c : path.curves) EXPECT_EQ(c.type, Curve2::Bezier);
    // These are the two handles on either side of the corner: the last of the incoming curve and
    // the first of the outgoing one.
    EXPECT_EQ(path.curves[0].points[2].pType, CurvePoint::HANDLE_FIXED);
    EXPECT_EQ(path.curves[1].points[1].pType, CurvePoint::HANDLE_FIXED);
}

TEST(ProfileEditing, ReplaceSpan) {
    InputProfile2 profile;
    profile.shapes.append(pathOf({linear({{0, 0}, {1, 0}, {2, 0}, {3, 0}})}));
    // The shape marked as selected is the one whose span gets replaced; the profile without such a
    // shape at the end of this test returns null.
    profile.shapes[0].shapeSelected = 1;
    CompositeCurve2 replacement = pathOf({bezier({{0, 0}, {1, 1}, {1, 1}, {0, 0}})});
    CurvePoint a(1, 0), b(2, 0);
    CompositeCurve2* changed = profile.replaceSpan(replacement, &a, &b);
    ASSERT_EQ(changed, &profile.shapes[0]);
    // The line is cut at a and b into 0-1, the replacement and 2-3. Both ends of the replacement
    // were at (0, 0) and are moved to x = 1 and x = 2.
    ASSERT_EQ(changed->curves.count(), 3);
    EXPECT_EQ(changed->curves[1].type, Curve2::Bezier);
    EXPECT_EQ(changed->curves[1].points[0].x, 1);
    EXPECT_EQ(changed->curves[1].points[3].x, 2);
    EXPECT_EQ(changed->curves[1].points[1].pType, CurvePoint::HANDLE_BROKEN);
    EXPECT_EQ(changed->curves[2].points[1].x, 3);
    InputProfile2 unmarked;
    EXPECT_EQ(unmarked.replaceSpan(replacement, &a, &b), nullptr);
}

TEST(ProfileEditing, ReplacingTheWholePathKeepsItsCurves) {
    InputProfile2 profile;
    profile.shapes.append(pathOf({linear({{0, 0}, {1, 0}})}));
    profile.shapes[0].shapeSelected = 1;
    CompositeCurve2 replacement = pathOf({linear({{5, 5}, {6, 6}})});
    // a and b are the path's two ends, so no part lies outside the span. The old curve is kept and
    // the two together run 1, 0, 1.
    CurvePoint a(0, 0), b(1, 0);
    CompositeCurve2* changed = profile.replaceSpan(replacement, &a, &b);
    ASSERT_NE(changed, nullptr);
    ASSERT_EQ(changed->curves.count(), 2);
    // The replacement, its ends moved onto a and b, runs reversed ahead of the path's own curve.
    EXPECT_EQ(changed->curves[0].points[0].x, 1);
    EXPECT_EQ(changed->curves[0].points[1].x, 0);
    EXPECT_EQ(changed->curves[1].points[1].x, 1);
}

TEST(ProfileEditing, ConnectEndsBridgesAWideGapAfterBezierCurves) {
    InputProfile2 profile;
    profile.shapes.append(pathOf({bezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}})}));
    profile.shapes.append(pathOf({bezier({{10, 0}, {11, -1}, {12, -1}, {13, 0}})}));
    // a is the start of the first path, so that path turns round to end at it.
    ASSERT_TRUE(profile.connectEnds(&profile.shapes[0].curves[0].points[0], &profile.shapes[1].curves[0].points[0]));
    ASSERT_EQ(profile.shapes.count(), 1);
    const CompositeCurve2& path = profile.shapes[0];
    // The turned first path runs 3 to 0, the bridge 0 to 10, and the second path 10 to 13.
    ASSERT_EQ(path.curves.count(), 3);
    const Curve2& bridge = path.curves[1];
    EXPECT_EQ(bridge.points[0].x, 0);
    EXPECT_EQ(bridge.points[3].x, 10);
    // The handles continue the tangents: the reflection of the neighbouring handles through the ends.
    EXPECT_EQ(bridge.points[1].x, -1);
    EXPECT_EQ(bridge.points[1].y, -1);
    // Reflecting (1, 1) through (0, 0) gives (-1, -1), and (11, -1) through (10, 0) gives (9, 1).
    EXPECT_EQ(bridge.points[2].x, 9);
    EXPECT_EQ(bridge.points[2].y, 1);
    EXPECT_EQ(bridge.points[2].selected, 1);
}

TEST(ProfileEditing, SmoothAnchorAtABezierJoint) {
    InputProfile2 profile;
    profile.shapes.append(
        pathOf({bezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}}), bezier({{3, 0}, {4, -1}, {5, -1}, {6, 0}})}));
    CurvePoint* p = &profile.shapes[0].curves[0].points[3];
    profile.smoothAnchor(p, true, false);
    const CompositeCurve2& path = profile.shapes[0];
    ASSERT_EQ(path.curves.count(), 2);
    EXPECT_EQ(p, &path.curves[0].points[3]);
    EXPECT_EQ(path.curves[1].points[1].pType, CurvePoint::HANDLE_BROKEN);
    // With the second argument true the handles are not spread but drawn back onto the anchor at x
    // = 3, on both sides of the joint.
    EXPECT_EQ(path.curves[1].points[1].x, 3);
    EXPECT_EQ(path.curves[0].points[2].x, 3);
    EXPECT_EQ(path.curves[0].points[2].pPointTightness, CurvePoint::kDefaultTightness);
}

TEST(PathEditing, PenClosesOnAStartingStub) {
    CompositeCurve2 path;
    Curve2 stub;
    stub.type = Curve2::Bezier;
    // The handle comes first and the anchor last, so this stub ends at the start of the path and
    // lacks its own beginning.
    stub.points.append(handle(-1, 0));
    stub.points.append(anchor(0, 0));
    path.curves.append(stub);
    path.curves.append(bezier({{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
    ASSERT_TRUE(path.appendPenPoint({0, 0}, true, true));
    // The stub becomes the closing curve from the last end back to the start.
    ASSERT_EQ(path.curves[0].pointCount(), 4);
    // The missing start is filled in from the end of the last curve, (2, 2), while the closing
    // curve stays at index 0.
    EXPECT_EQ(path.curves[0].points[0].x, 2);
    EXPECT_EQ(path.curves[0].points[0].y, 2);
    EXPECT_EQ(path.curves[0].points[3].x, 0);
    EXPECT_EQ(path.curves[0].flags & Curve2::attachedHead, Curve2::attachedHead);
}
