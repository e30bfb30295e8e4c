// Tests of PrimitiveMesh: counts of every type and smoothness; face switches and parts; plane layouts.
#include "SceneTestSupport.h"
#include "foundation/Angles.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectPSettings.h"
#include "scene/PrimitiveMeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <memory>
#include <set>

namespace {

// Builds meshes from primitive settings and checks them by their counts, by single vertices and
// polygons, and as solids. This helper covers the common case of a type, a segment count and three
// sizes. Tests that need face switches, plane layouts or a flipped v fill in the settings
// themselves. checkClosed welds equal positions together and reports whether the surface is closed
// and what volume it holds, and the last tests compare that volume with the formula for the solid,
// within one percent.
PackedObjDB build(int type, int segments, double v1 = 2, double v2 = 3, double v3 = 4) {
    ObjectP::PrimitiveSettings s;
    s.primitiveType = type;
    s.segments = segments;
    s.primVal1 = v1, s.primVal2 = v2, s.primVal3 = v3;
    PackedObjDB mesh;
    PrimitiveMeshGenerator::build(s, mesh);
    return mesh;
}

struct Counts {
    int vertices, quads, triangles;
};

// A polygon with other than three or four corners falls into neither count.
Counts count(PackedObjDB& mesh) {
    Counts c{mesh.vertexCount(), 0, 0};
    for (int i = 0; i < mesh.polygons.count(); ++i) {
        if (mesh.polygons[i].vertexCount == 4) ++c.quads;
        if (mesh.polygons[i].vertexCount == 3) ++c.triangles;
    }
    return c;
}

// The vertex and polygon counts of every primitive for a range of segment counts, from the layout formulas.
TEST(PrimitiveMesh, CountsOfEveryTypeAndSmoothness) {
    for (int m = 1; m <= 9; ++m) {
        // The divisions are whole-number ones, so neighbouring values of m can share a layout. For
        // m = 5, half is 2, which gives c = 12, r = 6, h = 9 and a = 4 * 7 + 4 = 32. The sphere
        // then has 7 * 13 = 91 vertices and 72 quads. For m = 4 the sphere is the same, but the
        // torus has a = 28.
        const int half = m / 2, c = 4 * half + 4, r = 2 * half + 2, s = c, h = s - 3, a = 4 * ((3 * m) / 2) + 4, t = c;
        struct Row {
            int type;
            Counts expected;
        } rows[] = {
            {kPrimitiveSphere, {(r + 1) * (c + 1), r * c, 0}},
            {kPrimitivePlane, {(m + 1) * (m + 1), m * m, 0}},
            {kPrimitiveCube, {6 * (m + 1) * (m + 1), 6 * m * m, 0}},
            {kPrimitiveSlab, {6 * (m + 1) * (m + 1), 6 * m * m, 0}},
            {kPrimitiveCylinder, {(h + 1) * (s + 1) + 2 * (s + 2), h * s, 2 * s}},
            {kPrimitiveCone, {(h + 1) * (s + 1) + (s + 2), h * s, s}},
            {kPrimitiveTorus, {(a + 1) * (t + 1), a * t, 0}},
            {kPrimitivePyramid3, {4 * (m + 1) * (m + 1), 4 * m * m, 0}},
            {kPrimitivePyramid4, {5 * (m + 1) * (m + 1), 5 * m * m, 0}},
            {kPrimitiveDisk, {0, 0, 0}},
            {kPrimitiveNull, {0, 0, 0}},
            {kPrimitiveGroupNull, {0, 0, 0}},
            {13, {(r + 1) * (c + 1), r * c, 0}}, // unknown codes build the sphere
        };
        for (const Row& row : rows) {
            PackedObjDB mesh = build(row.type, m);
            Counts got = count(mesh);
            EXPECT_EQ(got.vertices, row.expected.vertices) << "type " << row.type << " M " << m;
            EXPECT_EQ(got.quads, row.expected.quads) << "type " << row.type << " M " << m;
            EXPECT_EQ(got.triangles, row.expected.triangles) << "type " << row.type << " M " << m;
        }
    }
    // Plain totals that do not lean on the formulas above. With one segment the sphere has 2 rows
    // and 4 columns, so 3 * 5 = 15 vertices, and the torus has 8 by 4 cells, so 9 * 5 = 45.
    PackedObjDB one = build(kPrimitiveSphere, 1);
    EXPECT_EQ(one.vertexCount(), 15);
    PackedObjDB torus = build(kPrimitiveTorus, 1);
    EXPECT_EQ(torus.vertexCount(), 45);
}

TEST(PrimitiveMesh, FaceSwitchesAndParts) {
    ObjectP::PrimitiveSettings s;
    s.primitiveType = kPrimitiveCube;
    s.segments = 1;
    for (uint8_t& on : s.faceOn) on = 0;
    // With one switch on and one segment, the mesh is a single quad of four vertices, so vertex,
    // polygon and index 0 all belong to the face under test.
    s.faceOn[3] = 1;
    PackedObjDB back;
    PrimitiveMeshGenerator::build(s, back);
    ASSERT_EQ(back.vertexCount(), 4);
    ASSERT_EQ(back.polygons.count(), 1);
    EXPECT_EQ(back.polygons[0].material, 1);
    EXPECT_EQ(back.indices[0], 3); // forward order starts at P(1, 1) of a face beginning at index 0
    s.faceOn[3] = 0;
    s.faceOn[5] = 1;
    PackedObjDB right;
    PrimitiveMeshGenerator::build(s, right);
    // Switch 5 gives material 5 while switch 3 gave material 1, so a material number cannot be
    // taken for the index of its switch.
    EXPECT_EQ(right.polygons[0].material, 5);
}

TEST(PrimitiveMesh, PlaneLayouts) {
    ObjectP::PrimitiveSettings s;
    s.primitiveType = kPrimitivePlane;
    s.segments = 4;
    struct Case {
        int meshType, polygons;
    } cases[] = {{0, 16}, {6, 16}, {1, 32}, {2, 32}, {4, 16}, {5, 32}, {3, 0}, {9, 0}};
    // Four segments give 5 * 5 = 25 vertices whatever the layout. The layouts differ in how the 16
    // cells are filled: one polygon each, two each, or none for codes 3 and 9, which still produce
    // the vertices.
    for (const Case& c : cases) {
        s.meshType = c.meshType;
        PackedObjDB mesh;
        PrimitiveMeshGenerator::build(s, mesh);
        EXPECT_EQ(mesh.vertexCount(), 25);
        EXPECT_EQ(mesh.polygons.count(), c.polygons) << "meshType " << c.meshType;
    }
    s.meshType = 0;
    // The overrides win over the four segments: 3 columns and 1 row give 4 * 2 = 8 vertices and 3
    // polygons.
    s.columnsOverride = 3;
    s.rowsOverride = 1;
    PackedObjDB strip;
    PrimitiveMeshGenerator::build(s, strip);
    EXPECT_EQ(strip.vertexCount(), 8);
    EXPECT_EQ(strip.polygons.count(), 3);
}

TEST(PrimitiveMesh, FlipVMirrorsOnlyTheVCoordinate) {
    ObjectP::PrimitiveSettings s;
    s.primitiveType = kPrimitiveCylinder;
    s.segments = 2;
    s.primVal1 = 2, s.primVal2 = 3, s.primVal3 = 2;
    PackedObjDB plain, flipped;
    PrimitiveMeshGenerator::build(s, plain);
    s.flipV = 1;
    PrimitiveMeshGenerator::build(s, flipped);
    ASSERT_EQ(plain.vertexCount(), flipped.vertexCount());
    for (int i = 0; i < plain.vertexCount(); ++i) {
        // Compared with a tolerance because 1 - v may round. x and u must match exactly, as
        // flipping v does not touch them.
        EXPECT_NEAR(flipped.vertex(i).v, 1.0f - plain.vertex(i).v, 1e-6);
        EXPECT_EQ(flipped.vertex(i).x, plain.vertex(i).x);
        EXPECT_EQ(flipped.vertex(i).u, plain.vertex(i).u);
    }
}

TEST(PrimitiveMesh, ZeroSizesGiveNoNaN) {
    for (int type : {kPrimitiveCylinder, kPrimitiveCone, kPrimitivePyramid3, kPrimitivePyramid4}) {
        // With all sizes zero, a normal made by dividing by its own length would be 0 / 0, which
        // is NaN. The loop below looks at all eight floats of a vertex, so normals and texture
        // coordinates are covered along with positions.
        PackedObjDB mesh = build(type, 2, 0, 0, 0);
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const float* f = mesh.vertex(i).floats();
            for (int k = 0; k < 8; ++k) EXPECT_FALSE(std::isnan(f[k])) << "type " << type << " vertex " << i;
        }
    }
}

