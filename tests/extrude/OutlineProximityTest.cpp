// The proximity tests of contour offsets on small polygons.
#include "extrude/OutlineProximity.h"
#include "foundation/Vector3f.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace outlineproximity;

namespace {

// Points stay in the order given, repeats included, so an index in these tests counts along the
// written list.
DynArray<Point2D> polygon(std::initializer_list<Point2D> points) {
    DynArray<Point2D> out;
    for (const Point2D& p : points) out.append(p);
    return out;
}

TEST(OutlineProximity, EdgesSkipRepeatedPoints) {
    DynArray<Point2D> square = polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}});
    Line2D in = incomingEdge(3, square);
    EXPECT_EQ(in.origin.x, 10);
    EXPECT_EQ(in.origin.y, 0);
    EXPECT_EQ(in.end().y, 10);
    // Index 0 wraps back to the last point, so the edge starts at (0, 10).
    Line2D wrapped = incomingEdge(0, square);
    EXPECT_EQ(wrapped.origin.y, 10);
    // Point 2 equals point 1 and is passed over: the edge runs on to point 3 at (10, 10).
    Line2D out = outgoingEdge(1, square);
    EXPECT_EQ(out.end().x, 10);
    EXPECT_EQ(out.end().y, 10);
    // With no distinct point to run to, the result is an edge of zero length.
    Line2D none = outgoingEdge(0, polygon({{1, 1}, {1, 1}}));
    EXPECT_EQ(none.lengthSquared(), 0.0);
}

TEST(OutlineProximity, NearnessIsStrictAndIgnoresTinyEdges) {
    DynArray<Point2D> square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_FALSE(isNearEdge(0, square, {5, 1}, 1.0));
    EXPECT_TRUE(isNearEdge(0, square, {5, 0.999}, 1.0));
    // Past the edge's end the distance is to the corner: about 0.71 here, within 1, and about 1.13
    // for the next point.
    EXPECT_TRUE(isNearEdge(0, square, {-0.5, -0.5}, 1.0));
    EXPECT_FALSE(isNearEdge(0, square, {-0.8, -0.8}, 1.0));
    int edge = -1;
    EXPECT_TRUE(findNearEdge({9.5, 5}, square, 1.0, &edge));
    EXPECT_EQ(edge, 1);
    // Edges 0 and 3 are both 0.2 away; the lower index is reported.
    EXPECT_TRUE(findNearEdge({0.2, 0.2}, square, 1.0, &edge));
    EXPECT_EQ(edge, 0);
    EXPECT_FALSE(findNearEdge({5, 5}, square, 1.0, &edge));
    DynArray<Point2D> tiny = polygon({{0, 0}, {0.01, 0}, {0, 0.01}});
    EXPECT_FALSE(findNearEdge({0, 0}, tiny, 1.0, &edge));
}

TEST(OutlineProximity, ApproachStopsAtTheDistance) {
    DynArray<Point2D> square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Point2D q;
    int edge = -1;
    approachPoint(square, {5, 5}, {5, -5}, 1.0, &q, &edge);
    // The stop may fall short by a thousandth of the 10 unit path, but not beyond the limit.
    EXPECT_NEAR(q.y, 1.0, 10 * 0.001 + 1e-9);
    EXPECT_GE(q.y, 1.0);
    EXPECT_EQ(edge, 1);
    // The path stays at least 4 from each side, so edge must keep this marker value.
    edge = -7;
    approachPoint(square, {5, 5}, {5, 6}, 1.0, &q, &edge);
    EXPECT_EQ(edge, -7);
    EXPECT_GT(q.y, 5.99);
}

TEST(OutlineProximity, Areas) {
    DynArray<Vector3> square;
    for (Vector3 p : {Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 1, 1), Vector3(0, 1, 1)}) square.append(p);
    EXPECT_DOUBLE_EQ(polygonArea3(square), 1.0);
    EXPECT_DOUBLE_EQ(triangleArea3(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(4, 0, 0)), 0.0);
    // Two points enclose nothing, so the area is zero.
    square.setCount(2);
    EXPECT_EQ(polygonArea3(square), 0.0);
    EXPECT_TRUE((Vector3f{1, 2, 3}.nearlyEquals(Vector3f{1.0000005f, 2, 3})));
    EXPECT_FALSE((Vector3f{1, 2, 3}.nearlyEquals(Vector3f{1.00001f, 2, 3})));
}

} // namespace
