// Tests of OutlineEdgeSet: flat square keeps its four sides; seams weld within a ten thousandth.
#include "geometry/OutlineEdgeSet.h"

#include "geometry/GeometryInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// A mesh of plain positions and polygons, read through the interface as the display port reads its input.
class FanMesh : public GeometryInterface {
public:
    int32_t addPosition(const Vector3& p) override {
        positions_.push_back(p);
        return static_cast<int32_t>(positions_.size()) - 1;
    }
    void addFace(std::vector<int32_t> corners) { polygons_.push_back(std::move(corners)); }
    int32_t positionCount() override { return static_cast<int32_t>(positions_.size()); }
    int32_t polygonCount() override { return static_cast<int32_t>(polygons_.size()); }
    Vector3 position(int32_t index) override { return positions_[index]; }
    void polygonRef(int32_t index, int32_t* kind, int32_t* material, int32_t* positionCount, const int32_t** positions,
                    int32_t* texCoordCount, const int32_t** texCoords, int32_t* normalCount, const int32_t** normals,
                    int32_t* group) override {
        *kind = 0;
        *material = 0;
        *positionCount = static_cast<int32_t>(polygons_[index].size());
        *positions = polygons_[index].data();
        *texCoordCount = *normalCount = 0;
        *texCoords = *normals = nullptr;
        if (group) *group = -1;
    }

    // Orthographic projection straight down the z axis: screen x, y are the mesh's own, depth is -z.
    DynArray<Float3> projected() const {
        DynArray<Float3> points;
        for (const Vector3& p : positions_) points.append(Float3{float(p.x), float(p.y), float(-p.z)});
        return points;
    }

private:
    std::vector<Vector3> positions_;
    std::vector<std::vector<int32_t>> polygons_;
};

// Screen space has y up here; a triangle facing the camera runs counter-clockwise.
FanMesh flatSquare(double offset = 0.0) {
    FanMesh mesh;
    mesh.addPosition({0, 0, 0});
    mesh.addPosition({1, 0, 0});
    mesh.addPosition({1, 1, 0});
    mesh.addPosition({0, 1, 0});
    mesh.addFace({0, 1, 2});
    // The second triangle gets its own copies of the diagonal's ends, moved by the offset.
    mesh.addPosition({0 + offset, 0, 0});
    mesh.addPosition({1 + offset, 1, 0});
    mesh.addFace({4, 5, 3});
    return mesh;
}

TEST(OutlineEdgeSetTest, FlatSquareKeepsItsFourSides) {
    FanMesh mesh;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{0, 1, 0}}) mesh.addPosition(p);
    mesh.addFace({0, 1, 2, 3});
    OutlineEdgeSet set;
    set.build(mesh, mesh.projected());
    EXPECT_EQ(set.count(), 4);
    EXPECT_TRUE(set.contains(0, 1));
    EXPECT_TRUE(set.contains(1, 0));
    EXPECT_TRUE(set.contains(3, 0));
    EXPECT_FALSE(set.contains(0, 2));
    EXPECT_FALSE(set.contains(0, 4)); // an index equal to the position count
    EXPECT_FALSE(set.contains(-1, 0));
}

TEST(OutlineEdgeSetTest, SeamsWeldWithinATenThousandth) {
    struct Case {
        double offset;
        int edges;
        bool diagonal;
    } cases[] = {{0.0, 4, false}, {0.0001, 4, false}, {0.0002, 6, true}};
    for (const Case& c : cases) {
        FanMesh mesh = flatSquare(c.offset);
        OutlineEdgeSet set;
        set.build(mesh, mesh.projected());
        EXPECT_EQ(set.count(), c.edges) << c.offset;
        EXPECT_EQ(set.contains(0, 2), c.diagonal) << c.offset;
        EXPECT_EQ(set.contains(4, 5), c.diagonal) << c.offset;
    }
}

TEST(OutlineEdgeSetTest, SameDirectionTwiceIsHeldTwiceAndReverseCancels) {
    OutlineEdgeSet set;
    EXPECT_FALSE(set.contains(0, 1)); // no buckets yet
    FanMesh mesh;
    for (int i = 0; i < 3; ++i) mesh.addPosition({double(i), 0, 0});
    set.build(mesh, mesh.projected()); // collinear: nothing faces, no buckets
    EXPECT_FALSE(set.contains(0, 1));
    set.toggleEdge(0, 1);
    set.toggleEdge(0, 1);
    EXPECT_EQ(set.count(), 2);
    EXPECT_TRUE(set.contains(1, 0));
    set.toggleEdge(1, 0);
    EXPECT_EQ(set.count(), 1);
    EXPECT_TRUE(set.contains(0, 1));
    set.toggleEdge(1, 0);
    EXPECT_FALSE(set.contains(0, 1));
    set.clear();
    EXPECT_EQ(set.count(), 0);
}

TEST(OutlineEdgeSetTest, BackFacingMeshLeavesTheSetEmpty) {
    FanMesh mesh;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}}) mesh.addPosition(p);
    mesh.addFace({0, 2, 1});
    mesh.addFace({0, 1, 7}); // an index beyond the projected points is skipped
    OutlineEdgeSet set;
    set.build(mesh, mesh.projected());
    EXPECT_EQ(set.count(), 0);
    EXPECT_FALSE(set.contains(0, 1));
}