TEST(PrimitiveMesh, ConeApexNormalsAndPyramidCorners) {
    PackedObjDB cone = build(kPrimitiveCone, 1, 2, 3, 2);
    const int sides = 4, rows = 1;
    const PackedVertex& apex = cone.vertex(rows * (sides + 1)); // row 1, theta 0
    EXPECT_NEAR(apex.nx, 0.0, 1e-7);
    // The normal at the apex is not of unit length. It is about 0.018 long and keeps the slope of
    // the side: 0.01 to 0.015 is the same ratio as the sizes 2 to 3.
    EXPECT_NEAR(apex.ny, 0.01, 1e-7);
    EXPECT_NEAR(apex.nz, -0.015, 1e-7);

    PackedObjDB pyramid = build(kPrimitivePyramid3, 1, 1, 2, 1);
    // The bottom face runs from edge C -> B to corner A: its first row holds C and B.
    int bottom = 3 * 4;
    EXPECT_NEAR(pyramid.vertex(bottom).x, -0.433, 1e-3);
    EXPECT_NEAR(pyramid.vertex(bottom).z, -0.25, 1e-6);
    EXPECT_NEAR(pyramid.vertex(bottom + 1).x, 0.433, 1e-3);
    EXPECT_NEAR(pyramid.vertex(bottom + 2).z, 0.5, 1e-6);

    PackedObjDB sphere = build(kPrimitiveSphere, 60, 1, 1, 1);
    // 60 segments give 4 * 30 + 4 = 124 columns, so each row stores 125 vertices. Column 123 is
    // already back at the x of column 0 with u = 1, and column 124 has u = 1 as well.
    const int columns = 124;
    EXPECT_EQ(sphere.vertex(3 * (columns + 1) + 123).u, 1.0f);
    EXPECT_EQ(sphere.vertex(3 * (columns + 1) + 124).u, 1.0f);
    EXPECT_EQ(sphere.vertex(3 * (columns + 1) + 123).x, sphere.vertex(3 * (columns + 1)).x);
}

