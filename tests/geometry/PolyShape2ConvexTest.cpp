// Tests of PolyShape2Convex: convex polygon is one piece in loop order; square with max three gives two triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PolyShapeTestSupport.h"

namespace {

using namespace polytest;

std::vector<Ring> extractAll(PolyShape2& shape, int maxCount, std::vector<Ring>* chains = nullptr) {
    shape.buildVertexGrid();
    std::vector<Ring> pieces;
    DynArray<int32_t> out;
    while (shape.extractConvexPiece(out, maxCount) == 1) {
        Ring r;
        for (int32_t v : out) r.push_back(shape.points[v]);
        pieces.push_back(r);
    }
    while (chains && shape.extractNextChain(out, maxCount) == 1) {
        Ring r;
        for (int32_t v : out) r.push_back(shape.points[v]);
        chains->push_back(r);
    }
    return pieces;
}

bool isConvexCounterClockwise(const Ring& r) {
    for (size_t i = 0; i < r.size(); ++i) {
        const Point2D& a = r[i];
        const Point2D& b = r[(i + 1) % r.size()];
        const Point2D& c = r[(i + 2) % r.size()];
        if ((b - a).cross(c - b) < -1e-12) return false;
    }
    return signedArea(r) > 0;
}

TEST(PolyShape2Convex, ConvexPolygonIsOnePieceInLoopOrder) {
    PolyShape2 shape;
    Ring hexagon = {{2, 0}, {4, 1}, {4, 3}, {2, 4}, {0, 3}, {0, 1}};
    addRing(shape, hexagon);
    auto pieces = extractAll(shape, 4096);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(sameRing(pieces[0], hexagon));
    EXPECT_EQ(pieces[0][0].x, 2.0); // starts at the first edge
}

TEST(PolyShape2Convex, SquareWithMaxThreeGivesTwoTriangles) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 1, 1));
    auto pieces = extractAll(shape, 3);
    ASSERT_EQ(pieces.size(), 2u);
    for (const Ring& r : pieces) {
        EXPECT_EQ(r.size(), 3u);
        EXPECT_NEAR(signedArea(r), 0.5, 1e-12);
    }
}

TEST(PolyShape2Convex, LShapeSplitsAtItsReflexCorner) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    auto pieces = extractAll(shape, 4096);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(sameRing(pieces[0], {{0, 0}, {2, 0}, {2, 1}, {1, 1}}));
    EXPECT_TRUE(sameRing(pieces[1], {{0, 0}, {1, 1}, {1, 2}, {0, 2}}));
}

// Loops that come back to a place they passed through, at a vertex of their own: a cut that inserts its
// crossings after the welding leaves such copies. No piece may be taken with a vertex right of its diagonal
// from the start, which would have no area and, once cut, come back again until the work ran out.
TEST(PolyShape2Convex, VertexCopiesOnTheChainGiveNoEmptyPieces) {
    struct Case {
        Ring loop;
        double coveredArea; // negative where the loop covers nothing and a piece may be left over
    };
    const std::vector<Case> cases = {
        {{{4, 0}, {0, -2}, {3, -1}, {0, -2}}, -1},                      // a triangle with a spike back to a corner
        {{{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {2, 4}, {0, 4}}, 16}, // a square with a slit in from its top
    };
    for (const Case& c : cases) {
        PolyShape2 shape;
        addRing(shape, c.loop);
        const auto pieces = extractAll(shape, 4096);
        EXPECT_LE(pieces.size(), c.loop.size());
        double area = 0;
        for (const Ring& piece : pieces) {
            EXPECT_GT(signedArea(piece), 1e-12) << "a piece without area";
            area += signedArea(piece);
        }
        if (c.coveredArea >= 0) {
            EXPECT_NEAR(area, c.coveredArea, 1e-9);
        }
    }
}

// Convex rings whose walks build chains far longer than the few edges of a glyph's pieces, up to the longest a
// walk takes at once and past it: the chain and its lines must survive the growth of the walk's working blocks,
// so that the pieces still cover the ring exactly, each convex and in loop order.
TEST(PolyShape2Convex, LongConvexChainsCoverTheRingExactly) {
    for (const int n : {12, 40, 300, 2000}) {
        Ring ring;
        for (int k = 0; k < n; ++k) {
            const double angle = 2.0 * M_PI * k / n;
            ring.push_back({10.0 * std::cos(angle), 10.0 * std::sin(angle)});
        }
        PolyShape2 shape;
        addRing(shape, ring);
        std::vector<Ring> chains;
        const auto pieces = extractAll(shape, 4096, &chains);
        ASSERT_FALSE(pieces.empty()) << n;
        EXPECT_TRUE(chains.empty()) << n;
        double area = 0;
        size_t corners = 0;
        for (const Ring& piece : pieces) {
            EXPECT_TRUE(isConvexCounterClockwise(piece)) << n;
            area += signedArea(piece);
            corners += piece.size();
        }
        EXPECT_NEAR(area, signedArea(ring), 1e-9 * signedArea(ring)) << n;
        // Every piece cut off a convex ring leaves a diagonal behind, whose two ends it shares with the rest.
        EXPECT_EQ(corners, static_cast<size_t>(n) + 2 * (pieces.size() - 1)) << n;
    }
}

TEST(PolyShape2Convex, ClockwiseSquareFallsThroughToChains) {
    PolyShape2 shape;
    Ring cw = reversed(square(0, 0, 1, 1));
    addRing(shape, cw);
    std::vector<Ring> chains;
    auto pieces = extractAll(shape, 4096, &chains);
    EXPECT_TRUE(pieces.empty());
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(chains[0][i].x, cw[i].x);
}

TEST(PolyShape2Convex, HoleIsJoinedAndNeverCovered) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 4, 4));
    addRing(shape, reversed(square(1, 1, 3, 3)));
    auto pieces = extractAll(shape, 4096);
    ASSERT_FALSE(pieces.empty());
    double area = 0;
    for (const Ring& r : pieces) {
        EXPECT_TRUE(isConvexCounterClockwise(r));
        area += signedArea(r);
        Point2D centroid;
        for (const Point2D& p : r) centroid += p * (1.0 / r.size());
        EXPECT_FALSE(centroid.x > 1 && centroid.x < 3 && centroid.y > 1 && centroid.y < 3);
    }
    EXPECT_NEAR(area, 12.0, 1e-9);
}

