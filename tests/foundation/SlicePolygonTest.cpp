// Tests of SlicePolygon: cuts the square into cells along each given axis.
#include "foundation/SlicePolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Drives slicePolygonByGrid, which cuts a polygon at planes spaced by a cell size from an origin
// and hands each piece to a callback with a context pointer. The slice helper passes a vector as
// that context and copies the pieces into it; it drops the returned bool, so tests about success
// call the function directly. A cell size of 0 leaves that axis uncut. Several tests add up signed
// areas: the pieces keep the polygon's winding, so the sum must match the whole.
std::vector<SlicePolygon> slice(const SlicePolygon& polygon, Vector3 cell, Vector3 origin = Vector3()) {
    std::vector<SlicePolygon> pieces;
    slicePolygonByGrid(
        0, polygon, cell, origin,
        [](void* context, const SlicePolygon& piece) {
            static_cast<std::vector<SlicePolygon>*>(context)->push_back(piece);
        },
        &pieces);
    return pieces;
}

// The corners run counterclockwise, so the signed area is positive. Material and group get nonzero
// marks that every piece has to carry on.
SlicePolygon squareXY(double size) {
    SlicePolygon square;
    square.material = 7;
    square.group = 3;
    square.positions = {Vector3(0, 0, 0), Vector3(size, 0, 0), Vector3(size, size, 0), Vector3(0, size, 0)};
    return square;
}

// Signed area of a polygon in the xy plane.
double areaXY(const SlicePolygon& polygon) {
    double twice = 0;
    const int n = polygon.vertexCount();
    for (int i = 0; i < n; ++i) {
        const Vector3& a = polygon.positions[i];
        const Vector3& b = polygon.positions[(i + 1) % n];
        // Each edge adds its cross product, and the sum is twice the area. For the square of size
        // 2 the edges add 0, 4, 4 and 0, so the result is 8 / 2 = 4; a clockwise piece would count
        // as negative.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

} // namespace

TEST(SlicePolygon, CutsTheSquareIntoCellsAlongEachGivenAxis) {
    struct Case {
        Vector3 cell;
        size_t pieces;
    };
    // The counts are cells per axis multiplied: 0.5 by 1 on a square of size 2 gives 4 * 2 = 8.
    // Cutting along z leaves one piece because the square is flat and lies in a single layer.
    for (const Case& c : {Case{Vector3(1, 0, 0), 2}, Case{Vector3(1, 1, 0), 4}, Case{Vector3(0, 0, 0), 1},
                          Case{Vector3(0.5, 1, 0), 8}, Case{Vector3(0, 0, 1), 1}}) {
        const std::vector<SlicePolygon> pieces = slice(squareXY(2), c.cell);
        ASSERT_EQ(pieces.size(), c.pieces) << c.cell.x << " " << c.cell.y;
        double area = 0;
        for (const SlicePolygon& piece : pieces) {
            // Cuts parallel to a square's sides leave rectangles, so any other corner count means
            // a lost or doubled crossing.
            EXPECT_EQ(piece.vertexCount(), 4);
            EXPECT_EQ(piece.material, 7);
            EXPECT_EQ(piece.group, 3);
            area += areaXY(piece);
        }
        EXPECT_NEAR(area, 4.0, 1e-12);
    }
}

TEST(SlicePolygon, PiecesOfTheFirstAxisCoverTheirCells) {
    const std::vector<SlicePolygon> pieces = slice(squareXY(2), Vector3(1, 0, 0));
    ASSERT_EQ(pieces.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        double low = 1e9, high = -1e9;
        for (const Vector3& p : pieces[i].positions) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
        }
        // Piece i must span i to i + 1, which also fixes the order: pieces arrive by rising cell
        // number.
        EXPECT_DOUBLE_EQ(low, i);
        EXPECT_DOUBLE_EQ(high, i + 1);
    }
}

