// The render box of cubes, slabs and planes taken from their corners is exactly the box of their render mesh, at
// every size, smoothness, grid and face switch; other objects and warped ones are left to their mesh.
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

#include <gtest/gtest.h>

namespace {

void expectSameBox(const Bounds3& got, const Bounds3& mesh, const char* what) {
    EXPECT_EQ(got.xmin, mesh.xmin) << what;
    EXPECT_EQ(got.xmax, mesh.xmax) << what;
    EXPECT_EQ(got.ymin, mesh.ymin) << what;
    EXPECT_EQ(got.ymax, mesh.ymax) << what;
    EXPECT_EQ(got.zmin, mesh.zmin) << what;
    EXPECT_EQ(got.zmax, mesh.zmax) << what;
}

TEST(GridRenderBounds, CornersGiveTheRenderMeshesBoxExactly) {
    struct Case {
        const char* what;
        int type;
        double w, h, d;
        double smoothness; // the render's segment count
        int columns, rows;
        int faceOff; // -1: every face on
    } cases[] = {
        {"unit cube", kPrimitiveCube, 1, 1, 1, 16.0, 0, 0, -1},
        {"odd cube, smooth", kPrimitiveCube, 0.1, 1.0 / 3.0, 123.456, 33.0, 0, 0, -1},
        {"odd cube, coarse", kPrimitiveCube, 7e-3, 55.5, 0.3, 1.0, 0, 0, -1},
        {"cube without its front", kPrimitiveCube, 3.3, 2.2, 1.1, 7.0, 0, 0, 0},
        {"cube without its right side", kPrimitiveCube, 3.3, 2.2, 1.1, 9.0, 0, 0, 5},
        {"slab", kPrimitiveSlab, 640.25, 10.1, 0.7, 11.0, 0, 0, -1},
        {"flat slab", kPrimitiveSlab, 12.0, 0.0, 3.0, 5.0, 0, 0, -1},
        {"plane", kPrimitivePlane, 19.9, 0.3, 0, 29.0, 0, 0, -1},
        {"plane on its own grid", kPrimitivePlane, 1.0 / 7.0, 2.0 / 3.0, 0, 1.0, 13, 7, -1},
    };
    for (const Case& c : cases) {
        SceneX scene;
        auto* object = new ObjectP(&scene, "Grid");
        object->setPrimitiveType(c.type);
        object->setPrimVal1(c.w);
        object->setPrimVal2(c.h);
        object->setPrimVal3(c.d);
        object->setSmoothnessRender(c.smoothness);
        if (c.columns > 0) object->setGridOverrides(c.columns, c.rows);
        if (c.faceOff >= 0) object->setFaceOn(c.faceOff, false);
        object->pushSettings();
        Bounds3 corners;
        ASSERT_TRUE(object->gridRenderBounds(corners)) << c.what;
        expectSameBox(corners, object->localBounds(1), c.what);
        // The render mesh is a finer grid than the corners alone, except at the coarsest smoothness.
        PackedObjDB* mesh = object->primitiveMesh(1);
        ASSERT_NE(mesh, nullptr);
        const int cornerCount = c.type == kPrimitivePlane ? 4 : 24;
        if (c.smoothness > 1.0 || c.columns > 1) {
            EXPECT_GT(mesh->positionCount(), cornerCount) << c.what;
        }
    }
}

TEST(GridRenderBounds, OtherPrimitivesAndWarpedGridsNeedTheirMesh) {
    SceneX scene;
    ObjectP* sphere = ObjectP::createSphereObject(&scene, "Ball", 10);
    Bounds3 box;
    EXPECT_FALSE(sphere->gridRenderBounds(box));
    ObjectP* bent = ObjectP::createCubeObject(&scene, "Bent", 4, 4, 4);
    bent->addWarp(WarpInstance());
    bent->pushSettings();
    EXPECT_FALSE(bent->gridRenderBounds(box));
    ObjectP* bare = ObjectP::createCubeObject(&scene, "Bare", 4, 4, 4);
    for (int face = 0; face < 6; ++face) bare->setFaceOn(face, false);
    bare->pushSettings();
    EXPECT_FALSE(bare->gridRenderBounds(box));
}

} // namespace
