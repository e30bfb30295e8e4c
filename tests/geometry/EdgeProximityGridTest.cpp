// The proximity grid hands out every pair of edges with an end within its reach of the other, and with crossings
// every pair that meets, whichever cells it chooses: fine cells where the vertices spread, coarse cells split where they
// crowd along the curves of long edges, and parts of one per vertex where a coarse cell holds spread vertices. The
// ordered sweeps hand out the same where no two edges cross (near copies of stars and rough rings, squares whose
// upright and level edges pass at the reach), and refuse wherever some do.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestRings.h"
#include "geometry/EdgeProximityGrid.h"
#include "geometry/NearEdgeSweep.h"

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

constexpr double kReach = 0.0011;

using PairSet = std::set<std::pair<int32_t, int32_t>>;

// Which pairs count as meeting: those the signs of the ends' sides say meet, which takes in every two edges along
// one line, or only those whose boxes meet too, which leaves out edges along one line apart from each other.
enum class Meeting { BySides, WithBoxes };

bool boxesMeet(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d) {
    return std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
           std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
}

// How many of the pairs of edges sharing no vertex that lie within the reach, or with crossings meet, are not
// among those handed out; wanted gets how many there are.
int missedPairs(const Edges& edges, bool crossings, Meeting meeting, const PairSet& handed, int* wanted) {
    int missed = 0;
    *wanted = 0;
    const int32_t n = edges.from.count();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = edges.from[i], b = edges.to[i];
        if (a < 0) continue;
        for (int32_t j = i + 1; j < n; ++j) {
            const int32_t c = edges.from[j], d = edges.to[j];
            if (c < 0 || a == c || a == d || b == c || b == d) continue;
            const Point2D &pa = edges.points[a], &pb = edges.points[b], &pc = edges.points[c], &pd = edges.points[d];
            const double reach2 = kReach * kReach;
            const bool near = proximity::pointSegmentDistanceSquared(pc, pa, pb) <= reach2 ||
                              proximity::pointSegmentDistanceSquared(pd, pa, pb) <= reach2 ||
                              proximity::pointSegmentDistanceSquared(pa, pc, pd) <= reach2 ||
                              proximity::pointSegmentDistanceSquared(pb, pc, pd) <= reach2;
            const bool meet =
                proximity::segmentsMeet(pa, pb, pc, pd) && (meeting == Meeting::BySides || boxesMeet(pa, pb, pc, pd));
            if (!near && !(crossings && meet)) continue;
            ++*wanted;
            missed += handed.count({i, j}) == 0;
        }
    }
    return missed;
}

void expectEveryPairHandedOut(const std::vector<Ring>& rings, const std::string& what) {
    const Edges edges = edgesOf(rings);
    EdgeProximityGrid grid(edges.from, edges.to, edges.points, kReach, 2.0 * kReach);
    for (bool crossings : {false, true}) {
        PairSet handed;
        grid.nearPairs(crossings, [&handed](int32_t e1, int32_t e2) {
            handed.insert({std::min(e1, e2), std::max(e1, e2)});
        });
        int wanted = 0;
        EXPECT_EQ(missedPairs(edges, crossings, Meeting::BySides, handed, &wanted), 0)
            << what << (crossings ? " with crossings" : "") << ", of " << wanted;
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

Ring scaledBy(Ring ring, double factor) {
    for (Point2D& p : ring) p = p * factor;
    return ring;
}

TEST(NearEdgeSweep, HandsOutEveryNearPairWhereNoEdgesCross) {
    const Ring star = starRing(2000, 1000.0), rough = roughRing(3000, 1000.0);
    // A row of squares whose upright sides lie apart by gaps either side of the reach, and squares above them,
    // moved along, whose lower sides pass over the upper ones and whose corners point at them.
    std::vector<Ring> squares;
    double x = 0.0;
    for (int k = 0; k < 300; ++k) {
        squares.push_back(square(x, 0.0, x + 1.0, 1.0));
        const double gap = k % 3 == 0 ? 0.0005 : k % 3 == 1 ? 0.0012 : 0.0010;
        squares.push_back(square(x + 0.3, 1.0 + gap, x + 0.9, 2.0));
        x += 1.0 + gap;
    }
    struct Case {
        std::string name;
        std::vector<Ring> rings;
        bool crossing;
    };
    const std::vector<Case> cases = {
        // Copies shrunk by a little less than the reach at the tips: every edge lies near its copy.
        {"nestedStars", {star, scaledBy(star, 1.0 - 1e-6)}, false},
        {"nestedRoughRings", {rough, scaledBy(rough, 1.0 - 1e-6), scaledBy(rough, 0.5)}, false},
        {"squaresAtTheReach", squares, false},
        {"crossingStars", {star, turned(star, M_PI / 2000)}, true},
        {"tangleInStar", {star, shifted(randomRing(600, 5, 120.0), {700.0, 40.0})}, true},
        // Only upright sides cross level ones, and upright sides lie along each other.
        {"crossingBars", {square(0, -5, 1, 5), square(-5, 0, 5, 1)}, true},
        {"sidesAlongEachOther", {square(0, 0, 1, 1), square(1, 0.5, 2, 1.5)}, true},
    };
    for (const Case& c : cases) {
        const Edges edges = edgesOf(c.rings);
        NearEdgeSweep sweep(edges.from, edges.to, edges.points, kReach);
        DynArray<NearEdgeSweep::EdgePair> pairs;
        const bool complete = sweep.nearPairs(pairs, INT32_MAX);
        EXPECT_EQ(complete, !c.crossing) << c.name;
        if (!complete) continue;
        PairSet handed;
        for (const NearEdgeSweep::EdgePair& p : pairs)
            handed.insert({std::min(p.first, p.second), std::max(p.first, p.second)});
        int wanted = 0;
        EXPECT_EQ(missedPairs(edges, true, Meeting::WithBoxes, handed, &wanted), 0) << c.name << ", of " << wanted;
        EXPECT_GT(wanted, 0) << c.name;
        // A superset, but not every pair: each one handed out lies within a few reaches.
        EXPECT_LT(handed.size(), 8u * wanted + 100u) << c.name;
        // Held to fewer pairs than it finds, it gives up.
        EXPECT_FALSE(sweep.nearPairs(pairs, static_cast<int64_t>(handed.size()) / 2)) << c.name;
    }
}

} // namespace