// Positions welded within a tolerance, then every edge must be used once in each direction: a closed,
// consistently oriented 2-manifold. The volume comes from the divergence theorem over the fan triangles.
struct ManifoldCheck {
    // Starts true and is cleared by a bad edge, so a mesh without polygons counts as closed, with
    // volume 0.
    bool closed = true;
    double volume = 0;
};

// Works in three steps: weld the vertices, walk the polygons to count directed edges and add up
// volume, then look for the opposite of each edge. The tolerance has to stay well below the
// shortest real edge, or separate corners merge and the answer means nothing.
ManifoldCheck checkClosed(PackedObjDB& mesh, double tolerance) {
    // Weld through a hash grid of cells one tolerance wide: a position merges with the first earlier one found
    // within the tolerance in its own or a neighbouring cell.
    const int n = mesh.vertexCount();
    std::vector<int> weld(n);
    std::unordered_map<uint64_t, std::vector<int>> cells;
    auto cellKey = [](int64_t x, int64_t y, int64_t z) {
        // Each coordinate keeps its low 21 bits, so cells 2097152 apart on an axis share a key.
        // That does no harm, since the distance test below still decides whether two positions
        // merge.
        return (uint64_t(x & 0x1FFFFF) << 42) | (uint64_t(y & 0x1FFFFF) << 21) | uint64_t(z & 0x1FFFFF);
    };
    for (int i = 0; i < n; ++i) {
        const PackedVertex& p = mesh.vertex(i);
        int64_t cx = int64_t(std::floor(p.x / tolerance)), cy = int64_t(std::floor(p.y / tolerance)),
                cz = int64_t(std::floor(p.z / tolerance));
        weld[i] = i;
        bool found = false;
        const int offsets[3] = {0, -1, 1}; // the own cell first
        for (int dx : offsets)
            for (int dy : offsets)
                for (int dz : offsets) {
                    // A break leaves just the innermost loop, so the flag is what stops the
                    // remaining cells from being searched.
                    if (found) break;
                    auto cell = cells.find(cellKey(cx + dx, cy + dy, cz + dz));
                    if (cell == cells.end()) continue;
                    for (int j : cell->second) {
                        const PackedVertex& q = mesh.vertex(j);
                        if (std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance &&
                            std::fabs(p.z - q.z) <= tolerance) {
                            weld[i] = weld[j];
                            found = true;
                            break;
                        }
                    }
                }
        // Only a position that merged with nothing is stored. Each stored vertex therefore stands
        // for itself, and a row of close positions cannot chain into one vertex by way of its
        // merged members.
        if (!found) cells[cellKey(cx, cy, cz)].push_back(i);
    }
    std::unordered_map<uint64_t, int> edges;
    edges.reserve(mesh.indices.count() * 2);
    auto key = [](int from, int to) { return (uint64_t(uint32_t(from)) << 32) | uint32_t(to); };
    ManifoldCheck result;
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& record = mesh.polygons[p];
        std::vector<int> corners;
        for (int k = 0; k < record.vertexCount; ++k) {
            int w = weld[mesh.indices[record.firstIndex + k]];
            // Corners that weld together shrink the polygon: 5, 5, 8, 9 becomes 5, 8, 9. Left in,
            // the repeat would count as an edge from 5 to itself. The loop below does the same for
            // a last corner equal to the first.
            if (corners.empty() || corners.back() != w) corners.push_back(w);
        }
        while (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
        for (size_t k = 0; k < corners.size(); ++k) ++edges[key(corners[k], corners[(k + 1) % corners.size()])];
        for (size_t k = 1; k + 1 < corners.size(); ++k) {
            Vector3 a = mesh.position(corners[0]), b = mesh.position(corners[k]), c = mesh.position(corners[k + 1]);
            // The signed volume of the tetrahedron between the origin and one fan triangle. The
            // parts beyond the surface cancel on a closed mesh. A mesh wound inside out would
            // still pass as closed, but its volume would be negative and fail the comparison.
            result.volume += a.dot(b.cross(c)) / 6.0;
        }
    }
    for (const auto& [edge, uses] : edges) {
        // Swaps the halves of the key: an edge from 3 to 7 needs exactly one from 7 to 3. A border
        // has no opposite, and two neighbours wound against each other use the same direction
        // twice.
        auto opposite = edges.find(key(int(edge & 0xFFFFFFFFu), int(edge >> 32)));
        if (uses != 1 || opposite == edges.end() || opposite->second != 1) result.closed = false;
    }
    return result;
}

