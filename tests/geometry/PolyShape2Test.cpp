// Tests of PolyShape2: add loop links edges in order; broken loops are tolerated everywhere.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PolyShapeTestSupport.h"

namespace {

using namespace polytest;

TEST(PolyShape2, AddLoopLinksEdgesInOrder) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 1, 1));
    ASSERT_EQ(shape.prec.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shape.prec[i].vertexID, i);
        EXPECT_EQ(shape.prec[i].next, (i + 1) % 4);
    }
    EXPECT_EQ(shape.isClockwise(0), 0);
    addRing(shape, reversed(square(5, 5, 6, 6)));
    EXPECT_EQ(shape.prec[7].next, 4);
    EXPECT_EQ(shape.isClockwise(4), 1);
    shape.addLoop(DynArray<Point2D>()); // nothing to add
    EXPECT_EQ(shape.prec.count(), 8);
    EXPECT_EQ(shape.findPredecessor(4), 7);
}

TEST(PolyShape2, BrokenLoopsAreToleratedEverywhere) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 1, 1));
    shape.prec[2].next = -1;
    EXPECT_EQ(shape.isClockwise(0), 1);
    EXPECT_EQ(shape.isClockwise(-1), 1);
    shape.reverseLoop(0); // left alone
    EXPECT_EQ(shape.prec[0].next, 1);
    // A corrupt list that cycles without coming back to the start must not hang the walks.
    shape.prec[2].next = 1;
    EXPECT_EQ(shape.isClockwise(0), 1);
    DynArray<int32_t> starts, depths;
    EXPECT_EQ(shape.findLoops(starts, depths, true), 0);
    LoopList loops;
    EXPECT_EQ(loops.setFromShape(shape), 0);
}

TEST(PolyShape2, ContainmentCountsLowerEndsAndLeftCrossingsAtTheTestX) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    struct Case {
        Point2D p;
        int inside;
    } cases[] = {
        {{1, 1}, 1}, {{3, 3}, 0}, {{3, 1}, 1},
        {{5, 1}, 0}, {{1, 2}, 1}, // on the height of the vertex (2, 2): its lower end counts, its upper end does not
        {{1, 0}, 1},              // on the bottom edge (horizontal, never counted): crossings below it count
        {{0, 1}, 1},              // a crossing exactly at the test x counts as a left crossing
        {{4, 1}, 0},
    };
    for (const auto& c : cases) {
        PolyShape2 probe = shape;
        int32_t v = probe.points.append(c.p);
        EXPECT_EQ(probe.loopContainsPoint(0, v), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(PolyShape2, NestingOrientsAlternateDepths) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 10, 10));
    addRing(shape, square(1, 1, 9, 9));
    addRing(shape, square(2, 2, 8, 8));
    addRing(shape, reversed(square(20, 0, 21, 1))); // alone and clockwise: turned
    DynArray<int32_t> starts, depths;
    ASSERT_EQ(shape.findLoops(starts, depths, false), 0);
    ASSERT_EQ(starts.count(), 4);
    EXPECT_EQ(depths[0], 0);
    EXPECT_EQ(depths[1], 1);
    EXPECT_EQ(depths[2], 2);
    EXPECT_EQ(depths[3], 0);
    EXPECT_EQ(shape.isClockwise(starts[1]), 0); // not oriented yet
    shape.orientLoopsByNesting();
    EXPECT_EQ(shape.isClockwise(starts[0]), 0);
    EXPECT_EQ(shape.isClockwise(starts[1]), 1);
    EXPECT_EQ(shape.isClockwise(starts[2]), 0);
    EXPECT_EQ(shape.isClockwise(starts[3]), 0);
    EXPECT_NEAR(totalArea(shape), 100 - 64 + 36 + 1, 1e-9);
}

