// Tests of positionRepresentatives against the rule it states, applied pair by pair: in x order, each vertex
// takes the representative of the first earlier vertex within 0.0001 of it, or becomes its own. The cases
// hold windows of many vertices at nearly one x (which the search answers through its grid) as well as short
// ones, runs of vertices at one point, and coordinates that are no numbers.
#include "geometry/PositionRepresentatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr double kSamePosition = 0.0001;

bool near(const PackedVertex& a, const PackedVertex& b) {
    if (!(b.x - a.x <= kSamePosition)) return false; // the x window, in floats as the search takes it
    // A coordinate that is no finite number is near nothing.
    for (const float c : {a.y, a.z, b.y, b.z})
        if (!std::isfinite(c)) return false;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    return (squared > 0 ? std::sqrt(squared) : 0.0f) < kSamePosition;
}

std::vector<int> pairwiseRepresentatives(const std::vector<PackedVertex>& vertices) {
    const int n = static_cast<int>(vertices.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return vertices[a].x < vertices[b].x; });
    std::vector<int> representative(n, -1);
    for (int j = 0; j < n; ++j) {
        const PackedVertex& v = vertices[order[j]];
        representative[order[j]] = order[j];
        for (int i = 0; i < j; ++i)
            if (near(vertices[order[i]], v)) {
                representative[order[j]] = representative[order[i]];
                break;
            }
    }
    return representative;
}

PackedVertex at(double x, double y, double z) {
    PackedVertex v;
    v.x = float(x), v.y = float(y), v.z = float(z);
    return v;
}

} // namespace

TEST(PositionRepresentatives, EveryVertexTakesTheFirstEarlierOneWithinReach) {
    struct Case {
        const char* name;
        int count;
        // The spread of x (0 puts every vertex on one of a few columns) and of y and z.
        double xSpread, yzSpread;
        // The share of vertices that repeat an earlier one exactly.
        double repeats;
        // The share of vertices whose y or z is no finite number.
        double nonFinite = 0;
    };
    const Case cases[] = {
        {"columns of near vertices, long windows", 3000, 0, 0.004, 0.1},
        {"one point many times", 1200, 0, 0, 1.0},
        {"a slab a few reaches thick", 3000, 0.0003, 0.003, 0.2},
        {"sparse, short windows", 3000, 10, 10, 0.05},
        {"columns of a grid, each vertex alone in its run of y", 3000, 0, 3, 0.1},
        {"columns with coordinates that are no numbers", 3000, 0, 0.004, 0.1, 0.05},
        {"short windows with coordinates that are no numbers", 3000, 10, 10, 0.05, 0.05},
    };
    const float nonFiniteValues[] = {NAN, INFINITY, -INFINITY};
    std::mt19937 random(94);
    for (const Case& c : cases) {
        std::uniform_real_distribution<double> x(0, c.xSpread), yz(0, c.yzSpread), share(0, 1);
        std::uniform_int_distribution<int> column(0, 2);
        std::vector<PackedVertex> vertices;
        for (int k = 0; k < c.count; ++k) {
            if (!vertices.empty() && share(random) < c.repeats) {
                vertices.push_back(vertices[std::uniform_int_distribution<size_t>(0, vertices.size() - 1)(random)]);
                continue;
            }
            const double along = c.xSpread > 0 ? x(random) : column(random) * 0.01;
            vertices.push_back(at(along, yz(random), yz(random)));
            if (share(random) < c.nonFinite) {
                const float odd = nonFiniteValues[std::uniform_int_distribution<int>(0, 2)(random)];
                (share(random) < 0.5 ? vertices.back().y : vertices.back().z) = odd;
            }
        }
        SCOPED_TRACE(c.name);
        EXPECT_EQ(positionRepresentatives(vertices.data(), c.count), pairwiseRepresentatives(vertices));
    }
}