// The highest smoothness the object panels offer.
constexpr int kHighestSmoothness = 100;
constexpr double kPi = 3.14159265358979;

TEST(PrimitiveMesh, CubeIsClosedWithItsVolume) {
    PackedObjDB cube = build(kPrimitiveCube, kHighestSmoothness, 20, 30, 40);
    ManifoldCheck c = checkClosed(cube, 1e-4);
    EXPECT_TRUE(c.closed);
    EXPECT_NEAR(c.volume, 20.0 * 30 * 40, 0.01 * 20 * 30 * 40);
}

TEST(PrimitiveMesh, TorusIsClosedWithItsVolume) {
    PackedObjDB torus = build(kPrimitiveTorus, kHighestSmoothness, 50, 50, 10);
    ManifoldCheck t = checkClosed(torus, 1e-3);
    EXPECT_TRUE(t.closed);
    // The volume of a torus is 2 * pi^2 * R * r^2, here with R = 50 and r = 10, about 98696.
    double volume = 2 * kPi * kPi * 50 * 10 * 10;
    EXPECT_NEAR(t.volume, volume, 0.01 * volume);
}

// The wall and the two caps store their own vertices along the rims, so the surface closes only
// once equal positions are welded.
TEST(PrimitiveMesh, CappedCylinderIsClosedWithItsVolume) {
    PackedObjDB cylinder = build(kPrimitiveCylinder, kHighestSmoothness, 25, 60, 25);
    ManifoldCheck y = checkClosed(cylinder, 1e-3);
    EXPECT_TRUE(y.closed);
    double volume = kPi * 25 * 25 * 60;
    // Flat facets cut slightly inside the round wall. With some 200 sides the loss is far below
    // the one percent allowed.
    EXPECT_NEAR(y.volume, volume, 0.01 * volume);
}

} // namespace
