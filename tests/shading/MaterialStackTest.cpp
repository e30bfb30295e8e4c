// Material stacks and their items: mapping styles, placement, clipping, names and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShadingTestSupport.h"
#include "scene/MappingContext.h"
#include "scene/MaterialStack.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"

namespace {

using Footprint = MaterialStackItem::Footprint;
constexpr double kInf = std::numeric_limits<double>::infinity();

MappingContext contextFor(const MaterialStackItem& item, Vector3 point, Vector3 normal = Vector3(0, 0, 1)) {
    MappingContext c;
    c.point = point;
    c.normal = normal;
    c.applyWidth = item.applyWidth;
    c.applyHeight = item.applyHeight;
    // A zero size takes 1 as its inverse to avoid a division by zero; a width of 200 gives 0.005.
    c.inverseWidth = item.applyWidth == 0.0 ? 1.0 : 1.0 / item.applyWidth;
    c.inverseHeight = item.applyHeight == 0.0 ? 1.0 : 1.0 / item.applyHeight;
    c.applyCenter = item.applyCenter;
    c.applySpread = item.applySpread;
    return c;
}

// The planar styles divide the offset from the centre by the apply size and add one half. For
// PlanarZ that is 50 / 200 + 0.5 = 0.75 and 25 / 100 + 0.5 = 0.75; a centre of (10, 10, 0) moves
// the point (60, 35, 0) to the same place. The N styles negate u, which stays at -0.75 without
// being wrapped to 0.25. Cubic picks its plane from the normal, so facing -z it answers like
// PlanarNZ.
TEST(MaterialStackItem, MappingStylesGiveTheirCoordinates) {
    struct Case {
        const char* what;
        int style;
        Vector3 point, normal, center;
        int tiling;
        double tilingX;
        double u, v;
    };
    const Vector3 up(0, 0, 1);
    // Projection reads its centre as factors: u = 0.5 + 10 * 0.01 = 0.6 and v = 0.5 + 20 * 0.01 *
    // 2 = 0.9. With a centre z of 1 these offsets are divided by -5, giving 0.48 and 0.42. In the
    // mirrored row u is 0.75 * 2 = 1.5, half way into an odd tile, and folds to 0.5. The clamped u
    // was 150 / 200 + 0.5 = 1.25.
    const Case cases[] = {
        {"PlanarZ", 5, {50, 25, 0}, up, {}, 2, 1, 0.75, 0.75},
        {"PlanarNZ stays unwrapped under Repeat", 8, {50, 25, 0}, up, {}, 2, 1, -0.75, 0.75},
        {"PlanarX", 3, {0, 25, 50}, up, {}, 2, 1, 0.25, 0.75},
        {"PlanarY", 4, {50, 0, 25}, up, {}, 2, 1, 0.75, 0.25},
        {"PlanarZ about a centre", 5, {60, 35, 0}, up, {10, 10, 0}, 2, 1, 0.75, 0.75},
        {"Spherical straight above", 2, {0, 10, 0}, up, {}, 2, 1, 0.0, 1.0},
        {"Spherical straight below", 2, {0, -10, 0}, up, {}, 2, 1, 0.0, 0.0},
        {"Spherical at the equator", 2, {-10, 0, 0}, up, {}, 2, 1, 0.25, 0.5},
        {"CylindricalY", 10, {0, 25, -10}, up, {}, 2, 1, 0.0, 0.75},
        // Off the axes the quick arctangent places textures where stored projects have them, up to 0.008 of a
        // turn from the exact angle (u 0.91399, 0.89261, 0.91399, 0.41738 and 0.10242 here).
        {"Spherical off the axes", 2, {3, 4, -5}, up, {}, 2, 1, 0.9062497680, 0.6913881833},
        {"CylindricalX off the axes", 9, {30, 4, -5}, up, {}, 2, 1, 0.8888886613, 0.8},
        {"CylindricalY off the axes", 10, {3, 25, -5}, up, {}, 2, 1, 0.9062497680, 0.75},
        {"CylindricalY behind the axis", 10, {-4, 25, 7}, up, {}, 2, 1, 0.4090908054, 0.75},
        {"CylindricalZ off the axes", 11, {-3, -4, 25}, up, {}, 2, 1, 0.1071428297, 0.75},
        {"Cubic facing -z", 12, {50, 25, 0}, {0, 0, -1}, {}, 2, 1, -0.75, 0.75},
        {"Cubic facing -y", 12, {50, 0, 25}, {0, -1, 0}, {}, 2, 1, 0.75, -0.25},
        {"Projection", 13, {10, 20, 5}, up, {0.01, 2, 0}, 2, 1, 0.6, 0.9},
        {"Projection through the eye", 13, {10, 20, 5}, up, {0.01, 2, 1}, 2, 1, 0.48, 0.42},
        {"Mirror folds odd tiles back", 5, {50, 25, 0}, up, {}, 3, 2, 0.5, 0.75},
        {"None clamps", 5, {150, 25, 0}, up, {}, 1, 1, 1.0, 0.75},
        {"unknown tiling wraps", 5, {-150, 125, 0}, up, {}, 7, 1, 0.75, 0.75},
        {"an infinite point wraps to 0", 5, {kInf, 25, 0}, up, {}, 7, 1, 0.0, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialStackItem item;
        item.mappingStyle = c.style;
        item.applyWidth = 200;
        item.applyHeight = 100;
        item.applyCenter = c.center;
        item.tilingStyle = c.tiling;
        item.tilingX = c.tilingX;
        Footprint f;
        item.computeTexCoords(contextFor(item, c.point, c.normal), true, f);
        EXPECT_NEAR(f.uMin, c.u, 1e-6);
        EXPECT_NEAR(f.vMin, c.v, 1e-6);
        // The context describes a single point, so the footprint has no extent and both corners
        // must agree exactly, not just within the tolerance.
        EXPECT_EQ(f.uMin, f.uMax);
        EXPECT_EQ(f.vMin, f.vMax);
    }
}

TEST(MaterialStackItem, OwnCoordinatesArePlacedAndOrdered) {
    MaterialStackItem item;
    MappingContext c;
    c.texCoord = Vector3(0.25, 0.6, 0);
    c.texCoordCopy = Vector3(0.5, 0.4, 0);
    Footprint f;
    item.computeTexCoords(c, true, f);
    EXPECT_EQ(f.uMin, 0.25);
    EXPECT_EQ(f.uMax, 0.5);
    // The two coordinates of the context are opposite corners. Their v runs from 0.6 down to 0.4,
    // so the minimum is taken from the second corner.
    EXPECT_EQ(f.vMin, 0.4); // corners re-ordered
    EXPECT_EQ(f.vMax, 0.6);

    // The second vector is the translation and the last one the scale. Moving the picture by 50
    // percent lowers the coordinate: 0.25 - 0.5 = -0.25.
    const Vector3 shifted[4] = {Vector3(), Vector3(50, 0, 0), Vector3(), Vector3(1, 1, 1)};
    item.setTransform(shifted);
    EXPECT_TRUE(item.hasTransform);
    item.computeTexCoords(c, true, f);
    EXPECT_NEAR(f.uMin, -0.25, 1e-9); // translation in percent of the square

    const Vector3 flat[4] = {Vector3(), Vector3(), Vector3(), Vector3(0, 1, 1)};
    // The zero is replaced before the test for an identity, so this transform also clears the flag
    // the previous one set.
    item.setTransform(flat);
    EXPECT_FALSE(item.hasTransform); // a zero scale counts as 1
}

TEST(MaterialStackItem, NoneClipDropsFootprintsOutsideTheSquare) {
    MaterialStackItem item;
    item.tilingStyle = 4;
    // A footprint lists uMin, vMin, uMax, vMax. Here u runs from 1.2 to 1.4, wholly past the
    // square, and the item is skipped; the next one starts at -0.2 but reaches 0.4, so it is kept
    // and cut at 0.
    Footprint outside{1.2, 0.2, 1.4, 0.3, 0, 0};
    EXPECT_FALSE(item.tileForShading(outside));
    Footprint straddling{-0.2, 0.2, 0.4, 0.3, 0, 0};
    EXPECT_TRUE(item.tileForShading(straddling));
    EXPECT_EQ(straddling.uMin, 0.0);
}

TEST(MaterialStackItem, StyleNamesReadAndWrite) {
    MaterialStackItem item;
    ASSERT_EQ(readBlock(item, "begin MaterialStackItem\nmappingStyle \"CylindricalXLocal\"\nend MaterialStackItem\n"),
              0);
    EXPECT_EQ(item.mappingStyle, 1);
    ASSERT_EQ(readBlock(item, "begin MaterialStackItem\nmappingStyle \"PlanarNYLocal\"\nend MaterialStackItem\n"), 0);
    EXPECT_EQ(item.mappingStyle, 7);
    // Not every style number survives a round trip: 13 is written in a form that reads back as 1.
    item.mappingStyle = 13;
    MaterialStackItem back;
    ASSERT_EQ(readBlock(back, blockText(item)), 0);
    EXPECT_EQ(back.mappingStyle, 1);
}

// A scene with its "defaultMtl" and a material "Gold" of the given colour.
MaterialX* goldIn(SceneX& scene, float red) {
    new MaterialX(&scene, "defaultMtl");
    auto* gold = new MaterialX(&scene, "Gold");
    gold->colorChannel().color = RGBAColor{red, 0.5f, 0.0f, 1.0f};
    return gold;
}

// Mode 0 puts the source's settings into the target's material of the same name. Modes 1, 3 and 4
// use that material as it is, mode 2 makes a new one in the target scene, and mode 5 keeps
// pointing at the source's material. The reds 1.0 and 0.25 tell the two originals apart.
TEST(MaterialStack, CopyIntoSceneFollowsTheCopyMode) {
    struct Case {
        int mode;
        bool refersToSource, refersToTargetGold, targetGoldTakesSettings;
    };
    const Case cases[] = {
        {0, false, true, true},  {1, false, true, false}, {2, false, false, false},
        {3, false, true, false}, {4, false, true, false}, {5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SceneX source, target;
        MaterialX* sourceGold = goldIn(source, 1.0f);
        MaterialX* targetGold = goldIn(target, 0.25f);
        MaterialStack stack;
        stack.setMaterialAt(0, sourceGold->nameRef());
        // No scene has a material of this name, so binding leaves the second item unresolved.
        stack.appendItem()->setMaterialName("Lost");
        stack.bindMaterials(&source);

        MaterialStack copy;
        copy.copyIntoScene(&target, stack, c.mode);
        ASSERT_EQ(copy.count(), 2);
        auto* material = static_cast<MaterialX*>(copy.item(0)->material());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material == sourceGold, c.refersToSource);
        EXPECT_EQ(material == targetGold, c.refersToTargetGold);
        if (!c.refersToSource) {
            EXPECT_EQ(material->scene(), &target);
        }
        EXPECT_FLOAT_EQ(targetGold->colorChannel().color.r, c.targetGoldTakesSettings ? 1.0f : 0.25f);
        // Red is 0.25 only where the target's own Gold was kept. The new material of mode 2 and
        // the source's in mode 5 both show 1.0.
        EXPECT_FLOAT_EQ(material->colorChannel().color.r,
                        c.refersToTargetGold && !c.targetGoldTakesSettings ? 0.25f : 1.0f);
        EXPECT_STREQ(copy.item(1)->materialReference().name(), "Lost"); // an unresolved name is kept
    }
}

TEST(MaterialStack, QueriesAboutItsMaterials) {
    SceneX scene;
    MaterialX* gold = goldIn(scene, 1.0f);
    MaterialStack stack;
    // Setting slot 3 of an empty stack grows it to four items; the three before it have no
    // material.
    stack.setMaterialAt(3, gold->nameRef());
    EXPECT_EQ(stack.count(), 4);
    EXPECT_EQ(stack.item(0)->material(), nullptr);
    EXPECT_EQ(stack.mappingNeeds(), 1); // only the item whose material exists

    MaterialStack plain;
    plain.setMaterialAt(0, static_cast<MaterialX*>(scene.findMaterial("defaultMtl"))->nameRef());
    EXPECT_FALSE(plain.isCustomized());
    EXPECT_TRUE(plain.isDefaultOnly());
    EXPECT_FALSE(plain.mayBeTransparent(false));
    gold->setTransparency(0.5);
    plain.setMaterialAt(1, gold->nameRef());
    EXPECT_TRUE(plain.isCustomized());
    EXPECT_TRUE(plain.mayBeTransparent(false));
    // Gold stays in the stack at transparency 0.5, but a disabled item is passed over by the
    // query.
    plain.item(1)->enabled = false;
    EXPECT_FALSE(plain.mayBeTransparent(false));

    auto* gold2 = new MaterialX(&scene, "Gold.2");
    MaterialStack a, b;
    a.setMaterialAt(0, gold->nameRef());
    b.setMaterialAt(0, gold2->nameRef());
    // The number after the dot does not count as part of the name here, while equals still tells
    // the two materials apart.
    EXPECT_TRUE(a.sameMaterialNames(b));
    EXPECT_FALSE(a.equals(b));
}

} // namespace
