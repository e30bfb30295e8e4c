// Tests of PositionWelder: merges exactly as the pair walk on random clouds.
#include "geometry/PositionWelder.h"

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/IntervalSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The walk the welder must reproduce: every pair the interval sweep lists, in its order, compared through the
// current representatives.
std::vector<int32_t> pairWalk(const std::vector<Vector3>& positions, double tolerance) {
    const int n = static_cast<int>(positions.size());
    DynArray<Point2D> intervals;
    intervals.setCount(n);
    for (int i = 0; i < n; ++i) intervals[i] = Point2D(positions[i].x - tolerance, positions[i].x + tolerance);
    std::vector<int32_t> representative(n);
    for (int i = 0; i < n; ++i) representative[i] = i;
    IntervalSweep sweep(&intervals);
    const double limit = tolerance * tolerance;
    int32_t a, b;
    while (sweep.nextPair(&a, &b)) {
        if (Vector3::distanceSquared(positions[representative[a]], positions[representative[b]]) <= limit)
            representative[std::max(a, b)] = representative[std::min(a, b)];
    }
    return representative;
}

// A cloud that stresses the order dependence: few distinct x values (walls), exact duplicates, chains spaced
// at or just inside the tolerance so that representatives drift, and points scattered around.
std::vector<Vector3> cloud(std::mt19937& random, int n, double tolerance) {
    std::uniform_int_distribution<int> kind(0, 5), lattice(0, 6), pick(0, 1 << 30);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Vector3> points;
    while (static_cast<int>(points.size()) < n) {
        switch (kind(random)) {
        case 0: // on one of a few walls of constant x, on a lattice of the tolerance
            points.emplace_back(lattice(random) * 0.5, lattice(random) * tolerance, lattice(random) * tolerance);
            break;
        case 1: // a duplicate of an earlier point
            if (!points.empty()) points.push_back(points[pick(random) % points.size()]);
            break;
        case 2: { // a chain along y or z at the tolerance or just inside it
            const Vector3 start(lattice(random) * 0.5, unit(random) * 3 * tolerance, unit(random) * 3 * tolerance);
            const double step = tolerance * (unit(random) < 0.5 ? 1.0 : 0.999);
            const bool alongY = unit(random) < 0.5;
            for (int k = 0, length = 2 + lattice(random); k < length; ++k)
                points.push_back(start + (alongY ? Vector3(0, k * step, 0) : Vector3(0, 0, k * step)));
            break;
        }
        case 3: // near an earlier point
            if (!points.empty()) {
                const Vector3& p = points[pick(random) % points.size()];
                points.emplace_back(p.x + (unit(random) - 0.5) * tolerance, p.y + (unit(random) - 0.5) * tolerance,
                                    p.z + (unit(random) - 0.5) * tolerance);
            }
            break;
        default: // anywhere in a small box
            points.emplace_back(unit(random) * 4 * tolerance, unit(random) * 4 * tolerance,
                                unit(random) * 4 * tolerance);
        }
    }
    points.resize(n);
    std::shuffle(points.begin(), points.end(), random);
    return points;
}

} // namespace

TEST(PositionWelder, MergesExactlyAsThePairWalkOnRandomClouds) {
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        const double tolerance = round % 3 == 0 ? 0.1 : round % 3 == 1 ? 1.0 : 0.0625;
        const std::vector<Vector3> points = cloud(random, 20 + round * 2, tolerance);
        ASSERT_EQ(PositionWelder::representatives(points, tolerance), pairWalk(points, tolerance)) << "round " << round;
    }
    // One large cloud, where chains run across many cells.
    const std::vector<Vector3> points = cloud(random, 4000, 0.1);
    EXPECT_EQ(PositionWelder::representatives(points, 0.1), pairWalk(points, 0.1));
}

TEST(PositionWelder, MergesExactlyAsThePairWalkAtOddTolerancesAndValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(7);
    for (double tolerance : {0.0, -0.5, 1e-300, 1e-160, 2e154, inf, nan, 0.25}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<Vector3> points = cloud(random, 60, 0.25);
            // Non-finite coordinates break the sort's order and the distances; the walk still has an answer.
            const double odd[] = {nan, inf, -inf, 1e200, -0.0};
            for (int k = 0; k < 6; ++k) {
                Vector3& p = points[random() % points.size()];
                (k % 3 == 0 ? p.x : k % 3 == 1 ? p.y : p.z) = odd[random() % 5];
            }
            ASSERT_EQ(PositionWelder::representatives(points, tolerance), pairWalk(points, tolerance))
                << "tolerance " << tolerance << " round " << round;
        }
    }
}

TEST(PositionWelder, ComparesThroughRepresentativesAlongAChain) {
    // 0, t and 2t in a wall of one x: 1 joins 0, and 2 then meets 0 through both of its pairs, 2t away.
    const std::vector<Vector3> chain = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    EXPECT_EQ(PositionWelder::representatives(chain, 1.0), (std::vector<int32_t>{0, 0, 2}));
    EXPECT_TRUE(PositionWelder::representatives({}, 1.0).empty());
}