TEST(PolyShape2Convex, SameInputGivesTheSamePiecesEveryTime) {
    // A comb with a hole in every tooth: many diagonals, joined holes and restarts. The work bound counts
    // steps, not time, so a slow or busy machine cannot cut the decomposition short at another place.
    auto build = [](PolyShape2& shape) {
        Ring comb = {{0, 0}, {20, 0}, {20, 2}};
        for (int t = 9; t >= 0; --t) {
            comb.push_back({2.0 * t + 1.6, 2});
            comb.push_back({2.0 * t + 1.6, 8});
            comb.push_back({2.0 * t + 0.4, 8});
            comb.push_back({2.0 * t + 0.4, 2});
        }
        comb.push_back({0, 2});
        addRing(shape, comb);
        for (int t = 0; t < 10; ++t) addRing(shape, reversed(square(2.0 * t + 0.8, 4, 2.0 * t + 1.2, 6)));
    };
    PolyShape2 a, b;
    build(a);
    build(b);
    auto first = extractAll(a, 4096), second = extractAll(b, 4096);
    ASSERT_EQ(first.size(), second.size());
    double area = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].size(), second[i].size());
        for (size_t k = 0; k < first[i].size(); ++k) {
            EXPECT_EQ(first[i][k].x, second[i][k].x);
            EXPECT_EQ(first[i][k].y, second[i][k].y);
        }
        EXPECT_TRUE(isConvexCounterClockwise(first[i]));
        area += signedArea(first[i]);
    }
    EXPECT_NEAR(area, 20 * 2 + 10 * (1.2 * 6 - 0.4 * 0.2 * 10), 1e-9);
}

TEST(PolyShape2Convex, TwoEdgeLoopIsDeletedSilently) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {1, 0}});
    DynArray<int32_t> out;
    shape.buildVertexGrid();
    EXPECT_EQ(shape.extractConvexPiece(out, 4096), 0);
    EXPECT_EQ(shape.prec[0].vertexID, -1);
    EXPECT_EQ(shape.prec[1].vertexID, -1);
}

TEST(PolyShape2Convex, CorruptListIsReported) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 1, 1));
    shape.prec[2].vertexID = -1;
    shape.buildVertexGrid();
    DynArray<int32_t> out;
    EXPECT_EQ(shape.extractConvexPiece(out, 4096), -1);
}

TEST(PolyShape2Convex, ChainsContinueThroughTheCursor) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}});
    DynArray<int32_t> out;
    std::vector<int> sizes;
    while (shape.extractNextChain(out, 2) == 1) sizes.push_back(out.count());
    EXPECT_EQ(sizes, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(shape.extractChainFrom(-1, out, 2), 1);
    EXPECT_EQ(out.count(), 0);
}

} // namespace
