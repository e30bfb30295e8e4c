// Reversal, orientation, snapping, short segments, handle classification and point collection.

#include "CurveTestSupport.h"

#include "geometry/InputProfile2.h"

#include <gtest/gtest.h>

using namespace curvetest;

namespace {

InputProfile2 profileOf(std::initializer_list<CompositeCurve2> paths) {
    InputProfile2 profile;
    for (const CompositeCurve2& p : paths) profile.shapes.append(p);
    return profile;
}

} // namespace

// A single curve closes when its ends meet and it has at least three points, so there and back
// over (1, 0) counts, but two equal points do not. Closure is noted twice, in the curve's flag and
// in the path's closed mark.
TEST(PathClosure, DetectionRules) {
    CompositeCurve2 square = pathOf({linear({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})});
    EXPECT_EQ(square.curves[0].flags, Curve2::closedCurve);
    EXPECT_EQ(square.closed, 1);
    EXPECT_EQ(pathOf({linear({{0, 0}, {1, 0}, {0, 0}})}).closed, 1);
    EXPECT_EQ(pathOf({linear({{0, 0}, {0, 0}})}).closed, 0);

    CompositeCurve2 two = pathOf({linear({{0, 0}, {1, 0}}), linear({{1, 0}, {0, 0}})});
    // 3 is head and tail together: each curve meets the other at both ends.
    EXPECT_EQ(two.curves[0].flags, 3);
    EXPECT_EQ(two.curves[1].flags, 3);
    EXPECT_EQ(two.closed, 1);
    // A gap of 0.00011 is too wide to join. The joint at (1, 0) remains, so only the inner tail
    // and head bits are set and the path stays open.
    CompositeCurve2 gap = pathOf({linear({{0, 0}, {1, 0}}), linear({{1, 0}, {0.00011, 0}})});
    EXPECT_EQ(gap.curves[0].flags, Curve2::attachedTail);
    EXPECT_EQ(gap.curves[1].flags, Curve2::attachedHead);
    EXPECT_EQ(gap.closed, 0);

    Curve2 lead;
    lead.type = Curve2::Bezier;
    lead.points.append(handle(0, 0));
    lead.points.append(anchor(1, 0));
    // The last point does return to (0, 0), but what lies there is the leading handle of the first
    // curve and not an anchor, so the path is not closed.
    CompositeCurve2 handleFirst = pathOf({lead, bezier({{1, 0}, {1, 1}, {0, 1}, {0, 0}})});
    EXPECT_EQ(handleFirst.closed, 0);
}

// Each segment becomes a cubic curve of its own, so three points give two curves joined at (1, 0).
// The handles lie on their anchors and the tightness is 0, which keeps the segments straight.
TEST(PathConvert, LinearToBezierKeepsTheSegments) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}, {1, 1}})});
    path.convertLinearToBezier();
    ASSERT_EQ(path.curves.count(), 2);
    for (const Curve2& c : path.curves) {
        ASSERT_EQ(c.pointCount(), 4);
        EXPECT_EQ(c.points[1].x, c.points[0].x);
        EXPECT_EQ(c.points[1].y, c.points[0].y);
        EXPECT_EQ(c.points[2].x, c.points[3].x);
        EXPECT_EQ(c.points[1].pType, CurvePoint::HANDLE_FIXED);
        EXPECT_EQ(c.points[0].pPointTightness, 0);
    }
    EXPECT_EQ(path.curves[0].flags, Curve2::attachedTail);
}

TEST(PathTidying, ReverseExchangesCurvesAndJointBits) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {1, 0}}), linear({{1, 0}, {2, 0}}), linear({{2, 0}, {3, 1}})});
    // Reversal works on three levels: the order of the curves, the points within each and the
    // joint bits. The old last curve had only its head attached; now it comes first and must have
    // only its tail attached, while the middle curve keeps both.
    path.reverse();
    EXPECT_EQ(path.curves[0].points[0].x, 3);
    EXPECT_EQ(path.curves[2].points[1].x, 0);
    EXPECT_EQ(path.curves[0].flags, Curve2::attachedTail);
    EXPECT_EQ(path.curves[2].flags, Curve2::attachedHead);
    EXPECT_EQ(path.curves[1].flags, 3);
}

