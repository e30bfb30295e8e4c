// Two meshes built at the same time on two threads: welding, smoothing, tiling, sorting and unification keep
// their state per mesh and per call, so ThreadSanitizer (this program's own build flags) sees no race and
// both threads get what one thread alone gets.

#include "foundation/Matrix4.h"
#include "geometry/ObjDB.h"
#include "geometry/PackedObjDB.h"
#include "geometry/VertexUnification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Condensed outcome of one build, compared field by field in same(). The default of -1 for the
// material cannot be mistaken for a result, since the build uses materials 0 to 2.
struct BuildResult {
    int weldedVertices = 0;
    int smoothVertices = 0;
    int tiledPolygons = 0;
    int unifiedVertices = 0;
    int firstSortedMaterial = -1;
    double normalSum = 0;
};

// A torus of quads, welded from per-corner values, then smoothed, tiled, sorted and unified.
BuildResult buildTorus(int around, int tube) {
    BuildResult result;
    PackedObjDB mesh;
    ObjDB indexed;
    const double noNormal[3] = {0, 0, 0};
    // A ring of radius 3 with a tube of radius 1. The parameters may reach around and tube
    // themselves, where the angle is a full turn and the point falls back on the first column or
    // row up to rounding.
    auto point = [&](int i, int j) {
        const double a = 2 * M_PI * i / around, b = 2 * M_PI * j / tube;
        const double r = 3 + std::cos(b);
        return Vector3(r * std::cos(a), r * std::sin(a), std::sin(b));
    };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) indexed.addPosition(point(i, j));
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) {
            const int ii[4] = {i, i + 1, i + 1, i}, jj[4] = {j, j, j + 1, j + 1};
            int corners[4], positions[4];
            for (int c = 0; c < 4; ++c) {
                const Vector3 p = point(ii[c], jj[c]);
                const double position[3] = {p.x, p.y, p.z}, uv[3] = {double(ii[c]) / around, double(jj[c]) / tube, 0};
                corners[c] = mesh.addWeldedVertex(position, noNormal, uv);
                // The indexed mesh closes by wrapping the indices, so column 48 of 48 is column 0
                // again. The welded mesh gets the unwrapped column, whose texture coordinate is 1
                // rather than 0.
                positions[c] = (ii[c] % around) * tube + (jj[c] % tube);
            }
            mesh.addFaceOfVertices(4, corners, (i + j) % 3, (i + j) % 3, -1);
            indexed.addPolygon(0, (i + j) % 3, 4, positions, 0, nullptr, 0, nullptr, -1);
        }
    result.weldedVertices = mesh.vertexCount();
    mesh.smoothNormals(30);
    result.smoothVertices = mesh.vertexCount();
    // The weight makes the sum depend on the order of the vertices; unweighted, the normals of the
    // upper and lower half would largely cancel out.
    for (int v = 0; v < mesh.vertexCount(); ++v) result.normalSum += mesh.vertex(v).nz * (v % 7);

    PackedObjDB display;
    const double cell[3] = {0.5, 0.5, 0}, origin[3] = {0, 0, 0};
    display.rebuildTiled(mesh, cell, origin, nullptr, nullptr, nullptr);
    result.tiledPolygons = display.polygonCount();
    Matrix4 identity;
    display.sortPolygonsBackToFront(Vector3(10, 3, 1), identity);
    result.firstSortedMaterial = display.polygons[0].material;

    indexed.computeVertexNormals(40, 0);
    indexed.sortPolygonsByDistance(Vector3(0, 0, 9), identity);
    ObjDB unified;
    unifyVertices(indexed, unified);
    result.unifiedVertices = unified.positionCount();
    return result;
}

// The floating-point sum is compared exactly: the same additions in the same order give the same
// value, so no tolerance is needed.
bool same(const BuildResult& a, const BuildResult& b) {
    return a.weldedVertices == b.weldedVertices && a.smoothVertices == b.smoothVertices &&
           a.tiledPolygons == b.tiledPolygons && a.unifiedVertices == b.unifiedVertices &&
           a.firstSortedMaterial == b.firstSortedMaterial && a.normalSum == b.normalSum;
}

} // namespace

TEST(ConcurrentMeshBuilds, TwoThreadsBuildWhatOneThreadBuilds) {
    // Both reference builds finish before a thread starts. The sizes differ, so state shared
    // between the two builds would show in the counts as well.
    const BuildResult alone = buildTorus(48, 24);
    const BuildResult other = buildTorus(40, 20);
    BuildResult first, second;
    // Each thread writes only its own result, and the results are read after both joins.
    std::thread a([&first] { first = buildTorus(48, 24); });
    std::thread b([&second] { second = buildTorus(40, 20); });
    a.join();
    b.join();
    EXPECT_TRUE(same(first, alone));
    EXPECT_TRUE(same(second, other));
    // More polygons than the 1152 quads shows that tiling did cut faces.
    EXPECT_GT(alone.tiledPolygons, 48 * 24);
    EXPECT_EQ(alone.weldedVertices, 49 * 25); // the seam's texture coordinates keep its columns apart
}
