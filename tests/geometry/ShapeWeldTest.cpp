// Welding the vertices of 2D shapes: the grid finds the same partners, in the same order, as the plain sweep
// over overlapping x intervals, and a wall of vertices on one x stays cheap.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "PolyShapeTestSupport.h"
#include "geometry/IntervalSweep.h"

namespace {

using namespace polytest;

// Every pair of edges whose x intervals overlap, in the sweep's order; the edge with the larger vertex
// number takes the smaller one when the two current vertices lie within the tolerance.
std::vector<int32_t> sweepVertices(const PolyShape2& shape, double tolerance) {
    const int32_t n = shape.prec.count();
    std::vector<int32_t> vertex(n);
    DynArray<Point2D> ranges;
    ranges.setCount(n);
    for (int32_t i = 0; i < n; ++i) {
        vertex[i] = shape.prec[i].vertexID;
        const bool live = vertex[i] >= 0 && vertex[i] < shape.points.count();
        const double x = live ? shape.points[vertex[i]].x : 0.0;
        ranges[i] = live ? Point2D(x - tolerance, x + tolerance) : Point2D(1.0, -1.0);
    }
    IntervalSweep sweep(&ranges);
    int32_t a, b;
    while (sweep.nextPair(&a, &b)) {
        if (vertex[a] < 0 || vertex[b] < 0 || vertex[a] == vertex[b]) continue;
        if ((shape.points[vertex[a]] - shape.points[vertex[b]]).lengthSquared() > tolerance * tolerance) continue;
        if (vertex[a] > vertex[b])
            vertex[a] = vertex[b];
        else
            vertex[b] = vertex[a];
    }
    return vertex;
}

// The shape welded through the plain sweep: its decisions, then the welding's own removal of zero-length
// edges (which a zero tolerance runs alone).
PolyShape2 weldedBySweep(const PolyShape2& shape, double tolerance) {
    PolyShape2 out = shape;
    const std::vector<int32_t> vertex = sweepVertices(shape, tolerance);
    for (int32_t i = 0; i < out.prec.count(); ++i) out.prec[i].vertexID = vertex[i];
    out.weldVertices(0.0, 0);
    return out;
}

void expectSameEdges(const PolyShape2& a, const PolyShape2& b) {
    ASSERT_EQ(a.prec.count(), b.prec.count());
    int differing = 0;
    for (int32_t i = 0; i < a.prec.count(); ++i)
        differing += a.prec[i].vertexID != b.prec[i].vertexID || a.prec[i].next != b.prec[i].next;
    EXPECT_EQ(differing, 0);
}

TEST(ShapeWeld, GridDecidesAsTheSweepOnClusteredVertices) {
    // Vertices on a few columns and rows, each jittered by about the tolerance, so that chains of welds form
    // and the order of the decisions shows in the result.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> column(0, 5), row(0, 40);
    std::uniform_real_distribution<double> jitter(-0.0012, 0.0012);
    int welded = 0;
    // Shapes of 1,200 edges: large enough that the welding takes the grid rather than the plain sweep.
    for (int round = 0; round < 8; ++round) {
        PolyShape2 shape;
        for (int loop = 0; loop < 100; ++loop) {
            Ring ring;
            for (int k = 0; k < 12; ++k)
                ring.push_back({column(rng) * 0.0015 + jitter(rng), row(rng) * 0.0009 + jitter(rng)});
            addRing(shape, ring);
        }
        for (int k = 0; k < 5; ++k) shape.prec[(round * 37 + k * 53) % shape.prec.count()].vertexID = -1;
        const PolyShape2 expected = weldedBySweep(shape, 0.001);
        PolyShape2 got = shape;
        got.weldVertices(0.001, 0);
        expectSameEdges(got, expected);
        for (int32_t i = 0; i < got.prec.count(); ++i) welded += got.prec[i].vertexID != shape.prec[i].vertexID;
    }
    EXPECT_GT(welded, 1000);
}

TEST(ShapeWeld, WallOfVerticesOnOneXWeldsItsNeighboursOnly) {
    // A loop whose 120,000 vertices share two x values: pairs 0.0005 apart weld to the lower vertex number (the
    // lower point on the left side, the upper one on the right), the rest stay.
    constexpr int kRows = 30000;
    Ring ring;
    for (int k = 0; k < kRows; ++k) {
        ring.push_back({0.0, 2.0 * k});
        ring.push_back({0.0, 2.0 * k + 0.0005});
    }
    for (int k = kRows - 1; k >= 0; --k) {
        ring.push_back({1.0, 2.0 * k + 0.0005});
        ring.push_back({1.0, 2.0 * k});
    }
    PolyShape2 shape;
    addRing(shape, ring);
    shape.weldVertices(0.001, 0);
    auto loops = loopsOf(shape);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 2u * kRows);
    int wrong = 0;
    for (const Point2D& p : loops[0]) wrong += std::fabs(std::fmod(p.y, 2.0) - (p.x == 0.0 ? 0.0 : 0.0005)) > 1e-9;
    EXPECT_EQ(wrong, 0);
}

TEST(ShapeWeld, OneClosePairAmongSpreadVerticesWeldsAsTheSweep) {
    // Vertices a unit apart, which the welding may pass over unpaired, and one more vertex put just within the
    // tolerance of each of them in turn, on either side: 43 edges over x from 0 to 43, so that the close pair
    // falls within one column and across two of a filing in unit columns.
    int welded = 0;
    for (int k = 0; k < 40; ++k) {
        for (const Point2D offset : {Point2D(-0.0009, 0.0), Point2D(0.0009, 0.0), Point2D(0.0004, 0.0004)}) {
            Ring spread;
            for (int i = 0; i < 40; ++i) spread.push_back({1.0 * i, (i % 2) * 3.0});
            const Point2D near = Point2D(1.0 * k, (k % 2) * 3.0) + offset;
            PolyShape2 shape;
            addRing(shape, spread);
            addRing(shape, {near, {43.0, 50.0}, {0.0, 50.0}});
            const PolyShape2 expected = weldedBySweep(shape, 0.001);
            shape.weldVertices(0.001, 0);
            expectSameEdges(shape, expected);
            welded += shape.prec[40].vertexID == k;
        }
    }
    EXPECT_EQ(welded, 120);
}

TEST(ShapeWeld, NonFiniteVerticesWeldAsBefore) {
    PolyShape2 shape;
    addRing(shape, {{0, 0}, {0.0005, 0}, {1, 1}, {HUGE_VAL, 0}, {NAN, 2}, {1.0002, 1}});
    const PolyShape2 expected = weldedBySweep(shape, 0.001);
    shape.weldVertices(0.001, 0);
    expectSameEdges(shape, expected);
}

} // namespace
