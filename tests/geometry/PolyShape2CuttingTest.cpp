// Tests of PolyShape2Cutting: line through square leaves two closed halves; touching at a vertex.
#include <gtest/gtest.h>

#include <cmath>

#include "PolyShapeTestSupport.h"
#include "geometry/SectorAngles.h"
#include "geometry/SegmentIntersection2D.h"

namespace {

using namespace polytest;

// Checks the cutting of PolyShape2 loops by lines, grids and sectors, the resolving of overlaps
// and the blunting of spikes, along with the angle and segment helpers. The shape tests load rings
// with addRing, change the shape in place and read the loops back with loopsOf. Orientation
// carries meaning: counter-clockwise loops have positive area and clockwise holes negative, so
// totalArea shows whether a cut lost or doubled any surface. The vertical lines built here point
// upwards, which puts smaller x on their positive side.
Line2D verticalLine(double x) {
    return Line2D(Point2D(x, 0), Point2D(x, 1));
}

TEST(PolyShape2Cut, LineThroughSquareLeavesTwoClosedHalves) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 2, 2));
    ASSERT_EQ(shape.cutByLine(verticalLine(1)), 0);
    auto loops = loopsOf(shape);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_TRUE(sameRing(loops[0], square(0, 0, 1, 2)));
    EXPECT_TRUE(sameRing(loops[1], square(1, 0, 2, 2)));
    // A positive area shows that each half is still counter-clockwise after its edges were linked
    // anew.
    EXPECT_GT(signedArea(loops[0]), 0);
    EXPECT_GT(signedArea(loops[1]), 0);
}

TEST(PolyShape2Cut, TouchingAtAVertex) {
    // The diamond touches x = 0 at (0, 1) from the positive side (x < 0): one falling and one rising site.
    PolyShape2 left;
    addRing(left, {{-1, 0}, {0, 1}, {-1, 2}, {-2, 1}});
    ASSERT_EQ(left.cutByLine(verticalLine(0)), 0);
    EXPECT_EQ(left.prec.count(), 6); // a new edge at the touching vertex for each site
    // The diamond has diagonals of 2 and 2, so its area of 2 must survive the extra edges.
    EXPECT_NEAR(totalArea(left), 2.0, 1e-12);

    PolyShape2 right; // touching from the negative side: no site at all
    addRing(right, {{1, 0}, {2, 1}, {1, 2}, {0, 1}});
    ASSERT_EQ(right.cutByLine(verticalLine(0)), 0);
    EXPECT_EQ(right.prec.count(), 4);

    PolyShape2 away;
    addRing(away, square(5, 5, 6, 6));
    // The line passes well clear of the square, which is a success with nothing added, not an
    // error.
    ASSERT_EQ(away.cutByLine(verticalLine(0)), 0);
    EXPECT_EQ(away.prec.count(), 4);
}

TEST(PolyShape2Cut, OddCrossingsAreReported) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {2, 0}, {2, 2}});
    // An intact triangle crosses x = 1 twice, on the bottom edge and on the slanted one. With
    // these links gone a single crossing remains, which has no partner to be connected to.
    shape.prec[2].next = -1; // broken: only the bottom edge crosses
    shape.prec[1].next = -1;
    EXPECT_EQ(shape.cutByLine(verticalLine(1)), -1);
}

TEST(PolyShape2Cut, AttributesAreInterpolatedAtCrossings) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 4, 1));
    // The attribute is ten times x, so linear interpolation at x = 1 has to give 10 on either long
    // edge, whichever way the edge runs.
    for (int i = 0; i < 4; ++i) shape.attributes.append(Point2D(shape.points[i].x * 10, 0));
    shape.cutByLine(verticalLine(1));
    // Attributes run parallel to points, so each point added by the cut needs one too. The added
    // points start at index 4, after the square's own corners.
    ASSERT_EQ(shape.attributes.count(), shape.points.count());
    for (int i = 4; i < shape.points.count(); ++i) EXPECT_NEAR(shape.attributes[i].x, 10.0, 1e-12);
}

