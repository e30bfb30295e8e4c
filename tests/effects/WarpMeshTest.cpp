// Warps on whole packed meshes: the same bytes on any number of threads, every style on a large mesh, and a
// warped grid that a model reader takes back.

#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <omp.h>

#include "tests/effects/WarpTestSupport.h"
#include "tests/shading/ShadingTestSupport.h"

namespace {

WarpInstance styleWarp(int style, double smoothing) {
    WarpInstance warp;
    warp.style = style;
    warp.axis = style % 3 + 1;
    warp.amount = style == kWarpAdventure ? 40 : 55;
    warp.limits = style >= kWarpSpherify && style <= kWarpSpherifyCustom ? 60 : 180;
    warp.smoothing = smoothing;
    warp.useRippleControls = style == kWarpRadialWave;
    warp.propagation = 1.5;
    warp.direction = 10;
    return warp;
}

// Every style, chained, in the given spaces.
void warpEveryStyle(PackedObjDB& mesh, const PackedObjDB& original,
                    std::initializer_list<int> spaces = {kWarpSpaceLocal, kWarpSpaceGlobal}, double smoothing = 0.2) {
    const Matrix4 identity;
    for (int globLoc : spaces) {
        PackedObjDB source(original);
        DynArray<Matrix4> perVertex;
        for (int style = kWarpBendFromCenter; style <= kWarpAdventure; ++style) {
            WarpInstance warp = styleWarp(style, smoothing);
            warp.globLoc = globLoc;
            ASSERT_EQ(applyWarp(WarpUnit(), warp, mesh, source, perVertex, identity, identity, identity, nullptr), 0);
        }
    }
}

TEST(WarpMesh, SameBytesOnOneAndFifteenThreads) {
    const PackedObjDB original = warptest::gridMesh(101, 81, 250, 200);
    PackedObjDB one(original), many(original);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    warpEveryStyle(one, original);
    omp_set_num_threads(15);
    warpEveryStyle(many, original);
    omp_set_num_threads(threads);
    ASSERT_EQ(one.vertexCount(), many.vertexCount());
    EXPECT_EQ(std::memcmp(one.vertices.data(), many.vertices.data(), sizeof(PackedVertex) * one.vertexCount()), 0);
    int moved = 0;
    for (int i = 0; i < one.vertexCount(); ++i) moved += one.position(i).x != original.vertex(i).x;
    EXPECT_GT(moved, one.vertexCount() / 2);
}

// A million vertices through every style: the per-vertex transforms and the loops stay in bounds (this runs
// under the sanitizers too) and every position stays finite.
TEST(WarpMesh, MillionVertexMeshThroughEveryStyle) {
    // The vertices alone: a warp never looks at the faces.
    PackedObjDB original;
    const DynArray<Vector3> points = warptest::gridPoints(1000, 1000, 300, 300, 20);
    for (int i = 0; i < points.count(); ++i)
        original.appendVertex(float(points[i].x), float(points[i].y), float(points[i].z), 0, 0, 0, 0, 1);
    ASSERT_EQ(original.vertexCount(), 1000000);
    PackedObjDB mesh(original);
    // Without smoothing: the ease curves cost most of the time under the sanitizers and are tested elsewhere.
    warpEveryStyle(mesh, original, {kWarpSpaceLocal}, 0.0);
    for (int i = 0; i < mesh.vertexCount(); i += 997) {
        const PackedVertex& v = mesh.vertex(i);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
    }
}

TEST(WarpMesh, WarpedGridReadsBackAsObjWithTheSameVertexCount) {
    PackedObjDB source = warptest::gridMesh(17, 13, 200, 150), mesh(source);
    WarpInstance warp = styleWarp(kWarpTwistFromCenter, 0.2);
    DynArray<Matrix4> perVertex;
    const Matrix4 identity;
    ASSERT_EQ(applyWarp(WarpUnit(), warp, mesh, source, perVertex, identity, identity, identity, nullptr), 0);
    shadingtest::ScratchFile file;
    const std::string path = std::string(file.path()) + ".obj";
    {
        std::ofstream out(path);
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const Vector3 p = mesh.position(i);
            out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
        }
        for (int f = 0; f < mesh.polygonCount(); ++f) {
            const PackedPolygon& polygon = mesh.polygons[f];
            out << 'f';
            for (int k = 0; k < polygon.vertexCount; ++k) out << ' ' << mesh.indices[polygon.firstIndex + k] + 1;
            out << '\n';
        }
    }
    // Joined, the reader's vertices are the grid's own: one per packed vertex.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_JoinIdenticalVertices);
    std::remove(path.c_str());
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    EXPECT_EQ(scene->mMeshes[0]->mNumFaces, static_cast<unsigned>(mesh.polygonCount()));
    EXPECT_EQ(scene->mMeshes[0]->mNumVertices, static_cast<unsigned>(mesh.vertexCount()));
}

} // namespace