// Ends of equal height leave the path as it is; only an end strictly lower than the start turns it
// round.
TEST(PathTidying, ReverseIfEndBelowStartKeepsTies) {
    CompositeCurve2 level = pathOf({linear({{0, 1}, {5, 1}})});
    level.reverseIfEndBelowStart();
    EXPECT_EQ(level.curves[0].points[0].x, 0);
    CompositeCurve2 down = pathOf({linear({{0, 1}, {5, 0}})});
    down.reverseIfEndBelowStart();
    EXPECT_EQ(down.curves[0].points[0].x, 5);
}

TEST(ProfileTidying, OpenDirectionAndAxisSnapping) {
    InputProfile2 falling = profileOf({pathOf({linear({{0, 100}, {10, 50}, {0, 0}})})});
    falling.normalizeOpenDirection();
    EXPECT_EQ(falling.shapes[0].curves[0].points[0].y, 0);
    // This path also ends below its start but is not turned, so the rule is not the plain height
    // comparison of reverseIfEndBelowStart. A reversal would put -50 first.
    InputProfile2 below = profileOf({pathOf({linear({{0, 0}, {0, -50}})})});
    below.normalizeOpenDirection();
    EXPECT_EQ(below.shapes[0].curves[0].points[0].y, 0);

    // The limit of 0.05 is inclusive: 0.05 and -0.05 go to 0, while 0.051 stays. Heights snap to
    // 100 as well as to 0, so 100.05 becomes 100.
    InputProfile2 snap = profileOf({pathOf({linear({{0.05, -0.05}, {-0.02, 100.05}, {0.051, 0}})})});
    snap.snapAxisPoints();
    const Curve2& c = snap.shapes[0].curves[0];
    EXPECT_EQ(c.points[0].x, 0);
    EXPECT_EQ(c.points[0].y, 0);
    EXPECT_EQ(c.points[1].y, 100);
    EXPECT_EQ(c.points[2].x, 0.051);
    // pathOf computes no length, so a positive one shows that snapping brings it up to date after
    // moving points.
    EXPECT_GT(c.length, 0);
}

TEST(ProfileTidying, CollectOpenEnds) {
    InputProfile2 none;
    DynArray<Point2D> lower, upper;
    EXPECT_EQ(none.collectOpenEnds(lower, upper), -1);
    // The closed path in the middle adds nothing, so the lists do not run parallel to shapes:
    // entry 1 belongs to the third path. The ends are sorted by height, which is why (5, 0), the
    // last point of the first path, lands in lower.
    InputProfile2 profile =
        profileOf({pathOf({linear({{0, 10}, {5, 0}})}), pathOf({linear({{0, 0}, {1, 0}, {1, 1}, {0, 0}})}),
                   pathOf({linear({{2, 1}, {3, 2}})})});
    ASSERT_EQ(profile.collectOpenEnds(lower, upper), 0);
    ASSERT_EQ(lower.count(), 2);
    EXPECT_EQ(lower[0].y, 0);
    EXPECT_EQ(upper[0].y, 10);
    EXPECT_EQ(upper[1].x, 3);
}

TEST(CurveTidying, RemoveShortSegments) {
    // Two segments are 0.05 long. In each the earlier point goes, leaving heights 0.05 and 1.05,
    // and the point list is trimmed to fit.
    Curve2 c = linear({{0, 0}, {0, 0.05}, {0, 1}, {0, 1.05}});
    int removed = 0;
    c.removeShortSegments(removed);
    EXPECT_EQ(removed, 2);
    ASSERT_EQ(c.pointCount(), 2);
    EXPECT_EQ(c.points[0].y, 0.05);
    EXPECT_EQ(c.points[1].y, 1.05);
    EXPECT_EQ(c.points.capacity(), 2);
    Curve2 tiny = linear({{0, 0}, {0, 0.05}});
    // When nothing usable is left the curve turns Empty. The count is set anew on each call: still
    // 2 here, not 4 after the call before.
    tiny.removeShortSegments(removed);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(tiny.type, Curve2::Empty);
    // The ends are 0.05 apart, and the far handle at (5, 5) does not save the curve. All four
    // points count as removed.
    Curve2 dot = bezier({{0, 0}, {0.01, 0}, {5, 5}, {0.05, 0}});
    dot.removeShortSegments(removed);
    EXPECT_EQ(dot.type, Curve2::Empty);
    EXPECT_EQ(removed, 4);
}

