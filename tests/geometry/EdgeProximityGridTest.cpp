// The proximity grid hands out every pair of edges with an end within its reach of the other, and with crossings
// every pair that meets, whichever cells it chooses: fine cells where the vertices spread, coarse cells split where they
// crowd along the curves of long edges, and parts of one per vertex where a coarse cell holds spread vertices.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestRings.h"
#include "geometry/EdgeProximityGrid.h"

namespace {

using namespace polytest;

struct Edges {
    DynArray<Point2D> points;
    DynArray<int32_t> from, to;
};

// The rings' edges, each vertex to the next; every eleventh edge takes no part.
Edges edgesOf(const std::vector<Ring>& rings) {
    Edges edges;
    for (const Ring& ring : rings) {
        const int32_t first = edges.points.count(), n = static_cast<int32_t>(ring.size());
        for (const Point2D& p : ring) edges.points.append(p);
        for (int32_t k = 0; k < n; ++k) {
            const bool takesPart = edges.from.count() % 11 != 10;
            edges.from.append(takesPart ? first + k : -1);
            edges.to.append(takesPart ? first + (k + 1) % n : -1);
        }
    }
    return edges;
}

Ring shifted(Ring ring, const Point2D& by) {
    for (Point2D& p : ring) p += by;
    return ring;
}

void expectEveryPairHandedOut(const std::vector<Ring>& rings, const std::string& what) {
    constexpr double kReach = 0.0011;
    const Edges edges = edgesOf(rings);
    EdgeProximityGrid grid(edges.from, edges.to, edges.points, kReach, 2.0 * kReach);
    for (bool crossings : {false, true}) {
        std::set<std::pair<int32_t, int32_t>> handed;
        grid.nearPairs(crossings, [&handed](int32_t e1, int32_t e2) {
            handed.insert({std::min(e1, e2), std::max(e1, e2)});
        });
        int missed = 0, wanted = 0;
        const int32_t n = edges.from.count();
        for (int32_t i = 0; i < n; ++i) {
            const int32_t a = edges.from[i], b = edges.to[i];
            if (a < 0) continue;
            for (int32_t j = i + 1; j < n; ++j) {
                const int32_t c = edges.from[j], d = edges.to[j];
                if (c < 0 || a == c || a == d || b == c || b == d) continue;
                const Point2D &pa = edges.points[a], &pb = edges.points[b], &pc = edges.points[c],
                              &pd = edges.points[d];
                const double reach2 = kReach * kReach;
                const bool near = proximity::pointSegmentDistanceSquared(pc, pa, pb) <= reach2 ||
                                  proximity::pointSegmentDistanceSquared(pd, pa, pb) <= reach2 ||
                                  proximity::pointSegmentDistanceSquared(pa, pc, pd) <= reach2 ||
                                  proximity::pointSegmentDistanceSquared(pb, pc, pd) <= reach2;
                if (!near && !(crossings && proximity::segmentsMeet(pa, pb, pc, pd))) continue;
                ++wanted;
                missed += handed.count({i, j}) == 0;
            }
        }
        EXPECT_EQ(missed, 0) << what << (crossings ? " with crossings" : "") << ", of " << wanted;
        if (crossings) {
            EXPECT_GT(wanted, 0) << what;
        }
    }
}

TEST(EdgeProximityGrid, HandsOutEveryNearAndCrossingPair) {
    const Ring star = starRing(2000, 1000.0);
    struct Case {
        std::string name;
        std::vector<Ring> rings;
    };
    const std::vector<Case> cases = {
        // Long spikes whose tips lie on two circles, with a copy within the reach: coarse cells, split at the
        // tips.
        {"nearStars", {star, shifted(star, {0.0003, 0.001})}},
        {"crossingStars", {star, turned(star, M_PI / 2000)}},
        // Vertices spread over the whole shape: fine cells.
        {"roughRings", {roughRing(2000, 1000.0), turned(roughRing(2000, 1000.0), 1e-4)}},
        // A tangle of short crossing edges among the spikes of a star, within one coarse cell.
        {"tangleInStar", {star, shifted(randomRing(600, 5, 120.0), {700.0, 40.0})}},
    };
    for (const Case& c : cases) expectEveryPairHandedOut(c.rings, c.name);
}

} // namespace
