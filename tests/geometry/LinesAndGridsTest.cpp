// Tests of LinesAndGrids: overlap includes touching ends; touching intervals pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "geometry/IntervalSweep.h"
#include "geometry/Line2D.h"
#include "geometry/PointGrid.h"
#include "geometry/Ranges.h"
#include "geometry/SegmentTree.h"

namespace {

// Checks range overlap, the interval sweep, the point grid, 2D lines and the segment tree, first
// on small hand-worked shapes and then on random or very large inputs. The larger cases compute
// the answer a second time by brute force and compare: rangeOverlaps over all pairs judges the
// sweep, a scan of the points judges the grid, and segmentDistance over all segments judges the
// tree. No state passes between tests, and the random generators have fixed seeds, so a failure
// can be repeated.
TEST(Ranges, OverlapIncludesTouchingEnds) {
    EXPECT_EQ(rangeOverlaps(Point2D(0, 1), Point2D(1, 2)), 1);
    EXPECT_EQ(rangeOverlaps(Point2D(0, 1), Point2D(1.5, 2)), 0);
    EXPECT_EQ(rangeOverlaps(Point2D(0, 10), Point2D(2, 3)), 1); // containment
    EXPECT_EQ(rangeOverlaps(kEmptyRange, Point2D(0, 1)), 0);
    Point2D r = rangeIntersection(Point2D(0, 5), Point2D(3, 8));
    EXPECT_EQ(r.x, 3.0);
    EXPECT_EQ(r.y, 5.0);
}

// Drains a sweep into a set, storing each pair as (smaller, larger). The sweep may therefore
// report a pair in either order, but (a, b) followed by (b, a) counts as a repeat and fails the
// insertion check.
std::set<std::pair<int, int>> sweepPairs(const DynArray<Point2D>& intervals) {
    IntervalSweep sweep(&intervals);
    std::set<std::pair<int, int>> pairs;
    int32_t a, b;
    while (sweep.nextPair(&a, &b)) {
        EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second) << "pair listed twice";
    }
    return pairs;
}

TEST(IntervalSweep, TouchingIntervalsPair) {
    DynArray<Point2D> intervals;
    intervals.append(Point2D(0, 1));
    intervals.append(Point2D(1, 2));
    intervals.append(Point2D(3, 4));
    // Intervals 0 and 1 share only the value 1 and still pair; the gap from 2 to 3 leaves interval
    // 2 alone.
    EXPECT_EQ(sweepPairs(intervals), (std::set<std::pair<int, int>>{{0, 1}}));
}

TEST(IntervalSweep, ListsExactlyTheOverlappingPairsOfRandomIntervals) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0, 100), width(0, 8);
    DynArray<Point2D> intervals;
    for (int i = 0; i < 300; ++i) {
        double lo = std::floor(at(rng)); // whole numbers make touching ends common
        // Indices 0, 17, 34 and so on hold the empty range, which must appear in no pair. The
        // floored width runs from 0 to 7, so some intervals are single values.
        intervals.append(i % 17 == 0 ? kEmptyRange : Point2D(lo, lo + std::floor(width(rng))));
    }
    // Tests all 300 * 299 / 2 = 44850 pairs. With i < j the pairs have the same (smaller, larger)
    // form as those from sweepPairs, so the two sets compare directly.
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < 300; ++i)
        for (int j = i + 1; j < 300; ++j)
            if (rangeOverlaps(intervals[i], intervals[j])) expected.insert({i, j});
    EXPECT_EQ(sweepPairs(intervals), expected);

    IntervalSweep sweep(&intervals);
    int32_t a, b, first = 0, again = 0;
    while (sweep.nextPair(&a, &b)) ++first;
    // A drained sweep must start over from its first pair, without being constructed again.
    sweep.restart();
    while (sweep.nextPair(&a, &b)) ++again;
    EXPECT_EQ(first, again);
}

