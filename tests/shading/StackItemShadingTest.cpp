// Shading a sample with a stack item's material and mapping.
#include <gtest/gtest.h>

#include "scene/MaterialStackItem.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"
#include "shading/ShadeRequest.h"
#include "shading/ShadeSample.h"
#include "shading/StackItemShading.h"

namespace {

// Shades single samples through a stack item and checks both the colour returned and the footprint
// that the call writes into the sample. Materials are created in the scene before itemFor binds
// the item by name. The final argument of shadeStackItem chooses between the sample's own
// coordinates, when true, and the item's mapping, when false.
ShadeRequest absoluteAtFixedTime() {
    ShadeRequest request;
    request.fixedTime = true;
    request.styleOverride = MaterialX::kAbsolute;
    return request;
}

MaterialStackItem itemFor(SceneX& scene, const char* material) {
    MaterialStackItem item;
    // The name has to be set before binding, since binding looks the material up by it.
    item.setMaterialName(material);
    item.bindMaterial(&scene);
    return item;
}

} // namespace

TEST(StackItemShading, AnItemWithoutAMaterialShadesNothing) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    const MaterialStackItem item = itemFor(scene, "Nowhere");
    ShadeSample sample;
    // Starting from opaque white shows that the call clears the colour itself and does not just
    // leave it untouched.
    RGBAColor out{1, 1, 1, 1};
    shadeStackItem(item, out, sample, absoluteAtFixedTime(), true);
    EXPECT_EQ(out.r, 0.0f);
    EXPECT_EQ(out.a, 0.0f);
}

TEST(StackItemShading, TheMaterialShadesTheFootprintTheMappingMakes) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    auto* gold = new MaterialX(&scene, "Gold");
    gold->colorChannel().color = RGBAColor{0.75f, 0.5f, 0.25f, 1.0f};
    MaterialStackItem item = itemFor(scene, "Gold");
    item.mappingStyle = MaterialStackItem::kPlanarZ;
    item.applyWidth = 200.0;

    ShadeSample sample;
    sample.point = Vector3(50, 25, 0);
    RGBAColor out;
    shadeStackItem(item, out, sample, absoluteAtFixedTime(), false);
    EXPECT_FLOAT_EQ(out.r, 0.75f);
    EXPECT_FLOAT_EQ(out.b, 0.25f);
    // PlanarZ at (50, 25, 0) over a 200 x 100 mapping is (0.75, 0.75); the sample now holds that footprint.
    EXPECT_DOUBLE_EQ(sample.uMin, 0.75);
    EXPECT_DOUBLE_EQ(sample.vMax, 0.75);
    EXPECT_FALSE(sample.pointSample);

    // With the sample's own coordinates the footprint is the precomputed point, looked up as a point.
    ShadeSample own;
    own.precomputedU = 0.2, own.precomputedV = 0.4;
    shadeStackItem(item, out, own, absoluteAtFixedTime(), true);
    EXPECT_DOUBLE_EQ(own.uMin, 0.2);
    EXPECT_DOUBLE_EQ(own.vMin, 0.4);
    EXPECT_TRUE(own.pointSample);
}

TEST(StackItemShading, ANoneClipMappingThatMissesTheSampleShadesNothing) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    new MaterialX(&scene, "Gold");
    MaterialStackItem item = itemFor(scene, "Gold");
    item.mappingStyle = MaterialStackItem::kPlanarZ;
    // Style 4 is NoneClip: the picture is not repeated, so a point off the mapping, as x = 250 is
    // here, gets a clear colour.
    item.tilingStyle = 4;
    ShadeSample sample;
    sample.point = Vector3(250, 25, 0);
    RGBAColor out{1, 1, 1, 1};
    shadeStackItem(item, out, sample, absoluteAtFixedTime(), false);
    EXPECT_EQ(out.a, 0.0f);
}