TEST(PolyShape2Cut, GridSliceUsesTruncatedLineRange) {
    PolyShape2 shape;
    addRing(shape, square(0.5, 0.5, 2.5, 1));
    ASSERT_EQ(shape.sliceByGrid(1, 0, 0, 0, false), 0);
    auto loops = loopsOf(shape);
    ASSERT_EQ(loops.size(), 3u); // cut at x = 1 and 2; x = 0 misses
    // The strips are 0.5, 1 and 0.5 wide and 0.5 high: 0.25 + 0.5 + 0.25 = 1.
    EXPECT_NEAR(totalArea(shape), 1.0, 1e-12);
    for (const Ring& r : loops) EXPECT_NEAR(signedArea(r), r[0].x == 0.5 || r[1].x == 0.5 ? 0.25 : 0.5, 0.26);

    PolyShape2 inserted;
    addRing(inserted, square(0.5, 0.5, 2.5, 1));
    // With the last argument true the crossings are inserted as vertices but the loop is not
    // separated. The row line y = 1 runs along the top edge and adds no vertices.
    ASSERT_EQ(inserted.sliceByGrid(1, 1, 0, 0, true), 0);
    loops = loopsOf(inserted);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 8u); // four vertices plus two crossings on each long edge

    PolyShape2 empty;
    // A shape without points is a valid input and counts as success.
    EXPECT_EQ(empty.sliceByGrid(1, 1, 0, 0, false), 0);
    PolyShape2 tiny;
    addRing(tiny, square(0, 0, 1000, 1000));
    EXPECT_EQ(tiny.sliceByGrid(1e-6, 0, 0, 0, false), -1); // refused, not ten million lines
}

TEST(PolyShape2Cut, GridCellsOfAConcaveShapeCoverIt) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}); // a U
    addRing(shape, reversed(square(0.25, 0.25, 0.75, 0.75)));
    // The 4 by 3 box, less the 2 by 2 notch of the U, less the hole of side 0.5.
    const double area = 12 - 4 - 0.25;
    ASSERT_EQ(shape.sliceByGrid(0.7, 0.45, 0.1, 0.2, false), 0);
    // Holes count negative in this sum, so it holds whether a hole stays a loop of its own or is
    // cut open into the outline of a piece.
    EXPECT_NEAR(totalArea(shape), area, 1e-9);
    for (const Ring& r : loopsOf(shape)) {
        double xmin = 1e9, xmax = -1e9;
        for (const Point2D& p : r) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        EXPECT_LE(xmax - xmin, 0.7 + 1e-9); // every piece lies within one column
    }
}

TEST(PolyShape2Overlap, UnionOfTwoSquares) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 2, 2));
    addRing(shape, square(1, 1, 3, 3));
    ASSERT_EQ(shape.resolveOverlaps(), 0);
    auto loops = loopsOf(shape);
    ASSERT_EQ(loops.size(), 1u);
    // Six corners of the squares remain on the outline, and the crossings at (2, 1) and (1, 2)
    // make eight. The area is 4 + 4 - 1 = 7.
    EXPECT_EQ(loops[0].size(), 8u);
    EXPECT_NEAR(signedArea(loops[0]), 7.0, 0.01);
}

TEST(PolyShape2Overlap, HoleStaysAndLoneClockwiseLoopGoes) {
    PolyShape2 ring;
    addRing(ring, square(0, 0, 4, 4));
    addRing(ring, reversed(square(1, 1, 3, 3)));
    ring.resolveOverlaps();
    EXPECT_EQ(loopsOf(ring).size(), 2u);
    // 16 for the outer square less 4 for the hole.
    EXPECT_NEAR(totalArea(ring), 12.0, 0.01);

    PolyShape2 lone;
    addRing(lone, reversed(square(0, 0, 1, 1)));
    lone.resolveOverlaps();
    // With no counter-clockwise loop around it, a clockwise loop encloses no filled area and is
    // removed.
    EXPECT_EQ(loopsOf(lone).size(), 0u);
}

TEST(PolyShape2Overlap, FigureEightKeepsItsCounterClockwiseLobe) {
    // Crosses itself at (1, 1): the lower lobe runs counter-clockwise, the upper one clockwise.
    PolyShape2 eight;
    addRing(eight, {{0, 0}, {2, 0}, {0, 2}, {2, 2}});
    eight.resolveOverlaps();
    auto loops = loopsOf(eight);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(signedArea(loops[0]), 1.0, 0.01);
    // The two lobes are equal in size, so the area alone cannot tell which one was kept. The lower
    // lobe lies at y from 0 to 1; the small margin allows its first vertex to be the crossing
    // itself.
    EXPECT_LT(loops[0][0].y, 1.01);
}