TEST(PointGrid, QueryCoversEveryPointInTheRectangle) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> at(-5, 5);
    DynArray<Point2D> points;
    for (int i = 0; i < 500; ++i) points.append(Point2D(at(rng), at(rng)));
    PointGrid grid(points, 50, 50);
    DynArray<int32_t> found;
    for (int q = 0; q < 50; ++q) {
        double x0 = at(rng), y0 = at(rng), x1 = x0 + 2, y1 = y0 + 1;
        // The bounds go in as both x values, then both y values. The same list serves all 50
        // queries, so query has to replace its contents: leftovers would show up as repeats or
        // push the count past the limit below.
        ASSERT_EQ(grid.query(x0, x1, y0, y1, found), 0);
        std::set<int> listed(found.begin(), found.end());
        EXPECT_EQ(listed.size(), static_cast<size_t>(found.count())) << "a point listed twice";
        for (int i = 0; i < points.count(); ++i)
            if (points[i].x >= x0 && points[i].x <= x1 && points[i].y >= y0 && points[i].y <= y1) {
                EXPECT_TRUE(listed.count(i)) << "missed point " << i;
            }
        // The rectangle covers at most 2 of the 100 square units, so about 10 of the 500 points
        // lie inside. The bound of 150 leaves room for cells that stick out of the rectangle, yet
        // a scan of all points would break it.
        EXPECT_LT(found.count(), 150); // it visits only the touched cells
        // A caller that keeps its own copy of the points in visitOrder() walks the runs instead, and must meet
        // the same points in the same order, counted the same.
        std::vector<int32_t> fromRuns;
        // Each run is a half-open range of places in visitOrder(), not of point indices, so the
        // lookup there turns a place into the index that query lists.
        const int32_t visited = grid.forEachRunNear(x0, x1, y0, y1, [&](int32_t begin, int32_t end) {
            for (int32_t k = begin; k < end; ++k) fromRuns.push_back(grid.visitOrder()[k]);
        });
        EXPECT_EQ(std::vector<int32_t>(found.begin(), found.end()), fromRuns);
        EXPECT_EQ(visited, found.count());
    }
    // A rectangle far outside clamps to the border cells instead of overflowing.
    EXPECT_EQ(grid.query(-1e300, -1e299, 1e300, 1e301, found), 0);
}

TEST(PointGrid, SameXUsesScaleZeroAndUnbuiltGridRefuses) {
    DynArray<Point2D> points;
    for (int i = 0; i < 4; ++i) points.append(Point2D(2, i));
    PointGrid grid(points, 10, 0);
    EXPECT_EQ(grid.scaleX(), 0.0);
    // A request for 0 cells in y still gives one, and the zero scale puts every x in the same
    // column. All four points thus share a cell, and the query at y = 0 also lists those at y = 1,
    // 2 and 3.
    EXPECT_EQ(grid.cellsY(), 1);
    DynArray<int32_t> found;
    EXPECT_EQ(grid.query(2, 2, 0, 0, found), 0);
    EXPECT_EQ(found.count(), 4);

    PointGrid unbuilt;
    unbuilt.init();
    EXPECT_EQ(unbuilt.query(0, 1, 0, 1, found), -1);
    // The list still held four points from the query before, so a refused query must empty it too.
    EXPECT_EQ(found.count(), 0);
}

TEST(Line2D, EquationAndParameters) {
    Line2D line(Point2D(0, 0), Point2D(1, 0));
    // The normal is the direction turned a quarter left: (1, 0) gives (0, 1). The front is
    // therefore the side with y > 0.
    EXPECT_EQ(line.normal.x, 0.0);
    EXPECT_EQ(line.normal.y, 1.0);
    EXPECT_EQ(line.c, 0.0);
    EXPECT_EQ(line.isInFront(Point2D(0.5, 2)), 1);
    EXPECT_EQ(line.isInFront(Point2D(0.5, -2)), 0);
    EXPECT_DOUBLE_EQ(line.paramOf(Point2D(0.5, 2)), 0.5);
    Line2D moved = line.offsetBy(2);
    // Moving by 2 along the normal gives the line y = 2. The point (7, 2) is past the segment's
    // end but at distance 0, since the distance is to the endless line.
    EXPECT_DOUBLE_EQ(moved.signedDistance(Point2D(7, 2)), 0.0);

    Line2D tiny(Point2D(0, 0), Point2D(0.003, 0.0)); // squared length 0.000009
    // Below the length tolerance the normal is the fixed (1, 0), not the (0, 1) that the direction
    // would give.
    EXPECT_EQ(tiny.normal.x, 1.0);
    EXPECT_EQ(tiny.normal.y, 0.0);
    Line2D zero(Point2D(1, 1), Point2D(1, 1));
    // With equal ends there is no direction to project on, and the parameter is 0 instead of a
    // division by zero.
    EXPECT_EQ(zero.paramOf(Point2D(5, 5)), 0.0);
    EXPECT_EQ(zero.length(), 0.0);
}

