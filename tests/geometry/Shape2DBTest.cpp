// Tests of Shape2DB: clear restarts every list; copying read refuses loops above4096 corners.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/PolygonKind.h"
#include "geometry/Shape2DB.h"

namespace {

// Adds an open loop whose three index lists name the same new points, as the producers do; the normals are
// given per point.
int32_t addPolyline(Shape2DB& shape, const std::vector<Point2D>& points, const std::vector<Point2D>& normals,
                    int32_t kind = kPolygonPoints) {
    std::vector<int32_t> idx;
    for (size_t i = 0; i < points.size(); ++i) {
        // The index from addPosition also serves the normal and texture coordinate added beside
        // it. That holds only while all three lists have equal length, so a shape used here must
        // not gain entries in just one of them.
        idx.push_back(shape.addPosition(points[i]));
        // Points past the end of the normals given get (0, 1), so a caller that does not test
        // normals can pass an empty list.
        shape.addNormal(i < normals.size() ? normals[i] : Point2D(0, 1));
        shape.addTexCoord(Point2D(static_cast<double>(i), 0));
    }
    int32_t n = static_cast<int32_t>(idx.size());
    int32_t row = shape.addLoop(kind, 1, n, idx.data(), n, idx.data(), n, idx.data());
    // The length is a separate step after addLoop; the tests that read loopRecord().length rely on
    // it having run.
    shape.computeLoopLength(row);
    return row;
}

TEST(Shape2DB, ClearRestartsEveryList) {
    Shape2DB shape;
    addPolyline(shape, {{0, 0}, {1, 0}}, {});
    shape.clear();
    // Counts cannot be negative, so a sum of zero means that each list is empty.
    EXPECT_EQ(shape.positionCount() + shape.normalCount() + shape.texCoordCount() + shape.loopCount(), 0);
    // Index 0 shows that numbering starts again, and reading 5 back shows that the old point (0,
    // 0) is gone from that slot.
    EXPECT_EQ(shape.addPosition(Point2D(5, 5)), 0);
    EXPECT_EQ(shape.position(0).x, 5.0);
}

TEST(Shape2DB, CopyingReadRefusesLoopsAbove4096Corners) {
    Shape2DB shape;
    // The buffers below hold exactly 4096 entries: 4096 corners just fit, while 4097 must yield a
    // count of 0 rather than a partial copy.
    for (int32_t corners : {4096, 4097}) {
        std::vector<int32_t> idx(corners, 0);
        int32_t row = shape.addLoop(0, 0, corners, idx.data(), corners, idx.data(), 0, nullptr);
        std::vector<int32_t> pos(4096), nor(4096), tex(4096);
        // The counts start at -1 so that a 0 afterwards proves that loop() wrote it.
        int32_t kind, material, pc = -1, nc = -1, tc = -1;
        shape.loop(row, &kind, &material, &pc, pos.data(), &nc, nor.data(), &tc, tex.data());
        EXPECT_EQ(pc, corners == 4096 ? 4096 : 0);
        EXPECT_EQ(nc, corners == 4096 ? 4096 : 0);
        EXPECT_EQ(tc, 0);
    }
    // Few positions but an overlong normal list: that list comes back empty, never with a count the buffer
    // cannot hold.
    std::vector<int32_t> few(3, 0), many(5000, 0);
    // Each list is judged by itself: 5000 normals are refused while the 3 positions and 3 texture
    // coordinates still come through.
    int32_t row = shape.addLoop(0, 0, 3, few.data(), 5000, many.data(), 3, few.data());
    std::vector<int32_t> pos(4096), nor(4096), tex(4096);
    int32_t kind, material, pc, nc = -1, tc;
    shape.loop(row, &kind, &material, &pc, pos.data(), &nc, nor.data(), &tc, tex.data());
    EXPECT_EQ(pc, 3);
    EXPECT_EQ(nc, 0);
    EXPECT_EQ(tc, 3);
}

TEST(Shape2DB, LengthHasNoClosingSegment) {
    Shape2DB shape;
    int32_t open = addPolyline(shape, {{0, 0}, {3, 4}, {3, 10}}, {});
    int32_t square = addPolyline(shape, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, kPolygonFace);
    int32_t empty = shape.addLoop(0, 0, 0, nullptr, 0, nullptr, 0, nullptr);
    shape.computeLoopLength(empty);
    // Segments of 5 and 6 add up to 11; the way back to the first point is not counted. The unit
    // square likewise gives 3, not 4, though its kind is a face.
    EXPECT_DOUBLE_EQ(shape.loopRecord(open).length, 11.0);
    EXPECT_DOUBLE_EQ(shape.loopRecord(square).length, 3.0);
    EXPECT_EQ(shape.loopRecord(empty).length, 0.0);
    Bounds2 box = shape.loopBounds(empty);
    // An empty loop gives an inverted box, minimum above maximum, so callers must not take it for
    // a real extent.
    EXPECT_EQ(box.xmin, 1e20);
    EXPECT_EQ(box.ymax, -1e20);
    box = shape.loopBounds(open);
    EXPECT_EQ(box.xmax, 3.0);
    EXPECT_EQ(box.ymax, 10.0);
}

TEST(Shape2DB, NearestPointInterpolatesTheNormal) {
    Shape2DB shape;
    int32_t row = addPolyline(shape, {{0, 0}, {10, 0}}, {{0, 1}, {1, 0}});
    Point2D point, normal;
    ASSERT_EQ(shape.nearestPointOnLoop(row, Point2D(4, 5), &point, &normal), 0);
    // (4, 5) drops perpendicularly onto the segment at (4, 0), which is 4 / 10 = 0.4 of the way
    // along; the same weight blends the two normals.
    EXPECT_DOUBLE_EQ(point.x, 4.0);
    EXPECT_DOUBLE_EQ(point.y, 0.0);
    // 0.4 (1, 0) + 0.6 (0, 1), normalised.
    EXPECT_NEAR(normal.x, 0.4 / std::hypot(0.4, 0.6), 1e-12);
    EXPECT_NEAR(normal.y, 0.6 / std::hypot(0.4, 0.6), 1e-12);
    double fraction = -1;
    ASSERT_EQ(shape.nearestFractionOnLoop(row, Point2D(4, 5), &fraction), 0);
    EXPECT_DOUBLE_EQ(fraction, 0.4);
    // Beyond the end: the end point with its own normal.
    shape.nearestPointOnLoop(row, Point2D(12, 1), &point, &normal);
    EXPECT_EQ(point.x, 10.0);
    EXPECT_EQ(normal.x, 1.0);
}

TEST(Shape2DB, ShortSegmentsAreMeasuredFromTheirStart) {
    Shape2DB shape;
    // The segment is 0.03 long (squared 0.0009): a point over its end is taken at its start.
    int32_t row = addPolyline(shape, {{0, 0}, {0.03, 0}}, {});
    Point2D point, normal;
    // Plain projection would give x = 0.03 here; the start, x = 0, is expected because the segment
    // is so short.
    shape.nearestPointOnLoop(row, Point2D(0.03, -0.001), &point, &normal);
    EXPECT_EQ(point.x, 0.0);
}

TEST(Shape2DB, KindThreeAndDegenerateLoopsGiveDefinedAnswers) {
    Shape2DB shape;
    int32_t other = addPolyline(shape, {{0, 0}, {1, 0}}, {}, kPolygonOther);
    EXPECT_EQ(shape.loopRecord(other).length, 0.0); // skipped by computeLoopLength
    Point2D point, normal;
    double fraction;
    DynArray<Point2D> out;
    EXPECT_EQ(shape.nearestPointOnLoop(other, Point2D(), &point, &normal), -1);
    EXPECT_EQ(shape.nearestFractionOnLoop(other, Point2D(), &fraction), -1);
    EXPECT_EQ(shape.loopRange(other, 0, 1, out), -1);
    // Only row 0 exists at this point, so row 7 tests the refusal of a row out of range.
    EXPECT_EQ(shape.loopRange(7, 0, 1, out), -1);

    int32_t single = addPolyline(shape, {{2, 3}}, {{0, 2}});
    ASSERT_EQ(shape.nearestPointOnLoop(single, Point2D(9, 9), &point, &normal), 0);
    EXPECT_EQ(point.x, 2.0);
    // The normal was given as (0, 2) and comes back with unit length, even with no segment to
    // interpolate on.
    EXPECT_EQ(normal.y, 1.0);
    ASSERT_EQ(shape.nearestFractionOnLoop(single, Point2D(9, 9), &fraction), 0);
    EXPECT_EQ(fraction, 0.0); // no division by a zero length
    EXPECT_EQ(shape.loopRange(single, 0, 1, out), -1);
    // The same list went through all three refused calls, so a count of 0 shows that none of them
    // left points behind.
    EXPECT_EQ(out.count(), 0);
}

TEST(Shape2DB, LoopRangeBetweenFractions) {
    Shape2DB shape;
    // The total length is 20 with the corner at distance 10, fraction 0.5. So 0.25 to 0.75 runs
    // from distance 5 to 15: (5, 0), the corner, then (10, 5). A range ending on the corner lists
    // it once, but one starting there lists it twice, as start point and as vertex.
    int32_t row = addPolyline(shape, {{0, 0}, {10, 0}, {10, 10}}, {});
    struct Case {
        double t0, t1;
        std::vector<Point2D> expected;
    } cases[] = {
        {0.25, 0.75, {{5, 0}, {10, 0}, {10, 5}}},
        {0.0, 0.5, {{0, 0}, {10, 0}}},
        {0.1, 0.2, {{2, 0}, {4, 0}}},
        {0.5, 1.5, {{10, 0}, {10, 0}, {10, 10}, {10, 10}}}, // past the end: the last point once more
    };
    for (const auto& c : cases) {
        // A new list for each case keeps the counts independent of what an earlier range left.
        DynArray<Point2D> out;
        ASSERT_EQ(shape.loopRange(row, c.t0, c.t1, out), 0);
        ASSERT_EQ(out.count(), static_cast<int>(c.expected.size())) << c.t0 << " " << c.t1;
        for (int i = 0; i < out.count(); ++i) {
            EXPECT_NEAR(out[i].x, c.expected[i].x, 1e-12);
            EXPECT_NEAR(out[i].y, c.expected[i].y, 1e-12);
        }
    }
}

} // namespace