TEST(ProfileTidying, QuadraticBecomesCubic) {
    InputProfile2 profile = profileOf({pathOf({bezier({{0, 0}, {1, 1}, {2, 0}})})});
    // Each handle lies two thirds of the way from its end to the control point (1, 1): from (0, 0)
    // to (2/3, 2/3), and from (2, 0) to (4/3, 2/3). The shape is unchanged by this.
    profile.normalizeHandles();
    const Curve2& c = profile.shapes[0].curves[0];
    ASSERT_EQ(c.pointCount(), 4);
    EXPECT_NEAR(c.points[1].x, 2.0 / 3, 1e-12);
    EXPECT_NEAR(c.points[1].y, 2.0 / 3, 1e-12);
    EXPECT_NEAR(c.points[2].x, 4.0 / 3, 1e-12);
    EXPECT_NEAR(c.points[2].y, 2.0 / 3, 1e-12);
    // The new cubic's inner points are handles, as any cubic's: the editor moves them as handles, and a file
    // written from it reads back with the same roles.
    EXPECT_EQ(c.points[0].pType, CurvePoint::ANCHOR);
    EXPECT_EQ(c.points[1].pType, CurvePoint::HANDLE_BROKEN);
    EXPECT_EQ(c.points[2].pType, CurvePoint::HANDLE_BROKEN);
    EXPECT_EQ(c.points[3].pType, CurvePoint::ANCHOR);
}

TEST(ProfileTidying, HandlePairsAreFixedOnlyWhenStraight) {
    // The two curves meet at (3, 0) with handles at (2, 0) and (4, kinkY), so kinkY alone bends
    // the joint. The lambda returns the kinds of these two handles. The builder makes them
    // HANDLE_FIXED, so a result of HANDLE_BROKEN can only come from normalizeHandles.
    auto classify = [](double kinkY) {
        InputProfile2 profile = profileOf(
            {pathOf({bezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), bezier({{3, 0}, {4, kinkY}, {5, 1}, {6, 1}})})});
        profile.normalizeHandles();
        return std::make_pair(profile.shapes[0].curves[0].points[2].pType, profile.shapes[0].curves[1].points[1].pType);
    };
    EXPECT_EQ(classify(0).first, CurvePoint::HANDLE_FIXED);
    EXPECT_EQ(classify(0).second, CurvePoint::HANDLE_FIXED);
    EXPECT_EQ(classify(0.05).first, CurvePoint::HANDLE_BROKEN); // about 2.9 degrees
    EXPECT_EQ(classify(0.05).second, CurvePoint::HANDLE_BROKEN);
}

TEST(PathPoints, CollectSelectedPointsOfAClosedPath) {
    CompositeCurve2 path =
        pathOf({bezier({{0, 0}, {1, -1}, {2, -1}, {3, 0}}), bezier({{3, 0}, {3, 2}, {0, 2}, {0, 0}})});
    ASSERT_TRUE(path.isClosed());
    // In a closed path this point shares its place with the last point of the second curve. Both
    // count as anchors, and each brings the handle next to it, which makes four moved points
    // though only one was selected.
    path.curves[0].points[0].selected = 1;
    PointRefList anchors, moved;
    ASSERT_TRUE(path.collectSelectedPoints(anchors, moved));
    EXPECT_EQ(anchors.count(), 2);
    EXPECT_EQ(moved.count(), 4);
    EXPECT_GE(moved.indexOf(&path.curves[1].points[2]), 0);
    EXPECT_GE(moved.indexOf(&path.curves[0].points[1]), 0);
    path.removePointRefs(moved);
    EXPECT_EQ(moved.count(), 0);
}

TEST(ProfileFinders, FindPointUsesABoxThenTheNearest) {
    InputProfile2 profile = profileOf({pathOf({linear({{0, 0}, {5, 5}})})});
    // Starts at a value the finder does not return in these cases, so that the 0 and the -1 below
    // are seen to be written by it.
    int shapeIndex = -2;
    // The point is 1.27 away from (0, 0), more than the reach of 1, but only 0.9 on each axis, so
    // it lies in the box.
    CurvePoint* p = profile.findPoint({0.9, 0.9}, 1, {}, &shapeIndex);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(shapeIndex, 0);
    EXPECT_EQ(profile.findPoint({2.6, 2.6}, 1, {}, &shapeIndex), nullptr);
    EXPECT_EQ(shapeIndex, -1);
    // Outside both boxes the fallback picks by distance: (5, 5) is about 3.39 away and (0, 0)
    // about 3.68.
    p = profile.findPoint({2.6, 2.6}, 1, {.nearestFallback = true}, &shapeIndex);
    EXPECT_EQ(p->x, 5);
}

