// The view frustum's plane masks and polygon clipping.
#include "geometry/ObjDB.h"
#include "geometry/PackedObjDB.h"
#include "geometry/ViewFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A box-shaped volume x, y in -1..1 between z = 1 (near) and z = 5 (far), as a camera at the origin looking
// along +z would cut it: rays top left, top right, bottom left, bottom right.
ViewFrustum boxVolume() {
    auto ray = [](double x, double y) { return ViewFrustum::Ray{Vector3(x, y, 1), Vector3(x, y, 5)}; };
    return ViewFrustum(ray(1, 1), ray(-1, 1), ray(1, -1), ray(-1, -1));
}

// A mesh that counts how often its polygons are read.
class CountingMesh : public ObjDB {
public:
    void polygonRef(int i, int* kind, int* material, int* n, const int** p, int* nt, const int** t, int* nn,
                    const int** normals, int* group) override {
        ++reads;
        ObjDB::polygonRef(i, kind, material, n, p, nt, t, nn, normals, group);
    }
    int reads = 0;
};

void addTriangle(ObjDB& mesh, const Vector3& a, const Vector3& b, const Vector3& c) {
    int indices[3] = {mesh.addPosition(a), mesh.addPosition(b), mesh.addPosition(c)};
    mesh.addPolygon(0, 0, 3, indices, 0, nullptr, 0, nullptr, 0);
}

TEST(ViewFrustum, PointsInsideAreOnTheNegativeSideOfEveryPlane) {
    const ViewFrustum frustum = boxVolume();
    for (int k = 0; k < 6; ++k) {
        EXPECT_LT(frustum.plane(k).signedDistance(Vector3(0.2, -0.3, 3)), 0) << k;
        EXPECT_NEAR(frustum.plane(k).normal().length(), 1, 1e-12);
    }
    EXPECT_EQ(frustum.planeMask(Vector3(0, 0, 3)), ViewFrustum::kInside);
    EXPECT_EQ(frustum.planeMask(Vector3(1, 1, 5)), ViewFrustum::kInside); // a corner counts as inside
    EXPECT_NE(frustum.planeMask(Vector3(0, 0, 6)), ViewFrustum::kInside);
}

TEST(ViewFrustum, MeshCases) {
    const ViewFrustum frustum = boxVolume();
    struct Case {
        const char* what;
        Vector3 a, b, c;
        bool hit;
    } cases[] = {
        {"one vertex inside", {0, 0, 3}, {10, 10, 3}, {10, 11, 3}, true},
        {"crossing the volume, all vertices outside", {-10, -10, 3}, {10, -10, 3}, {0, 20, 3}, true},
        {"wholly beyond the far face", {0, 0, 6}, {1, 0, 7}, {0, 1, 8}, false},
        {"a vertex on the boundary", {1, 1, 3}, {3, 1, 3}, {1, 3, 3}, true},
        {"an edge touching the volume in one point", {0, 2, 3}, {2, 0, 3}, {3, 3, 3}, false},
        {"round the corner, outside no single plane", {0.5, 3, 3}, {3, 0.5, 3}, {3, 3, 3}, false},
    };
    for (const Case& c : cases) {
        CountingMesh mesh;
        addTriangle(mesh, c.a, c.b, c.c);
        EXPECT_EQ(frustum.intersectsMesh(&mesh), c.hit) << c.what;
        if (std::string(c.what) == "one vertex inside") {
            EXPECT_EQ(mesh.reads, 0);
        }
    }
    EXPECT_FALSE(frustum.intersectsMesh(nullptr));
    ObjDB empty;
    EXPECT_FALSE(frustum.intersectsMesh(&empty));
    // Vertices all outside, no polygons to clip.
    ObjDB points;
    points.addPosition(Vector3(-5, 0, 3));
    points.addPosition(Vector3(5, 0, 3));
    points.addPosition(Vector3(0, 9, 0));
    points.addPosition(Vector3(0, -9, 9));
    EXPECT_FALSE(frustum.intersectsMesh(&points));
}

TEST(ViewFrustum, PolygonsOfAnySizeAreClippedWhole) {
    // A circle of 20000 corners round the volume, in the plane z = 3: every corner is outside, the face covers
    // the whole cross-section.
    const ViewFrustum frustum = boxVolume();
    PackedObjDB mesh;
    const int n = 20000;
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        ring[i] = mesh.appendVertex(static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a)), 3, 0, 0,
                                    0, 0, 1);
    }
    mesh.addFaceOfVertices(n, ring.data(), 0, 0, 0);
    ASSERT_EQ(mesh.polygons.count(), 1);
    EXPECT_TRUE(frustum.intersectsMesh(&mesh));

    DynArray<Vector3> polygon;
    for (int i = 0; i < n; ++i) polygon.append(mesh.position(ring[i]));
    EXPECT_TRUE(frustum.clipPolygon(polygon));
    EXPECT_FALSE(frustum.clipPolygon(DynArray<Vector3>()));
}

} // namespace
