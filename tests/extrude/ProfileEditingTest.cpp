// Hit tests, selection and structural edits of outlines, the built-in shapes and the end snapping of
// stored profiles, and the merging of freehand strokes.
#include "ProfileTestSupport.h"
#include "extrude/ProfileGeometry.h"
#include "geometry/OutlineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using namespace profiletest;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own scene and
// profile and no edit carries over. Tests load an outline through use() and then inspect or change
// it through profile->outline().
class ProfileEditing : public ::testing::Test {
protected:
    SceneX scene{"editing"};
    // Members are initialised in the order they are declared, so scene has to stay above this
    // line: the constructor receives its address.
    ProfileI* profile = new ProfileI(&scene, "outline");

    void use(const InputProfile2& outline) {
        profile->profilePort().setProfile(outline);
        // The refresh has to follow setProfile so that it works on the outline just set. A test
        // that changes the outline by hand afterwards calls it again.
        profile->refreshInputProfile();
    }
};

TEST_F(ProfileEditing, InnermostShapeOfARing) {
    use(outlineOf({square(0, 0, 10), square(3, 3, 4)}));
    double distance = 0;
    EXPECT_EQ(profile->innermostShapeAt({1, 5}, &distance), &profile->outline().shapes[0]);
    // The 9 reaches from x = 1 to the outer square's far side at x = 10; the nearest side is only
    // 1 away.
    EXPECT_NEAR(distance, 9, 1e-9);
    // (5, 5) lies inside both squares, so it is in the hole and belongs to no shape. The distance
    // still held 9 from the call above, so reading -1 shows that a miss overwrites it.
    EXPECT_EQ(profile->innermostShapeAt({5, 5}, &distance), nullptr);
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(profile->innermostShapeAt({20, 5}, &distance), nullptr);
}

TEST_F(ProfileEditing, PickOutlineTakesTheFirstSegmentInLoopOrder) {
    use(outlineOf({square(0, 0, 10), square(10.5, 0, 10)}));
    CompositeCurve2* shape = nullptr;
    int index = -1;
    double fraction = -1;
    // (10.4, 5) is 0.1 from the second square and 0.4 from the first: the first is met first.
    ASSERT_TRUE(profile->pickOutline(false, {10.4, 5}, 0.5, &shape, &index, &fraction));
    EXPECT_EQ(index, 0);
    // The fraction is the length along the loop over its perimeter: 10 along the bottom plus 5 up
    // the right side to (10, 5), out of 40.
    EXPECT_NEAR(fraction, 15.0 / 40.0, 1e-6);
    // The centre is 5 from the nearest side, far over the 0.5 allowed, and the miss resets the
    // fraction to -1.
    EXPECT_FALSE(profile->pickOutline(false, {5, 5}, 0.5, &shape, &index, &fraction));
    EXPECT_EQ(fraction, -1);
}

TEST_F(ProfileEditing, SegmentIntersection) {
    Point2D hit;
    EXPECT_TRUE(Profile::segmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, &hit));
    EXPECT_DOUBLE_EQ(hit.x, 1);
    EXPECT_FALSE(Profile::segmentIntersection({0, 0}, {1, 1}, {0, 2}, {2, 4}, &hit));
    // These overlap from x = 1 to x = 3. The point reported is the end of the overlap nearer the
    // first segment's start, although the second segment is given from 3 to 1.
    EXPECT_TRUE(Profile::segmentIntersection({0, 0}, {4, 0}, {3, 0}, {1, 0}, &hit));
    EXPECT_DOUBLE_EQ(hit.x, 1);
    EXPECT_FALSE(Profile::segmentIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, &hit));
    // Collinear but apart, and a segment of no length away from the other: no meeting.
    EXPECT_FALSE(Profile::segmentIntersection({0, 0}, {1, 0}, {3, 0}, {5, 0}, &hit));
    EXPECT_FALSE(Profile::segmentIntersection({5, 5}, {5, 5}, {0, 0}, {1, 0}, &hit));
}

TEST_F(ProfileEditing, AddPointToAClosedSelectedShapeFails) {
    use(outlineOf({square(0, 0, 10)}));
    profile->outline().shapes[0].shapeSelected = 1;
    // The copy is taken after the shape is selected, so the comparison below covers only what
    // addPoint does.
    InputProfile2 before(profile->outline());
    EXPECT_FALSE(profile->addPoint({20, 20}, false));
    EXPECT_TRUE(profile->outline().equals(before));
    // With an empty outline the first point starts a shape and leaves a selection behind, and a
    // second point is then accepted.
    use(InputProfile2());
    EXPECT_TRUE(profile->addPoint({1, 2}, false));
    ASSERT_EQ(profile->outline().shapes.count(), 1);
    EXPECT_TRUE(profile->hasSelection());
    EXPECT_TRUE(profile->addPoint({3, 4}, false));
}

