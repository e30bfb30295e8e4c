// The whole road from a font to a picture: the title scene of TitleScene.h rendered through both roads.
#include "TitleScene.h"

#include "geometry/PackedObjDB.h"
#include "scene/PortVariant.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleEndToEnd, TheWordBecomesExtrudedCharacters) {
    std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene();
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    ASSERT_EQ(title->scene.objectCount(), 8);
    for (int i = 0; i < title->scene.objectCount(); ++i) {
        Object* object = title->scene.objectAt(i);
        PackedObjDB* mesh = object->evaluateGeometry(kVariantRender, nullptr);
        ASSERT_NE(mesh, nullptr) << object->name();
        EXPECT_GT(mesh->polygonCount(), 0) << object->name();
        const Bounds3 box = object->localBounds(kVariantRender);
        // Capital height of the bold face, about 0.73 em; the depth is a quarter em.
        EXPECT_GT(box.ymax, 50.0) << object->name();
        EXPECT_NEAR(box.zmax - box.zmin, 25.0, 1e-6) << object->name();
    }
}

} // namespace