TEST(SlicePolygon, PolygonWithinOneCellPassesUnchangedButForARepeatedClosingCorner) {
    SlicePolygon square = squareXY(1);
    // The fifth corner is only 0.0001 away from the first, close enough to count as the same
    // point, so four corners come out.
    square.positions.push_back(Vector3(0, 0.0001, 0)); // repeats the first corner
    const std::vector<SlicePolygon> pieces = slice(square, Vector3(5, 5, 5), Vector3(-2, -2, -2));
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].vertexCount(), 4);
    // Each cut axis starts its walk at the last corner, so the corners come back turned by one per axis.
    for (int i = 0; i < 4; ++i) {
        // Three cut axes turn the list by three places: input corner 0 is found at index 3, corner
        // 1 at index 0.
        const Vector3& p = pieces[0].positions[(i + 3) % 4];
        EXPECT_EQ(p.x, square.positions[i].x);
        EXPECT_EQ(p.y, square.positions[i].y);
    }
}

TEST(SlicePolygon, EdgeOnAGridPlaneAddsNoCrossing) {
    // The square's edges at x = 0 and x = 1 lie on grid planes.
    const std::vector<SlicePolygon> pieces = slice(squareXY(1), Vector3(1, 0, 0));
    // The corners at x = 1 also touch the next cell, which must not yield an empty or flat second
    // piece.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].vertexCount(), 4);
}

TEST(SlicePolygon, DropsPolygonsOfFewerThanThreeCorners) {
    SlicePolygon line;
    line.positions = {Vector3(0, 0, 0), Vector3(3, 0, 0)};
    EXPECT_TRUE(slice(line, Vector3(1, 0, 0)).empty());
    SlicePolygon closedLine = line;
    // Three corners are listed, but the last repeats the first and leaves two. With all cell sizes
    // 0 no cut is made, so the repeat has to be removed even then.
    closedLine.positions.push_back(Vector3(0, 0, 0));
    EXPECT_TRUE(slice(closedLine, Vector3(0, 0, 0)).empty());
}

TEST(SlicePolygon, InterpolatesTextureCoordinatesAndNormalisesNormalsAtCrossings) {
    SlicePolygon triangle;
    // The base runs from x = 0 to x = 2, so the plane at x = 1 crosses it halfway. There u is 0.5,
    // and the mean normal (0.5, 0.5, 0) has to be stretched to unit length, giving sqrt(0.5) for x
    // and y.
    triangle.positions = {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0)};
    triangle.texCoords = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
    triangle.normals = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    const std::vector<SlicePolygon> pieces = slice(triangle, Vector3(1, 0, 0));
    ASSERT_EQ(pieces.size(), 2u);
    bool sawMidpoint = false;
    for (const SlicePolygon& piece : pieces) {
        // Texture coordinates and normals are matched to corners by index, so each crossing must
        // add an entry to all three lists.
        ASSERT_EQ(piece.texCoordCount(), piece.vertexCount());
        ASSERT_EQ(piece.normalCount(), piece.vertexCount());
        for (int i = 0; i < piece.vertexCount(); ++i) {
            const Vector3& p = piece.positions[i];
            // u grows linearly with x along the base.
            if (p.y == 0) {
                EXPECT_NEAR(piece.texCoords[i].x, p.x / 2, 1e-12);
            }
            EXPECT_NEAR(piece.normals[i].length(), 1.0, 1e-12);
            if (p.x == 1 && p.y == 0) {
                sawMidpoint = true;
                EXPECT_NEAR(piece.normals[i].x, std::sqrt(0.5), 1e-12);
                EXPECT_NEAR(piece.normals[i].y, std::sqrt(0.5), 1e-12);
            }
        }
    }
    // Without this flag the test would pass unnoticed if no piece had a corner at the crossing,
    // since the checks inside the condition would not run.
    EXPECT_TRUE(sawMidpoint);
}

TEST(SlicePolygon, ZeroNormalStaysZeroAtACrossing) {
    SlicePolygon triangle;
    triangle.positions = {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0)};
    // The normals at the ends of the base are opposite and cancel to zero halfway. A zero vector
    // has no direction, and dividing by its length would give NaN.
    triangle.normals = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1)};
    bool sawZero = false;
    for (const SlicePolygon& piece : slice(triangle, Vector3(1, 0, 0)))
        for (int i = 0; i < piece.vertexCount(); ++i)
            if (piece.positions[i].x == 1 && piece.positions[i].y == 0) {
                sawZero = true;
                EXPECT_EQ(piece.normals[i].lengthSquared(), 0.0);
            }
    EXPECT_TRUE(sawZero);
}