TEST_F(ProfileEditing, DeletingEveryPointRemovesTheShape) {
    use(outlineOf({square(0, 0, 10), square(20, 0, 1)}));
    DynArray<CurvePoint*> points;
    // The collected points are not handed to deletePoints below, which gets a null pointer and
    // works on the selection. This call, with its flag true, is what selects them.
    profile->outline().shapes[1].collectPoints(points, true);
    EXPECT_TRUE(profile->deletePoints(nullptr, false));
    EXPECT_EQ(profile->outline().shapes.count(), 1);
}

TEST_F(ProfileEditing, RectangleCrossingOnlyTheOutlineSelectsTheShape) {
    use(outlineOf({square(0, 0, 10), square(20, 0, 10)}));
    DynArray<Profile*> members;
    DynArray<CurvePoint*> points;
    // The rectangle spans x 24 to 26 across the bottom side of the second square, whose corners
    // are at x 20 and 30. No anchor is inside, so the shape itself is selected, its profile is
    // listed as a member and no point is collected.
    EXPECT_EQ(profile->selectPointsInRect(members, points, {24, -2}, {26, 2}, 1, false), 1);
    EXPECT_FALSE(profile->outline().shapes[0].shapeSelected);
    EXPECT_TRUE(profile->outline().shapes[1].shapeSelected);
    EXPECT_EQ(members.count(), 1);
    EXPECT_EQ(points.count(), 0);
    // A rectangle around a corner selects that anchor.
    EXPECT_EQ(profile->selectPointsInRect(members, points, {-1, -1}, {1, 1}, 1, false), 0);
    // At least one, not exactly one: a closed loop may hold its first corner again as its last
    // point.
    ASSERT_GE(points.count(), 1);
    EXPECT_EQ(points[0]->x, 0);
    EXPECT_FALSE(profile->isAllSelected());
    DynArray<CurvePoint*> all;
    EXPECT_TRUE(profile->selectAll(all, false));
    EXPECT_TRUE(profile->isAllSelected());
    profile->deselectAllPoints();
    EXPECT_FALSE(profile->hasSelection());
}

TEST_F(ProfileEditing, SetShapeLeavesOneShape) {
    use(outlineOf({square(0, 0, 1), square(2, 0, 1), square(4, 0, 1)}));
    for (int kind = 1; kind <= 9; ++kind) {
        profile->setShape(kind, 40, 20);
        ASSERT_EQ(profile->outline().shapes.count(), 1) << kind;
        EXPECT_GT(profile->outline().shapes[0].curves.count(), 0) << kind;
    }
    // Kinds on either side of 1 to 9 still replace the old outline, but with a single shape that
    // has no curves.
    for (int kind : {0, 10}) {
        profile->setShape(kind, 40, 20);
        ASSERT_EQ(profile->outline().shapes.count(), 1);
        EXPECT_EQ(profile->outline().shapes[0].curves.count(), 0);
    }
    // The last argument is the extent in y, measured up from 0.
    profile->setShape(1, 20, 100);
    Bounds2 box = profile->outlineBox(true);
    EXPECT_DOUBLE_EQ(box.ymin, 0);
    EXPECT_DOUBLE_EQ(box.ymax, 100);
}

TEST_F(ProfileEditing, ShapesRememberWhetherTheyCameAsTheLineOrAsAnyOtherShape) {
    EXPECT_EQ(profile->shapeSource(), ProfileI::kShapeSourceLine);
    for (int kind = 0; kind <= 10; ++kind) {
        profile->setShape(kind, 40, 20);
        // Kind 2 alone counts as the line. Kinds 0 and 10, which give an empty shape, count as
        // other.
        EXPECT_EQ(profile->shapeSource(), kind == 2 ? ProfileI::kShapeSourceLine : ProfileI::kShapeSourceOther) << kind;
    }
    // Copies carry it.
    profile->setShape(5, 40, 20);
    auto* copy = new ProfileI(&scene, "Copy", profile);
    EXPECT_EQ(copy->shapeSource(), ProfileI::kShapeSourceOther);
    // The copy becomes a line while the original is still marked as other, so the final check can
    // only pass if assignFrom carries the mark across.
    copy->setShape(2, 40, 20);
    profile->assignFrom(*copy);
    EXPECT_EQ(profile->shapeSource(), ProfileI::kShapeSourceLine);
}

