// A material swatch of a flat material.
#include <gtest/gtest.h>

#include <memory>

#include "render/image/ImageBuffer.h"
#include "render/gl/MaterialSwatch.h"
#include "scene/MaterialStackItem.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"

// Renders the swatch of one plain red material and checks size, colour and transparency, then two
// requests that give null. Each item gets its material name before it is bound to the scene that
// holds the materials.
TEST(MaterialSwatch, AFlatMaterialFillsItsSwatch) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    auto* red = new MaterialX(&scene, "Red");
    red->colorChannel().color = RGBAColor{1.0f, 0.0f, 0.0f, 1.0f};
    MaterialStackItem item;
    item.setMaterialName("Red");
    item.bindMaterial(&scene);

    const std::unique_ptr<ImageBuffer> swatch = renderSwatch(item, 16, 8, 0, 0.0);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->width(), 16);
    EXPECT_EQ(swatch->height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            RGBAColor c;
            swatch->getPixel(x, y, c);
            // The tolerance of 0.005 lets a channel be off by one 8-bit step, 1/255 or about
            // 0.0039, but not by two.
            EXPECT_NEAR(c.r, 1.0f, 0.005f);
            EXPECT_NEAR(c.g, 0.0f, 0.005f);
            EXPECT_NEAR(c.a, 1.0f, 0.005f);
        }
    EXPECT_FALSE(swatch->hasTransparency());

    // Without a material, or without room, there is no swatch.
    MaterialStackItem none;
    none.setMaterialName("Missing");
    none.bindMaterial(&scene);
    EXPECT_EQ(renderSwatch(none, 4, 4, 4, 0.0), nullptr);
    // This item rendered above, so only the zero width can cause the null.
    EXPECT_EQ(renderSwatch(item, 0, 4, 0, 0.0), nullptr);
}