// The convex hull of points in the plane (monotone chain), as position index pairs.
std::set<std::pair<int, int>> hullEdges(const std::vector<Vector3>& points) {
    std::vector<int> order(points.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return points[a].x < points[b].x || (points[a].x == points[b].x && points[a].y < points[b].y);
    });
    auto cross = [&](int o, int a, int b) {
        return (points[a].x - points[o].x) * (points[b].y - points[o].y) -
               (points[a].y - points[o].y) * (points[b].x - points[o].x);
    };
    std::vector<int> hull(2 * order.size());
    size_t k = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], order[i]) <= 0) --k;
        hull[k++] = order[i];
    }
    for (size_t i = order.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], order[i - 1]) <= 0) --k;
        hull[k++] = order[i - 1];
    }
    std::set<std::pair<int, int>> edges;
    for (size_t i = 0; i + 1 < k; ++i) edges.insert({std::min(hull[i], hull[i + 1]), std::max(hull[i], hull[i + 1])});
    return edges;
}

// A closed, outward-wound convex mesh: a UV sphere turned off the axes so that no face is seen edge-on.
TEST(OutlineEdgeSetTest, OutlineOfAConvexMeshIsItsScreenHull) {
    const int rings = 9, segments = 13;
    FanMesh mesh;
    std::vector<Vector3> points;
    auto add = [&](Vector3 p) {
        // Tilt about x then y.
        const double ax = 0.37, ay = 0.61;
        Vector3 q{p.x, p.y * std::cos(ax) - p.z * std::sin(ax), p.y * std::sin(ax) + p.z * std::cos(ax)};
        Vector3 r{q.x * std::cos(ay) + q.z * std::sin(ay), q.y, -q.x * std::sin(ay) + q.z * std::cos(ay)};
        points.push_back(r);
        return mesh.addPosition(r);
    };
    const double pi = std::acos(-1.0);
    const int top = add({0, 0, 1});
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const double theta = pi * r / rings, phi = 2 * pi * s / segments;
            add({std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)});
        }
    const int bottom = add({0, 0, -1});
    auto at = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        mesh.addFace({top, at(1, s), at(1, s + 1)});
        mesh.addFace({bottom, at(rings - 1, s + 1), at(rings - 1, s)});
        for (int r = 1; r + 1 < rings; ++r) mesh.addFace({at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)});
    }
    OutlineEdgeSet set;
    set.build(mesh, mesh.projected());
    const auto hull = hullEdges(points);
    ASSERT_GE(hull.size(), 8u);
    EXPECT_EQ(set.count(), int(hull.size()));
    for (const auto& [a, b] : hull) EXPECT_TRUE(set.contains(a, b)) << a << "-" << b;
}

TEST(OutlineEdgeSetTest, LargeGridKeepsOnlyItsBorder) {
    const int side = 320; // 102,400 positions, 203,522 triangles
    FanMesh mesh;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) mesh.addPosition({x * 0.01, y * 0.01, 0});
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const int i = y * side + x;
            mesh.addFace({i, i + 1, i + side + 1, i + side});
        }
    OutlineEdgeSet set;
    set.build(mesh, mesh.projected());
    EXPECT_EQ(set.count(), 4 * (side - 1));
    EXPECT_TRUE(set.contains(0, 1));
    EXPECT_FALSE(set.contains(side + 1, side + 2));
    // A second build on the same set starts over.
    set.build(mesh, mesh.projected());
    EXPECT_EQ(set.count(), 4 * (side - 1));
}

// The welding as the sweep over x defines it, pair by pair: positions sorted by x - 0.0001 (ties in index
// order); each with every earlier one still within 0.0002 in x, in sorted order; a pair whose current
// representatives lie within 0.0001 moves the later index onto the earlier one's representative.
std::vector<int32_t> sweptWeld(const std::vector<Vector3>& positions) {
    const int32_t n = static_cast<int32_t>(positions.size());
    std::vector<int32_t> order(n), remap(n);
    for (int32_t i = 0; i < n; ++i) order[i] = remap[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return positions[a].x - 0.0001 < positions[b].x - 0.0001; });
    for (int32_t r = 0; r < n; ++r)
        for (int32_t e = 0; e < r; ++e) {
            const int32_t p = order[e], q = order[r];
            if (positions[p].x + 0.0001 < positions[q].x - 0.0001) continue;
            if (Vector3::distanceSquared(positions[remap[p]], positions[remap[q]]) <= 1e-8)
                remap[std::max(p, q)] = remap[std::min(p, q)];
        }
    return remap;
}

// Clusters of near positions (chains of three or four within reach of each other, and exact duplicates) in planes
// of one x, of one y and of one z and in a tilted one: every orientation welds as the sweep over x does.
TEST(OutlineEdgeSetTest, EveryOrientationWeldsAsTheSweepOverX) {
    for (int plane = 0; plane < 4; ++plane) {
        SCOPED_TRACE(plane);
        FanMesh mesh;
        std::vector<Vector3> positions;
        uint32_t seed = 12345u + plane;
        auto next = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1u << 24);
        };
        for (int c = 0; c < 400; ++c) {
            const double a = std::floor(next() * 30) * 0.001, b = std::floor(next() * 30) * 0.001;
            const int members = 1 + c % 4;
            for (int k = 0; k < members; ++k) {
                const double da = (next() - 0.5) * 0.00015, db = (next() - 0.5) * 0.00015;
                Vector3 p = plane == 0   ? Vector3(1, a + da, b + db)
                            : plane == 1 ? Vector3(a + da, 2, b + db)
                            : plane == 2 ? Vector3(a + da, b + db, 3)
                                         : Vector3(a + da, b + db, 0.5 * (a + da));
                if (k == 3) p = positions.back();
                positions.push_back(p);
                mesh.addPosition(p);
            }
        }
        mesh.addFace({0, 1, 2});
        OutlineEdgeSet set;
        set.build(mesh, mesh.projected());
        const std::vector<int32_t> expected = sweptWeld(positions);
        int merged = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(positions.size()); ++i) {
            EXPECT_EQ(set.welded(i), expected[i]) << i;
            merged += expected[i] != i;
        }
        EXPECT_GT(merged, 100);
    }
}

} // namespace