TEST(SlicePolygon, ManyCorneredConcavePolygonIsCutWithoutLosingArea) {
    // A wavy ring of 1500 corners: far more than a fixed piece could hold, and concave.
    SlicePolygon star;
    const int corners = 1500;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        // The radius swings between 30 and 90 seven times around the ring. The lobes make it
        // concave and spread it over many cells of size 25.
        const double radius = 60 + 30 * std::sin(7 * angle);
        star.positions.push_back(Vector3(radius * std::cos(angle), radius * std::sin(angle), 0));
    }
    const double whole = areaXY(star);
    double sum = 0;
    size_t pieces = 0;
    for (const SlicePolygon& piece : slice(star, Vector3(25, 25, 0))) {
        sum += areaXY(piece);
        ++pieces;
    }
    // Guards against an uncut polygon, whose single piece would pass the area check below.
    EXPECT_GT(pieces, 30u);
    // Crossings that fall within the repeat distance of a corner are dropped, shaving slivers off.
    EXPECT_NEAR(sum, whole, 1e-4 * whole);
}

TEST(SlicePolygon, PolygonOverManyThousandCellsIsCutInEveryCell) {
    // 10,000 cells along x: each gets its piece, and the pieces cover the polygon.
    SlicePolygon strip = squareXY(1);
    // Moves the two right-hand corners, turning the unit square into a strip 10000 long and 1
    // high. Each cell then holds a piece of area 1.
    strip.positions[1].x = strip.positions[2].x = 10000;
    std::vector<SlicePolygon> pieces;
    const SliceCallback keep = [](void* context, const SlicePolygon& piece) {
        static_cast<std::vector<SlicePolygon>*>(context)->push_back(piece);
    };
    EXPECT_TRUE(slicePolygonByGrid(0, strip, Vector3(1, 0, 0), Vector3(), keep, &pieces));
    ASSERT_EQ(pieces.size(), 10000u);
    double sum = 0;
    for (const SlicePolygon& piece : pieces) sum += areaXY(piece);
    EXPECT_NEAR(sum, 10000, 1e-6);
}

TEST(SlicePolygon, WorkBeyondTheBoundIsReportedAsAFailure) {
    // A cell a billionth of the polygon's size: far too many cells to walk. The slicing stops at once.
    int pieces = 0;
    // A billion cells along each of two axes is refused with false, and the callback must not have
    // run, so the caller is not left with part of a result.
    EXPECT_FALSE(slicePolygonByGrid(
        0, squareXY(1), Vector3(1e-9, 1e-9, 0), Vector3(),
        [](void* context, const SlicePolygon&) { ++*static_cast<int*>(context); }, &pieces));
    EXPECT_EQ(pieces, 0);
}

TEST(SlicePolygon, RangesTooWideToWalkLeaveThePolygonUncut) {
    SlicePolygon infinite = squareXY(1);
    infinite.positions[1].x = INFINITY;
    SlicePolygon huge = squareXY(1);
    huge.positions[2].x = 1e30;
    for (const SlicePolygon& polygon : {infinite, huge}) {
        // No finite count of cells covers such a range, so the x axis is skipped and the polygon
        // comes through whole instead of being lost.
        const std::vector<SlicePolygon> pieces = slice(polygon, Vector3(1, 0, 0));
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].vertexCount(), 4);
    }
    // Still cut along the other axes.
    EXPECT_EQ(slice(huge, Vector3(1, 0.5, 0)).size(), 2u);
    // Far from the origin, cell numbers cannot be counted one by one.
    SlicePolygon far = squareXY(1);
    // Neighbouring doubles near 1e20 are 16384 apart, so the square's width of 1 vanishes. Its
    // cell number of about 4e20 exceeds 64-bit integers, and adding 1 to it as a double changes
    // nothing, so a walk from cell to cell could not advance.
    for (Vector3& p : far.positions) p.x += 1e20;
    EXPECT_EQ(slice(far, Vector3(0.25, 0, 0)).size(), 1u);
}