// The orientation turns the loops that close as their nesting asks, and leaves a chain that does not close as it
// is, whether the chain ends in a cut link or runs into another loop, and at either parity of depth.
TEST(PolyShape2, OrientationTurnsClosedLoopsAndLeavesChainsThatDoNotClose) {
    enum class ChainEnd { CutLink, IntoOuterLoop };
    struct Case {
        const char* name;
        bool outerClockwise, innerClockwise;
        ChainEnd chainEnd;
        bool chainInside; // between the outer loop and the hole, else beside the outer loop
    } cases[] = {
        {"both clockwise, cut chain beside", true, true, ChainEnd::CutLink, false},
        {"both counter-clockwise, cut chain inside", false, false, ChainEnd::CutLink, true},
        {"already oriented, chain into the outer loop from inside", false, true, ChainEnd::IntoOuterLoop, true},
        {"both turned wrong, chain into the outer loop from beside", true, false, ChainEnd::IntoOuterLoop, false},
    };
    for (const Case& c : cases) {
        PolyShape2 shape;
        addRing(shape, c.outerClockwise ? reversed(square(0, 0, 10, 10)) : square(0, 0, 10, 10)); // edges 0..3
        addRing(shape, c.innerClockwise ? reversed(square(2, 2, 8, 8)) : square(2, 2, 8, 8));     // edges 4..7
        const double x = c.chainInside ? 0.5 : 20.0;
        addRing(shape, {{x, 0.5}, {x + 1, 0.5}, {x + 0.5, 1.5}}); // edges 8..10
        shape.prec[9].next = c.chainEnd == ChainEnd::CutLink ? -1 : 1;
        const std::vector<IndexPair> chain(shape.prec.begin() + 8, shape.prec.end());
        shape.orientLoopsByNesting();
        EXPECT_EQ(shape.isClockwise(0), 0) << c.name;
        EXPECT_EQ(shape.isClockwise(4), 1) << c.name;
        EXPECT_NEAR(totalArea(shape), 100 - 36, 1e-9) << c.name;
        for (int i = 8; i < 11; ++i) EXPECT_EQ(shape.prec[i].next, chain[i - 8].next) << c.name << ", edge " << i;
    }
}

// The orientation remembers loops it or the resolution found settled; edits made straight to the edges or the
// points since must be seen, not taken for the loops it remembers.
TEST(PolyShape2, OrientationAfterTheResolutionSeesEditsMadeSince) {
    auto settled = [] {
        PolyShape2 shape;
        addRing(shape, reversed(square(0, 0, 10, 10)));
        addRing(shape, square(2, 2, 8, 8));
        shape.orientLoopsByNesting();
        shape.resolveOverlaps();
        shape.orientLoopsByNesting();
        EXPECT_EQ(shape.isClockwise(0), 0);
        EXPECT_EQ(shape.isClockwise(4), 1);
        return shape;
    };
    // A loop turned by hand is turned back.
    PolyShape2 turned = settled();
    for (int32_t i = 4; i < 8; ++i) turned.prec[i].next = i == 7 ? 4 : i + 1;
    ASSERT_EQ(turned.isClockwise(4), 0);
    turned.orientLoopsByNesting();
    EXPECT_EQ(turned.isClockwise(4), 1);
    // A hole moved out of its loop becomes an outer boundary of its own.
    PolyShape2 moved = settled();
    for (int32_t v = 4; v < 8; ++v) moved.points[v] += Point2D(20, 0);
    moved.orientLoopsByNesting();
    EXPECT_EQ(moved.isClockwise(4), 0);
    // A copy keeps what its original remembered, and sees its own edits.
    PolyShape2 copy = settled();
    PolyShape2 other = copy;
    for (int32_t v = 4; v < 8; ++v) other.points[v] += Point2D(20, 0);
    other.orientLoopsByNesting();
    copy.orientLoopsByNesting();
    EXPECT_EQ(other.isClockwise(4), 0);
    EXPECT_EQ(copy.isClockwise(4), 1);
}

TEST(PolyShape2, RemoveCollinearDropsFlatVerticesAndDegenerateLoops) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {1, 0}, {2, 0}}); // all on one line: every edge goes
    addRing(shape, {{0, 5}, {1, 5.0001}, {2, 5}, {2, 6}, {0, 6}});
    shape.removeCollinear(0.001);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shape.prec[i].vertexID, -1);
    auto loops = loopsOf(shape);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(sameRing(loops[0], square(0, 5, 2, 6)));
}

