// Ear clipping: simple polygons, concave or with corners on straight runs, give n - 2 triangles of positive area
// that cover them exactly.
#include "geometry/EarClipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double turn(const Point2D& a, const Point2D& b, const Point2D& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double polygonArea(const std::vector<Point2D>& p) {
    double sum = 0;
    for (size_t k = 0; k < p.size(); ++k) sum += p[k].x * p[(k + 1) % p.size()].y - p[(k + 1) % p.size()].x * p[k].y;
    return sum / 2;
}

TEST(EarClipping, SimplePolygonsGiveCornersLessTwoTrianglesOfPositiveArea) {
    struct Case {
        const char* name;
        std::vector<Point2D> corners;
    };
    std::vector<Point2D> comb, runs;
    for (int i = 0; i < 5; ++i) comb.insert(comb.end(), {{i * 2.0, 0}, {i * 2.0 + 1, 3}, {i * 2.0 + 2, 0.5}});
    comb.push_back({10, -1});
    comb.push_back({0, -1});
    // A square with points along its edges: 15 corners, 11 of them on straight runs.
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < (side == 3 ? 3 : 4); ++k) {
            const double t = k / 4.0;
            const Point2D at[4] = {{t, 0}, {1, t}, {1 - t, 1}, {0, 1 - t}};
            runs.push_back(at[side]);
        }
    const Case cases[] = {
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"L shape, clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
        {"comb", comb},
        {"square with corners on its edges", runs},
        {"triangle with a midpoint", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const auto triangles = clipEars(c.corners);
        ASSERT_EQ(triangles.size(), c.corners.size() - 2) << c.name;
        const double sign = polygonArea(c.corners) > 0 ? 1 : -1;
        double covered = 0;
        for (const auto& t : triangles) {
            const double area = sign * turn(c.corners[t[0]], c.corners[t[1]], c.corners[t[2]]) / 2;
            EXPECT_GT(area, 0) << c.name;
            covered += area;
        }
        EXPECT_NEAR(covered, std::fabs(polygonArea(c.corners)), 1e-12) << c.name;
    }
}

TEST(EarClipping, RepeatedCornersCountOnceAndLinesGiveNothing) {
    EXPECT_EQ(clipEars({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}).size(), 2u);
    EXPECT_TRUE(clipEars({{0, 0}, {1, 0}, {2, 0}}).empty());
    EXPECT_TRUE(clipEars({{0, 0}, {1, 1}}).empty());
    // A bow tie crosses itself: both halves as its corners draw them.
    EXPECT_EQ(clipEars({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).size(), 2u);
}

} // namespace