TEST(ProfileValues, EqualityDefaultAndPointModification) {
    InputProfile2 a, b;
    b.originalOffset = Point2D{0.0000005, 0};
    EXPECT_TRUE(a.equals(b));
    InputProfile2 def = InputProfile2::makeDefault();
    ASSERT_EQ(def.shapes.count(), 1);
    ASSERT_EQ(def.shapes[0].curves.count(), 2);
    EXPECT_EQ(def.shapes[0].curves[0].flags, 0);
    EXPECT_EQ(def.shapes[0].curves[1].pointCount(), 5);
    EXPECT_EQ(def.shapes[0].closed, 0);

    CompositeCurve2 star;
    star.shapeType = CompositeCurve2::RECT;
    star.makeRect(2, 2);
    // Corner edits on a parametric shape do not count as point modification. The same edit counts
    // once makeCustom has turned the path into a CUSTOM one.
    star.curves[0].points[1].pCornerType = CurvePoint::CORNER_BEVEL;
    star.curves[0].points[1].pCornerRadius = 0.5;
    InputProfile2 parametric = profileOf({star});
    EXPECT_FALSE(parametric.updatePointModification());
    parametric.shapes[0].makeCustom();
    EXPECT_TRUE(parametric.updatePointModification());
}

// Only the outer ends of an open path are marked. The joint at (1, 0) stays unselected, and the
// second path, being closed, has no ends to mark.
TEST(ProfileFinders, SelectOpenEndsMarksTheEndAndItsTwin) {
    InputProfile2 profile = profileOf(
        {pathOf({linear({{0, 0}, {1, 0}}), linear({{1, 0}, {1, 1}})}), pathOf({linear({{0, 0}, {1, 0}, {0, 0}})})});
    profile.selectOpenEnds();
    EXPECT_EQ(profile.shapes[0].shapeSelected, 1);
    EXPECT_EQ(profile.shapes[0].curves[1].points[1].selected, 1);
    EXPECT_EQ(profile.shapes[1].shapeSelected, 0);
    EXPECT_EQ(profile.shapes[0].curves[1].points[0].selected, 0);
}

TEST(ProfileValues, AppendTranslatedShapesAndScale) {
    InputProfile2 source = InputProfile2::makeDefault();
    InputProfile2 target;
    target.appendTranslatedShapes(source, 10, -1);
    ASSERT_EQ(target.shapes.count(), 1);
    // The point lies at (0.9, 0) in the default profile and is moved by (10, -1). Scaling by 2
    // about (10, -1) then doubles its distance from that centre: 10 + 2 * 0.9 = 11.8.
    EXPECT_EQ(target.shapes[0].curves[0].points[1].x, 10.9);
    EXPECT_EQ(target.shapes[0].curves[0].points[1].y, -1);
    target.scaleAbout(2, 2, {10, -1});
    EXPECT_NEAR(target.shapes[0].curves[0].points[1].x, 11.8, 1e-12);
}

TEST(PathEvaluate, ParameterOfPointSnapsToAVertex) {
    CompositeCurve2 path = pathOf({linear({{0, 0}, {2, 0}}), linear({{2, 0}, {2, 2}})});
    // The parameter is a share of the path's length, so the curves get theirs first; pathOf does
    // not compute it.
    for (Curve2& c : path.curves) c.computeLength();
    Point2D q{2.05, 0.02};
    double t = -1;
    ASSERT_TRUE(path.parameterOfPoint(q, 0.1, t));
    EXPECT_EQ(q.x, 2);
    // The joint lies 2 along a path of length 4, hence 0.5. The query point, about 0.054 away and
    // so within the reach of 0.1, has been moved onto it.
    EXPECT_DOUBLE_EQ(t, 0.5);
    Point2D far{9, 9};
    EXPECT_FALSE(path.parameterOfPoint(far, 0.1, t));
}

TEST(PathTidying, NormalizeToUnitSquare) {
    // The path runs from x = 10 down to x = 2 and its ends differ in height by 0.05. Afterwards it
    // spans 0 to 1 with both ends level, and its length has been computed for the new size.
    CompositeCurve2 path = pathOf({linear({{10, 5}, {4, 7}, {2, 5.05}})});
    path.normalizeToUnitSquare();
    const Curve2& c = path.curves[0];
    EXPECT_EQ(c.points[0].x, 0); // reversed: the path now runs left to right
    EXPECT_EQ(c.points[2].x, 1);
    EXPECT_EQ(c.points[2].y, c.points[0].y);
    EXPECT_GT(c.length, 0);
}
