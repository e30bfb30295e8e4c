// Tests of ObjectWorld: vertices normals and boxes match the reference table.
#include "SceneTestSupport.h"
#include "geometry/PackedObjDB.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <vector>
#include <memory>

namespace {

// World-space vertices, normals (inverse transpose, not renormalised) and boxes of random meshes under random
// affine matrices, against values computed independently with numpy (tools/world_points.py).
TEST(ObjectWorld, VerticesNormalsAndBoxesMatchTheReferenceTable) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/scene/world_points.txt");
    ASSERT_TRUE(in.good());
    int cases = 0;
    in >> cases;
    for (int c = 0; c < cases; ++c) {
        int count = 0;
        in >> count;
        Matrix4 m;
        // The sixteen numbers come row by row: number 6 lands in m[1][2].
        for (int i = 0; i < 16; ++i) in >> m.m[i / 4][i % 4];
        PackedObjDB mesh;
        mesh.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
        // A row has twelve columns: 0 to 2 the position, 3 to 5 the normal, 6 to 8 the expected
        // world position and 9 to 11 the expected world normal.
        std::vector<std::array<double, 12>> rows(count);
        std::vector<int> corners;
        for (int i = 0; i < count; ++i) {
            for (double& v : rows[i]) in >> v;
            const auto& r = rows[i];
            corners.push_back(
                mesh.appendVertex(float(r[0]), float(r[1]), float(r[2]), 0, 0, float(r[3]), float(r[4]), float(r[5])));
        }
        // One polygon uses every vertex, so none of them is left out of the mesh as unused.
        mesh.addFaceOfVertices(count, corners.data(), 0, 0, -1);
        double box[6];
        for (double& v : box) in >> v;
        // A failed read leaves the stream in a failed state, so a short table stops here before
        // wrong numbers are compared. The stream also stops being good when the last number
        // touches the end of the file, so the table needs a line end after it.
        ASSERT_TRUE(in.good());

        SceneX scene;
        auto* object = new ObjectP(&scene, "Imported", mesh);
        object->transform().setMatrix(m);
        ElementInterpValue* value = object->pushWorldSettings(0).value;
        ASSERT_NE(value, nullptr) << "case " << c;
        // The value holds its arrays as untyped pointers; the element type in this cast must match
        // what the world port stores.
        auto* points = static_cast<DynArray<Float3>*>(value->worldVertices);
        auto* normals = static_cast<DynArray<Float3>*>(value->worldNormals);
        ASSERT_EQ(points->count(), count);
        ASSERT_EQ(normals->count(), count);
        for (int i = 0; i < count; ++i) {
            const auto& r = rows[i];
            const Float3& p = (*points)[i];
            const Float3& n = (*normals)[i];
            EXPECT_NEAR(p.x, r[6], 1e-3) << c << "/" << i;
            EXPECT_NEAR(p.y, r[7], 1e-3);
            EXPECT_NEAR(p.z, r[8], 1e-3);
            EXPECT_NEAR(n.x, r[9], 1e-4);
            EXPECT_NEAR(n.y, r[10], 1e-4);
            EXPECT_NEAR(n.z, r[11], 1e-4);
        }
        Bounds3 world = object->worldLocalBounds(0);
        // The table lists the box as minimum and maximum for each axis in turn: x, then y, then z.
        EXPECT_NEAR(world.xmin, box[0], 1e-6);
        EXPECT_NEAR(world.xmax, box[1], 1e-6);
        EXPECT_NEAR(world.ymin, box[2], 1e-6);
        EXPECT_NEAR(world.ymax, box[3], 1e-6);
        EXPECT_NEAR(world.zmin, box[4], 1e-6);
        EXPECT_NEAR(world.zmax, box[5], 1e-6);
    }
}

TEST(ObjectWorld, AWorldScaleHalvesNormalsWithoutRenormalising) {
    SceneX scene;
    auto* cube = ObjectP::createCubeObject(&scene, "Cube", 2, 2, 2);
    // Normals transform by the inverse transpose, so doubling x halves their x part: 1 becomes
    // 0.5. Renormalising would bring it back to 1 and hide the scale.
    cube->transform().setScale(Vector3(2, 1, 1));
    ElementInterpValue* value = cube->pushWorldSettings(0).value;
    ASSERT_NE(value, nullptr);
    auto* normals = static_cast<DynArray<Float3>*>(value->worldNormals);
    PackedObjDB* mesh = cube->evaluateGeometry(0, nullptr);
    bool sawX = false;
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        if (mesh->vertex(i).nx == 1.0f) {
            EXPECT_FLOAT_EQ((*normals)[i].x, 0.5f);
            // Without this flag the test would pass on a mesh that has no vertex facing along x,
            // having checked nothing.
            sawX = true;
        }
    }
    EXPECT_TRUE(sawX);
}

} // namespace