TEST(Line2D, SegmentAndLineIntersections) {
    Line2D a(Point2D(0, 0), Point2D(2, 0));
    double t = -1;
    EXPECT_EQ(a.intersectSegment(Line2D(Point2D(1, -1), Point2D(1, 1)), &t), 1);
    // The segments cross at (1, 0), the middle of both, hence 0.5.
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_EQ(a.intersectSegment(Line2D(Point2D(3, -1), Point2D(3, 1)), &t), 0);  // past this end
    EXPECT_EQ(a.intersectSegment(Line2D(Point2D(1, 0.5), Point2D(1, 1)), &t), 0); // short of the line
    EXPECT_EQ(a.intersectSegment(Line2D(Point2D(0, 1), Point2D(2, 1)), &t), 0);   // parallel
    Point2D p;
    // Here both lines are endless: they meet at (5, 0), which lies on neither segment.
    EXPECT_EQ(a.intersectLine(Line2D(Point2D(5, 3), Point2D(5, 4)), &p), 1);
    EXPECT_DOUBLE_EQ(p.x, 5.0);
    EXPECT_DOUBLE_EQ(p.y, 0.0);
    EXPECT_EQ(a.intersectLine(Line2D(Point2D(0, 1), Point2D(1, 1)), &p), 0);
}

TEST(SegmentTree, CrossingSegmentIsSplitOnTheRootLine) {
    SegmentTree tree;
    tree.insert(0, Point2D(-1, 0), Point2D(1, 0));
    tree.insert(1, Point2D(0, -1), Point2D(0, 1));
    ASSERT_EQ(tree.nodeCount(), 3);
    // The root is y = 0 with its front at y > 0. The second segment is cut at (0, 0) and both
    // pieces keep its direction, so the front piece starts on the root line and the back piece
    // ends on it.
    const auto& front = tree.node(tree.node(0).front);
    const auto& back = tree.node(tree.node(0).back);
    EXPECT_EQ(front.line.origin.y, 0.0);
    EXPECT_EQ(front.line.end().y, 1.0);
    EXPECT_EQ(back.line.origin.y, -1.0);
    EXPECT_EQ(back.line.end().y, 0.0);
}

TEST(SegmentTree, AVeryShortRootStillFilesLaterSegments) {
    SegmentTree tree;
    tree.insert(0, Point2D(0, 0), Point2D(0.01, 0)); // squared length 0.0001: below the tree's 0.001
    tree.insert(1, Point2D(5, -1), Point2D(5, 1));
    tree.insert(2, Point2D(-5, 3), Point2D(5, 3));
    EXPECT_EQ(tree.nodeCount(), 5); // both later segments split: none dropped
    int32_t id = -1;
    // The three query points lie 0.5, 0.5 and 0.1 from the segment they should find. The id
    // returned is the one given to insert, whichever piece of a split segment is hit.
    ASSERT_EQ(tree.nearest(Point2D(4.5, 0), 100, &id), 1);
    EXPECT_EQ(id, 1);
    ASSERT_EQ(tree.nearest(Point2D(0, 2.5), 100, &id), 1);
    EXPECT_EQ(id, 2);
    ASSERT_EQ(tree.nearest(Point2D(0.005, 0.1), 100, &id), 1);
    EXPECT_EQ(id, 0);
}