TEST(PolyShape2, WeldMergesTouchingVerticesToTheLowerNumber) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 1, 1));
    addRing(shape, square(1.0005, 1.0005, 2, 2));
    PolyShape2 untouched = shape;
    untouched.weldVertices(0.001, 1);
    EXPECT_EQ(untouched.prec[4].vertexID, 4);
    shape.weldVertices(0.001, 0);
    EXPECT_EQ(shape.prec[2].vertexID, 2);
    EXPECT_EQ(shape.prec[4].vertexID, 2);

    // A zero-length edge disappears; a loop that collapses to one point goes entirely.
    PolyShape2 dup;
    addRing(dup, {{0, 0}, {1, 0}, {1, 0}, {1, 1}});
    addRing(dup, {{5, 5}, {5, 5.0001}, {5.0001, 5}});
    dup.weldVertices(0.001, 0);
    auto loops = loopsOf(dup);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 3u);
}

TEST(PolyShape2, CompactRenumbersLiveEdgesAndCarriesAttributes) {
    PolyShape2 shape;
    addRing(shape, {{9, 9}, {9, 8}, {8, 9}});
    addRing(shape, square(0, 0, 1, 1));
    for (int i = 0; i < shape.points.count(); ++i) shape.attributes.append(Point2D(i, 0));
    for (int i = 0; i < 3; ++i) shape.prec[i] = IndexPair{-1, -1};
    shape.compact();
    ASSERT_EQ(shape.prec.count(), 4);
    ASSERT_EQ(shape.points.count(), 4);
    ASSERT_EQ(shape.attributes.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shape.prec[i].next, (i + 1) % 4);
        EXPECT_EQ(shape.attributes[shape.prec[i].vertexID].x, 3 + i);
    }
    EXPECT_TRUE(sameRing(loopsOf(shape)[0], square(0, 0, 1, 1)));
}

TEST(PolyShape2, NormalizePointsScalesTheLargerExtent) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 4, 2));
    Vector3 c = shape.normalizePoints(1, true);
    EXPECT_EQ(c.x, 2.0);
    EXPECT_EQ(c.y, 1.0);
    EXPECT_EQ(c.z, 0.0);
    EXPECT_TRUE(sameRing(loopsOf(shape)[0], square(-1, -0.5, 1, 0.5)));
    shape.normalizePoints(2, false); // about the centre, which stays put
    EXPECT_TRUE(sameRing(loopsOf(shape)[0], square(-2, -1, 2, 1)));
    PolyShape2 empty;
    c = empty.normalizePoints(1, true);
    EXPECT_EQ(c.x, 0.0);
}

TEST(PolyShape2, LoopListSplitsAtDeletedVertices) {
    PolyShape2 shape;
    addRing(shape, square(0, 0, 1, 1));
    addRing(shape, square(2, 2, 3, 3));
    LoopList list(shape);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[1].count(), 4);
    shape.setLoops(list);
    EXPECT_EQ(shape.prec.count(), 8);
    shape.prec[1].vertexID = 99; // out of range
    EXPECT_EQ(list.setFromShape(shape), -1);
}

TEST(LoopList, RemoveClosePointsKeepsCornersWhenAsked) {
    LoopList list;
    list.append(toArray({{0, 0}, {1, 0}, {1.001, 0}, {1, 1}, {0, 1}, {0.0001, 0.0001}}));
    list.append(toArray({{0, 0}, {0.001, 0}, {0, 0.001}})); // too small: removed
    LoopList plain = list;
    plain.removeClosePoints(0.01, false);
    ASSERT_EQ(plain.count(), 1);
    EXPECT_TRUE(sameRing(Ring(plain[0].begin(), plain[0].end()), square(0, 0, 1, 1)));
    list.removeClosePoints(0.01, true);
    ASSERT_EQ(list.count(), 1);
    // The corner (1, 0) that swallowed its neighbour is doubled, and the closing point stays because the
    // second point is far from the first.
    EXPECT_EQ(list[0].count(), 6);
    EXPECT_EQ(list[0][1].x, 1.0);
    EXPECT_EQ(list[0][2].x, 1.0);
}

TEST(PolyShape2, DumpWritesVerticesAndEdges) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {1, 0}, {0, 1}});
    std::string dir = ::testing::TempDir();
    std::string cwd(4096, '\0');
    ASSERT_NE(getcwd(cwd.data(), cwd.size()), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_EQ(shape.dumpToFile(), 0);
    std::ifstream in("objName");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "v 0.000000 0.000000 0.0\nv 1.000000 0.000000 0.0\nv 0.000000 1.000000 0.0\nl 1 2\nl 2 3\nl 3 1\n");
    std::remove("objName");
    ASSERT_EQ(chdir(cwd.c_str()), 0);
}

} // namespace