TEST_F(ProfileEditing, RefreshSnapsBevelEndsButNotFaceOutlines) {
    use(outlineOf({openLine({0.03, 99.98}, {5, 50})}));
    // This point becomes the new end of the open line after use() has already refreshed, which is
    // why the refresh is repeated. At 0.06 from the axis it stays put, while the start, off by
    // 0.03 and 0.02, moves to (0, 100).
    profile->outline().shapes[0].curves[0].points.append(CurvePoint(0.06, 0));
    profile->refreshInputProfile();
    const Curve2& curve = profile->outline().shapes[0].curves[0];
    EXPECT_EQ(curve.points[0].x, 0);
    EXPECT_EQ(curve.points[0].y, 100);
    EXPECT_EQ(curve.points[2].x, 0.06);
    // A closed face outline keeps a corner that happens to lie near the origin.
    use(outlineOf({square(0.02, 0.01, 5)}));
    EXPECT_EQ(profile->outline().shapes[0].curves[0].points[0].x, 0.02);
}

// A circle of the given radius sampled from the angle `from` to `to` (radians).
DynArray<Point2D> arc(double radius, double from, double to, int n, const Point2D& centre = {0, 0}) {
    // Both ends are included, giving n + 1 points, so n must be above zero: with n = 0 the angle
    // would be 0 / 0.
    DynArray<Point2D> points;
    for (int i = 0; i <= n; ++i) {
        double a = from + (to - from) * i / n;
        points.append(centre + Point2D(radius * std::cos(a), radius * std::sin(a)));
    }
    return points;
}

TEST_F(ProfileEditing, FreehandCircleBecomesAClosedShape) {
    // 6.2 radians stops short of a full turn by about 0.083, which leaves a gap of roughly 4.2 at
    // radius 50. That is within the closing distance of 10, so the ends are joined and must then
    // match exactly.
    DynArray<Point2D> points = arc(50, 0, 6.2, 200);
    CompositeCurve2* shape = profile->addFreehandStroke(points, 10, 0.5);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(profile->outline().shapes.count(), 1);
    const CurvePoint* first = &shape->curves[0].points[0];
    const CurvePoint* last = shape->lastPoint();
    EXPECT_EQ(first->x, last->x);
    EXPECT_EQ(first->y, last->y);
    EXPECT_TRUE(shape->shapeSelected);
}

// A canvas stroke is fitted to its own tolerance: a looser one takes fewer curves, from the same first point.
TEST_F(ProfileEditing, CanvasStrokesAreFittedToTheirTolerance) {
    DynArray<Point2D> points;
    for (int i = 0; i <= 400; ++i) points.append(Point2D(i * 0.5, 30 * std::sin(i * 0.03)));
    // Starts above any count reached here, so the first tolerance passes and the second has to
    // give fewer curves than the first.
    int previous = 1 << 30;
    for (double tolerance : {0.5, 4.0}) {
        SCOPED_TRACE(tolerance);
        // Each tolerance starts from an empty outline; pointers to the previous shape are no
        // longer usable after this.
        profile->outline().shapes.clear();
        CompositeCurve2* shape = profile->shapeFromStroke(points, tolerance, 0.5);
        ASSERT_NE(shape, nullptr);
        EXPECT_FALSE(shape->isClosed());
        EXPECT_LT(shape->curves.count(), previous);
        previous = shape->curves.count();
        EXPECT_NEAR(shape->firstAnchor()->x, points[0].x, 1e-9);
        EXPECT_NEAR(shape->firstAnchor()->y, points[0].y, 1e-9);
    }
}

TEST_F(ProfileEditing, FreehandTwoPointStrokeIsNeverClosedByDistance) {
    DynArray<Point2D> points;
    points.append({0, 0});
    points.append({1, 0});
    // The ends are 1 apart, well within the distance of 10, yet closing would fold the line onto
    // itself, so one straight curve remains.
    CompositeCurve2* shape = profile->addFreehandStroke(points, 10, 0.5);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->curves.count(), 1);
    EXPECT_EQ(shape->curves[0].type, Curve2::Linear);
    EXPECT_EQ(shape->curves[0].points[1].x, 1);
    // An empty stroke adds no shape and returns null.
    EXPECT_EQ(profile->addFreehandStroke(DynArray<Point2D>(), 10, 0.5), nullptr);
}