// Distance from p to the segment a-b, by projecting p on the line and clamping the parameter to
// the segment. For p = (5, 5), a = (0, 0), b = (2, 0) the parameter 10 / 4 = 2.5 becomes 1, so the
// distance is taken to b. A segment of zero length counts as the point a.
double segmentDistance(const Point2D& p, const Point2D& a, const Point2D& b) {
    Point2D d = b - a;
    double t = d.lengthSquared() > 0 ? std::clamp((p - a).dot(d) / d.lengthSquared(), 0.0, 1.0) : 0.0;
    Point2D q = a + d * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

TEST(SegmentTree, NearestIsNeverFartherThanTheTrueNearest) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(0, 10), offset(-1, 1);
    std::vector<std::pair<Point2D, Point2D>> segments;
    SegmentTree tree;
    for (int i = 0; i < 200; ++i) {
        Point2D a(at(rng), at(rng));
        // Some segments are far shorter than the tree's own tolerances.
        double scale = i % 10 == 0 ? 1e-4 : 1.0;
        Point2D b = a + Point2D(offset(rng), offset(rng)) * scale;
        segments.push_back({a, b});
        tree.insert(i, a, b);
    }
    int32_t none = -7;
    EXPECT_EQ(SegmentTree().nearest(Point2D(), 100, &none), 0);
    for (int q = 0; q < 500; ++q) {
        Point2D p(at(rng), at(rng));
        double best = 1e300;
        for (const auto& s : segments) best = std::min(best, segmentDistance(p, s.first, s.second));
        int32_t id = -1;
        ASSERT_EQ(tree.nearest(p, 100, &id), 1);
        // Compares distances, not ids, because segments at an equal distance are equally right
        // answers.
        EXPECT_NEAR(segmentDistance(p, segments[id].first, segments[id].second), best, 1e-9);
        // The second argument limits the search: with a limit just short of the nearest segment,
        // nothing may be found.
        EXPECT_EQ(tree.nearest(p, best * 0.999, &id), 0);
    }
}

TEST(SegmentTree, HundredThousandSegmentsInOrderStayShallow) {
    // Parallel strokes sorted by x, and the edges of one convex outline in order: filed one after another,
    // each would lie below all earlier ones, and the tree would be a path as long as their number.
    constexpr int kCount = 100000;
    std::vector<std::pair<Point2D, Point2D>> strokes, outline;
    for (int i = 0; i < kCount; ++i) strokes.push_back({Point2D(i, 0), Point2D(i, 1)});
    for (int i = 0; i < kCount; ++i) {
        auto at = [](int k) {
            const double angle = 2.0 * M_PI * k / kCount;
            return Point2D(1000.0 * std::cos(angle), 1000.0 * std::sin(angle));
        };
        // Edge i ends where edge i + 1 starts, and the last one returns to angle 2 pi, closing the
        // outline up to rounding.
        outline.push_back({at(i), at(i + 1)});
    }
    std::mt19937 rng(5);
    for (const auto* segments : {&strokes, &outline}) {
        SegmentTree tree;
        for (int i = 0; i < kCount; ++i) tree.insert(i, (*segments)[i].first, (*segments)[i].second);
        std::uniform_real_distribution<double> at(-1200, 1200);
        for (int q = 0; q < 40; ++q) {
            // Even queries fall within 120 of x = 50000, in the middle of the strokes; odd ones
            // spread over the square around the outline of radius 1000.
            const Point2D p(q % 2 == 0 ? at(rng) * 0.1 + kCount / 2 : at(rng), at(rng));
            double best = 1e300;
            for (const auto& s : *segments) best = std::min(best, segmentDistance(p, s.first, s.second));
            int32_t id = -1;
            ASSERT_EQ(tree.nearest(p, 1e9, &id), 1);
            EXPECT_NEAR(segmentDistance(p, (*segments)[id].first, (*segments)[id].second), best, 1e-9);
        }
    }
}

TEST(SegmentTree, SegmentsAddedAfterAQueryAreFound) {
    SegmentTree tree;
    for (int i = 0; i < 100; ++i) tree.insert(i, Point2D(i, 0), Point2D(i, 1));
    int32_t id = -1;
    ASSERT_EQ(tree.nearest(Point2D(50.2, 0.5), 10, &id), 1);
    // Stroke 50 is 0.2 away. The stroke added next at x = 50.1 is only 0.1 away, so the same query
    // must then change its answer.
    EXPECT_EQ(id, 50);
    tree.insert(100, Point2D(50.1, 0), Point2D(50.1, 1)); // filed into the settled tree
    ASSERT_EQ(tree.nearest(Point2D(50.2, 0.5), 10, &id), 1);
    EXPECT_EQ(id, 100);
    for (int i = 101; i < 300; ++i) tree.insert(i, Point2D(i, 5), Point2D(i, 6)); // rebuilds the tree
    ASSERT_EQ(tree.nearest(Point2D(250, 5.5), 10, &id), 1);
    EXPECT_EQ(id, 250);
    // Repeats the earlier query to show that segments filed before the rebuild are still found
    // under their ids.
    ASSERT_EQ(tree.nearest(Point2D(50.2, 0.5), 10, &id), 1);
    EXPECT_EQ(id, 100);
}

} // namespace
