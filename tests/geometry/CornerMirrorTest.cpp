// Corner treatments, mirror images and automatic handles.

#include "CurveTestSupport.h"

#include "geometry/InputProfile2.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace curvetest;

namespace {

// A square of four straight Bezier sides, every anchor treated with the given corner.
CompositeCurve2 treatedSquare(int16_t corner, double radius, bool closed) {
    // The handles sit on the anchors, which makes the sides straight. The open variant ends at (0,
    // 1), one unit short of the start at (0, 0).
    CompositeCurve2 path =
        pathOf({bezier({{0, 0}, {0, 0}, {100, 0}, {100, 0}}), bezier({{100, 0}, {100, 0}, {100, 100}, {100, 100}}),
                bezier({{100, 100}, {100, 100}, {0, 100}, {0, 100}}),
                bezier({{0, 100}, {0, 100}, {0, closed ? 0.0 : 1.0}, {0, closed ? 0.0 : 1.0}})});
    // A corner is described by the first point of the curve that leaves it, so these four settings
    // cover the four corners.
    for (Curve2& c : path.curves) {
        c.points[0].pCornerType = corner;
        c.points[0].pCornerRadius = radius;
    }
    // Turns the treatment on. Without it applyPointModification returns false, as the last check
    // of SkippedCorners shows.
    path.pointModification = 1;
    return path;
}

// Compares the end of each curve with the start of the next; the modulo also joins the last curve
// to the first.
bool joinedAllRound(const CurveList2& list) {
    for (int i = 0; i < list.count(); ++i) {
        const Curve2& a = list[i];
        const Curve2& b = list[(i + 1) % list.count()];
        if (std::fabs(a.lastPoint()->x - b.points[0].x) > 1e-9 || std::fabs(a.lastPoint()->y - b.points[0].y) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

TEST(CornerTreatment, BevelledClosedSquareGainsFourChords) {
    CompositeCurve2 path = treatedSquare(CurvePoint::CORNER_BEVEL, 10, true);
    ASSERT_TRUE(path.isClosed());
    ASSERT_TRUE(path.applyPointModification());
    // Four shortened sides and four chords. The results go to modifiedCurves, and the source
    // curves keep their count and their points.
    ASSERT_EQ(path.modifiedCurves.count(), 8);
    EXPECT_EQ(path.curves.count(), 4);
    EXPECT_EQ(path.curves[0].points[0].x, 0);
    EXPECT_TRUE(joinedAllRound(path.modifiedCurves));
    // The chord at the start cuts 10 along each side.
    const Curve2& chord = path.modifiedCurves[0];
    // The chord of the start corner comes first in the list. It runs from (0, 10) on the last side
    // to (10, 0) on the first, hence the length sqrt(10 * 10 + 10 * 10).
    EXPECT_NEAR(chord.points[0].x, 0, 1e-9);
    EXPECT_NEAR(chord.points[0].y, 10, 1e-9);
    EXPECT_NEAR(chord.points[3].x, 10, 1e-9);
    EXPECT_NEAR(chord.length, std::sqrt(200.0), 1e-6);
}

TEST(CornerTreatment, OpenSquareHasNoCornerAtItsStart) {
    CompositeCurve2 path = treatedSquare(CurvePoint::CORNER_BEVEL, 10, false);
    ASSERT_FALSE(path.isClosed());
    path.applyPointModification();
    // Four sides and three chords: the anchor at (0, 0) has no side arriving at it.
    EXPECT_EQ(path.modifiedCurves.count(), 7);
}

TEST(CornerTreatment, RoundCornerBulgesTowardsTheCorner) {
    CompositeCurve2 path = treatedSquare(CurvePoint::CORNER_ROUND, 10, true);
    path.applyPointModification();
    ASSERT_EQ(path.modifiedCurves.count(), 8);
    // The list runs start corner, first side, then this corner. Between the cuts at (90, 0) and
    // (100, 10) the handles lie half way to the corner, at (95, 0) and (100, 5).
    const Curve2& arc = path.modifiedCurves[2]; // the corner at (100, 0)
    EXPECT_NEAR(arc.points[1].x, 95, 1e-9);
    EXPECT_NEAR(arc.points[1].y, 0, 1e-9);
    EXPECT_NEAR(arc.points[2].x, 100, 1e-9);
    EXPECT_NEAR(arc.points[2].y, 5, 1e-9);
}

TEST(CornerTreatment, SkippedCorners) {
    // Either a missing corner type or a radius of 0 is enough to leave the four sides without
    // extra curves.
    for (auto [corner, radius] :
         {std::pair<int16_t, double>{CurvePoint::CORNER_NONE, 10}, {CurvePoint::CORNER_BEVEL, 0}}) {
        CompositeCurve2 path = treatedSquare(corner, radius, true);
        path.applyPointModification();
        EXPECT_EQ(path.modifiedCurves.count(), 4);
    }
    // A radius longer than the side cuts at the far end.
    CompositeCurve2 path = pathOf({linear({{0, 0}, {5, 0}, {5, 5}})});
    // The corner is the middle point of one linear curve, with sides of length 5 on both sides of
    // it.
    path.curves[0].points[1].pCornerType = CurvePoint::CORNER_BEVEL;
    path.curves[0].points[1].pCornerRadius = 50;
    path.pointModification = 1;
    path.applyPointModification();
    // The linear curve comes out as side, chord, side. The radius of 50 is held to the side length
    // 5, so the chord runs from (0, 0) to (5, 5).
    ASSERT_EQ(path.modifiedCurves.count(), 3);
    EXPECT_EQ(path.modifiedCurves[1].points[0].x, 0);
    EXPECT_EQ(path.modifiedCurves[1].points[3].y, 5);
    CompositeCurve2 off = pathOf({linear({{0, 0}, {5, 0}})});
    EXPECT_FALSE(off.applyPointModification());
}

TEST(CornerTreatment, Round2AlignsTheHandles) {
    CompositeCurve2 path =
        pathOf({bezier({{0, 0}, {3, 0}, {7, 0}, {10, 0}}), bezier({{10, 0}, {10, 3}, {10, 7}, {10, 10}})});
    path.curves[1].points[0].pCornerType = CurvePoint::CORNER_ROUND2;
    path.curves[1].points[0].pCornerRadius = 2;
    path.pointModification = 1;
    path.applyPointModification();
    // This corner type adds no curve and moves just the two handles at the anchor.
    ASSERT_EQ(path.modifiedCurves.count(), 2);
    // The sides arrive along (1, 0) and leave along (0, 1), so the common handle line has
    // direction (1, 1). A handle of length 2 on it moves by 2 / sqrt(2) = sqrt(2) in x and in y.
    const double r = std::sqrt(2.0);
    EXPECT_NEAR(path.modifiedCurves[0].points[2].x, 10 - r, 1e-9);
    EXPECT_NEAR(path.modifiedCurves[0].points[2].y, -r, 1e-9);
    EXPECT_NEAR(path.modifiedCurves[1].points[1].x, 10 + r, 1e-9);
    EXPECT_NEAR(path.modifiedCurves[1].points[1].y, r, 1e-9);
}

TEST(Mirror, OpenCurveIsBridgedAcrossTheAxis) {
    CompositeCurve2 path = pathOf({bezier({{1, 0}, {2, 1}, {2, 4}, {1, 5}})});
    path.buildMirror(false);
    EXPECT_EQ(path.mirror, 1);
    // The curve itself, a bridge from (1, 5) to (-1, 5), the mirror image run backwards from (-1,
    // 5) to (-1, 0), and a bridge back to (1, 0). The reversal is what lets the four join into a
    // ring.
    ASSERT_EQ(path.mirroredCurves.count(), 4);
    const CurveList2& m = path.mirroredCurves;
    EXPECT_EQ(m[1].points[0].x, 1);
    EXPECT_EQ(m[1].points[3].x, -1);
    EXPECT_EQ(m[1].points[1].x, 0.5);
    EXPECT_EQ(m[2].points[0].x, -1);
    EXPECT_EQ(m[2].points[0].y, 5);
    EXPECT_EQ(m[2].points[3].y, 0);
    EXPECT_EQ(m[3].points[3].x, 1);
    EXPECT_TRUE(joinedAllRound(m));
    for (const Curve2& c : m) EXPECT_EQ(c.flags & 3, 3);
    // Comparing addresses checks that the mirrored list itself is returned and not a copy of it.
    EXPECT_EQ(&path.curvesInUse(true), &path.mirroredCurves);
}

TEST(Mirror, ClosedPathAddsNoBridges) {
    CompositeCurve2 path = pathOf({linear({{1, 0}, {2, 0}, {2, 1}, {1, 0}})});
    path.buildMirror(false);
    // Three segments and their three images; two bridges would have made eight.
    EXPECT_EQ(path.mirroredCurves.count(), 6);
}

TEST(AutoHandles, TangentFollowsTheNeighbouringAnchors) {
    // The shared anchor (3, 0) has the neighbours (0, 0) and (6, 3), so its tangent runs along (6,
    // 3), a slope of 1 in 2.
    CompositeCurve2 path = pathOf({bezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), bezier({{3, 0}, {4, 1}, {5, 2}, {6, 3}})});
    ASSERT_TRUE(path.applyAutoHandles());
    const Point2D leaving = path.curves[1].points[1].position() - Point2D{3, 0};
    // A third of the distance from (3, 0) to (6, 3), about 1.414.
    const double expectLength = 0.3333333333 * std::sqrt(18.0);
    EXPECT_NEAR(std::sqrt(leaving.lengthSquared()), expectLength, 1e-9);
    EXPECT_NEAR(leaving.x / leaving.y, 2.0, 1e-9); // parallel to (6, 3)
    // Subtracted the other way round from the leaving handle, so that both differences point
    // forward along the path.
    const Point2D arriving = Point2D{3, 0} - path.curves[0].points[2].position();
    EXPECT_NEAR(arriving.x / arriving.y, 2.0, 1e-9);
    // The open end's handle points along its own chord.
    EXPECT_NEAR(path.curves[1].points[2].x - 6, -expectLength / std::sqrt(2.0), 1e-9);
}

TEST(ProfileDerived, FlattenRebuildsTheDerivedOutlines) {
    InputProfile2 profile;
    profile.shapes.append(treatedSquare(CurvePoint::CORNER_BEVEL, 10, true));
    ASSERT_TRUE(profile.updatePointModification());
    RecordingShape stale, derived;
    // Without a rebuild the emptied derived list gives nothing; the rebuild brings the bevelled outline.
    ASSERT_EQ(profile.flattenByTolerance(false, false, 0.1, 30, &stale), 0);
    EXPECT_TRUE(stale.loops.empty());
    ASSERT_EQ(profile.flattenByTolerance(true, false, 0.1, 30, &derived), 0);
    // The two flatten calls differ in their first argument, the request to rebuild.
    ASSERT_EQ(derived.loops.size(), 1u);
    EXPECT_EQ(derived.loops[0].kind, 0);
    EXPECT_EQ(derived.loops[0].points.size(), 16u); // eight straight pieces, every joint sharp
}

TEST(CornerTreatment, EveryCornerOfAManySidedPolygon) {
    CompositeCurve2 polygon;
    polygon.makePolygon(1000, 1000, 1000);
    for (CurvePoint& p : polygon.curves[0].points) {
        p.pCornerType = CurvePoint::CORNER_ROUND;
        p.pCornerRadius = 0.5;
    }
    polygon.pointModification = 1;
    ASSERT_TRUE(polygon.isClosed());
    ASSERT_TRUE(polygon.applyPointModification());
    // A thousand sides and a thousand arcs, so the joint where the polygon closes gets a single
    // arc like the others.
    EXPECT_EQ(polygon.modifiedCurves.count(), 2000);
    EXPECT_TRUE(joinedAllRound(polygon.modifiedCurves));
}