TEST_F(ProfileEditing, FreehandStrokeFromTheEndOfAnOpenShapeExtendsIt) {
    use(outlineOf({openLine({0, 0}, {100, 0})}));
    profile->outline().shapes[0].shapeSelected = 1;
    // The arc begins at (100, 0), the end of the selected line, and finishes near (7, 99.7). That
    // is far more than 5 from the line's start, so the line is extended but not closed.
    DynArray<Point2D> points = arc(100, 0, 1.5, 100, {0, 0});
    CompositeCurve2* shape = profile->addFreehandStroke(points, 5, 0.5);
    ASSERT_EQ(profile->outline().shapes.count(), 1);
    EXPECT_EQ(shape, &profile->outline().shapes[0]);
    EXPECT_GT(shape->curves.count(), 1);
    EXPECT_NEAR(shape->lastPoint()->y, 100 * std::sin(1.5), 1.0);
}

TEST_F(ProfileEditing, FreehandStrokeBetweenTheEndsOfAnOpenShapeClosesIt) {
    use(outlineOf({openLine({0, 0}, {100, 0})}));
    profile->outline().shapes[0].shapeSelected = 1;
    // This half circle runs from (100, 0) over (50, 50) to (0, 0). It touches both ends of the
    // line, so it joins the shape and closes it.
    DynArray<Point2D> points = arc(50, 0, 3.14159265, 100, {50, 0});
    CompositeCurve2* shape = profile->addFreehandStroke(points, 5, 0.5);
    ASSERT_EQ(profile->outline().shapes.count(), 1);
    ASSERT_EQ(shape, &profile->outline().shapes[0]);
    EXPECT_TRUE(shape->isClosed());
}

// The editor's smoothness sets the fitting's smoothing window to 1 - smoothness: a wavering stroke (a ripple of
// 0.4 every 0.8 along a long arc) comes out as the fitting with that window makes it, and smoother for smoothness 0
// (a window of 1, over a whole ripple) than for smoothness 1 (no window).
TEST_F(ProfileEditing, FreehandStrokeIsFittedWithTheEditorsSmoothness) {
    DynArray<Point2D> points;
    for (int i = 0; i <= 400; ++i) {
        // The arc is 72 long and has 400 steps of 0.18, so each ripple of 0.8 is covered by four
        // to five samples.
        const double a = 1.2 * i / 400, ripple = 0.2 * std::sin(2 * M_PI * (60.0 * a) / 0.8);
        points.append(Point2D((60 + ripple) * std::cos(a), (60 + ripple) * std::sin(a)));
    }
    std::map<double, std::vector<Point2D>> controls;
    for (double smoothness : {0.0, 0.3, 1.0}) {
        SCOPED_TRACE(smoothness);
        // Emptying the outline makes each stroke start a shape of its own instead of extending the
        // previous one.
        use(outlineOf({}));
        CompositeCurve2* shape = profile->addFreehandStroke(points, 5, smoothness);
        ASSERT_NE(shape, nullptr);
        OutlineFitList expected;
        // The same stroke is fitted directly as the reference, so a smoothness of 0.3 must match a
        // window of 0.7.
        fitOutline(expected, points, 2.0, 1.0 - smoothness);
        std::vector<Point2D>& got = controls[smoothness];
        for (const Curve2& curve : shape->curves)
            for (const CurvePoint& p : curve.points) got.push_back(Point2D(p.x, p.y));
        std::vector<Point2D> want;
        for (const OutlineFit& piece : expected)
            for (int i = 0; i < piece.fitter.segmentCount(); ++i) {
                const CubicSegment2 c = piece.fitter.segmentCubic(i);
                // All four control points are listed for each cubic, so a joint between two pieces
                // appears twice, just as it does in the points gathered from the curves.
                for (const Point2D& p : {c.p0, c.p1, c.p2, c.p3}) want.push_back(p);
            }
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-9);
            EXPECT_NEAR(got[k].y, want[k].y, 1e-9);
        }
    }
    // A different number of control points already counts as a difference. It also skips the loop
    // below, which would otherwise index two lists of unequal length.
    double differ = controls[0.0].size() != controls[1.0].size() ? 1.0 : 0.0;
    for (size_t k = 0; differ == 0.0 && k < controls[0.0].size(); ++k)
        differ = std::fmax(differ, std::sqrt((controls[0.0][k] - controls[1.0][k]).lengthSquared()));
    EXPECT_GT(differ, 0.01);
    // Out of range values are kept within 0..1.
    use(outlineOf({}));
    // A smoothness of -3 is held at 0; taken as it stands, it would ask for a window of 4.
    const CompositeCurve2* wide = profile->addFreehandStroke(points, 5, -3.0);
    ASSERT_NE(wide, nullptr);
    EXPECT_GT(wide->curves.count(), 0);
}

} // namespace