TEST(PolyShape2Sector, QuarterBetweenUpAndRight) {
    PolyShape2 shape;
    addRing(shape, square(-1, -1, 1, 1));
    // Angles are bearings, clockwise from up: 0 to 90 is the upper right quarter around the
    // origin, and the rest of the square is dropped.
    ASSERT_EQ(shape.cutSector(0, 90), 0);
    auto loops = loopsOf(shape);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(sameRing(loops[0], square(0, 0, 1, 1), 1e-6)) << loops[0].size();
}

TEST(SectorAngles, BearingsAndSectors) {
    EXPECT_NEAR(bearingFrom(Point2D(0, 5), Point2D()), 0.0, 1e-9);
    EXPECT_NEAR(bearingFrom(Point2D(5, 0), Point2D()), 90.0, 1e-5);
    EXPECT_NEAR(bearingFrom(Point2D(0, -5), Point2D()), 180.0, 1e-5);
    EXPECT_NEAR(bearingFrom(Point2D(-5, 0), Point2D()), 270.0, 1e-5);
    // Results lie from 0 up to but not including 360, so two full turns come back as 0.
    EXPECT_EQ(normalizeAngle(-90), 270.0);
    EXPECT_EQ(normalizeAngle(720), 0.0);
    EXPECT_EQ(normalizeAngle(1e300), normalizeAngle(1e300)); // no endless subtraction
    EXPECT_EQ(angleInSector(350, 0, 90, 90), 0);
    EXPECT_EQ(angleInSector(45, 0, 90, 90), 1);
    // A negative sweep runs from 90 back to 0 and covers the same quarter as the two checks above,
    // so the answers must match.
    EXPECT_EQ(angleInSector(350, 90, 0, -90), 0);
    EXPECT_EQ(angleInSector(45, 90, 0, -90), 1);
}

TEST(SegmentIntersection2D, CrossingParallelAndApart) {
    Point2D out;
    EXPECT_TRUE(intersectSegments2D({0, 0}, {2, 2}, {0, 2}, {2, 0}, &out));
    EXPECT_DOUBLE_EQ(out.x, 1.0);
    EXPECT_DOUBLE_EQ(out.y, 1.0);
    // The extended lines would meet at (1, 1), but the second segment stops at x = 0.9.
    EXPECT_FALSE(intersectSegments2D({0, 0}, {1, 1}, {0, 2}, {0.9, 1.1}, &out));
    EXPECT_FALSE(intersectSegments2D({0, 0}, {1, 0}, {0, 1}, {1, 1}, &out)); // parallel apart
    EXPECT_TRUE(intersectSegments2D({0, 0}, {4, 0}, {3, 0}, {1, 0}, &out));  // collinear
    // The segments overlap from x = 1 to 3. The point reported is the overlap's end nearest the
    // start of the first segment, although the second one begins at 3.
    EXPECT_EQ(out.x, 1.0);
}

// The limit passed to bluntSpikes is 30 degrees, so the two angles lie on either side of it: the
// tip of 20 is cut and the tip of 40 is left alone.
TEST(PolyShape2Spikes, SharpLeftDoubledCornerIsBlunted) {
    for (double inner : {20.0, 40.0}) {
        // A counter-clockwise sliver whose tip at the origin is a doubled point with the given inner angle.
        const double half = inner / 2 * M_PI / 180;
        const Point2D upper(10 * std::cos(half), 10 * std::sin(half)), lower(upper.x, -upper.y);
        const Ring ring = {{12, 0}, upper, {0, 0}, {0, 0}, lower};
        PolyShape2 shape;
        addRing(shape, ring);
        ASSERT_EQ(shape.bluntSpikes(30, 0.1), 0);
        auto loops = loopsOf(shape);
        ASSERT_EQ(loops.size(), 1u);
        if (inner > 30) {
            // Above the limit the ring comes back unchanged, including its doubled point.
            EXPECT_TRUE(sameRing(loops[0], ring));
            continue;
        }
        // upper and lower lie 10 from the tip, so the factor 0.01 gives points 0.1 along each
        // side, the distance passed in. Each of the two new corners is doubled, as the tip was.
        const Ring expected = {{12, 0}, upper, upper * 0.01, upper * 0.01, lower * 0.01, lower * 0.01, lower};
        EXPECT_TRUE(sameRing(loops[0], expected, 1e-12));
    }
}

} // namespace
