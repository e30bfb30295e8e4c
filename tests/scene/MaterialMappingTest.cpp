// Tests of MaterialMapping: a mesh without polygons is left alone; seams of wrapping mappings are repaired.
#include "SceneTestSupport.h"
#include "foundation/Angles.h"
#include "foundation/FastAngles.h"
#include "geometry/PackedObjDB.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MaterialStack stackOf(SceneX& scene, const char* material, int style) {
    MaterialStack stack;
    stack.setMaterialAt(0, NameRef(&scene.nameTable(), material, nullptr));
    stack.item(0)->mappingStyle = style;
    return stack;
}

PackedObjDB triangle(float u0, float u1, float u2, int material = 0) {
    PackedObjDB mesh;
    mesh.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    mesh.appendVertex(0, 0, 0, u0, 0.5f, 0, 0, 1);
    mesh.appendVertex(1, 0, 0, u1, 0.5f, 0, 0, 1);
    mesh.appendVertex(0, 1, 0, u2, 0.5f, 0, 0, 1);
    const int corners[3] = {0, 1, 2};
    mesh.addFaceOfVertices(3, corners, material, material, -1);
    return mesh;
}

class Mapping : public ::testing::Test {
protected:
    void SetUp() override {
        new MaterialX(&scene, "defaultMtl");
        new MaterialX(&scene, "Gold");
    }
    SceneX scene;
};

TEST_F(Mapping, AMeshWithoutPolygonsIsLeftAlone) {
    auto* object = new ObjectP(&scene, "O", PackedObjDB());
    PackedObjDB mesh;
    mesh.appendVertex(1, 2, 3, 0.25f, 0.75f, 0, 0, 1);
    object->applyMaterialMapping(mesh);
    EXPECT_EQ(mesh.vertex(0).u, 0.25f);
    EXPECT_EQ(mesh.coordinateSets.count(), 0);
}

// The angle about the y axis, in 0..2 pi, at which the wrapping mappings' quick arctangent gives u: found by
// halving, since the quick angle rises with the exact one.
double angleOfQuickU(double u) {
    auto quickU = [](double angle) {
        double a = fastAtan2(std::sin(angle), std::cos(angle));
        if (a < 0) a += kTwoPi;
        return a * 0.1591549;
    };
    double low = 0.0, high = 2 * kExactPi;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2;
        (quickU(middle) < u ? low : high) = middle;
    }
    return (low + high) / 2;
}

// A triangle around the y axis whose corners a wrapping mapping gives the u values wanted: at radius 1 in
// the plane y = 0, the corner at angle a lies at x = -sin(a), z = -cos(a).
PackedObjDB triangleAtU(const float (&u)[3]) {
    PackedObjDB mesh;
    mesh.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    for (float value : u) {
        const double angle = angleOfQuickU(value);
        mesh.appendVertex(float(-std::sin(angle)), 0, float(-std::cos(angle)), 0, 0, 0, 0, 1);
    }
    const int corners[3] = {0, 1, 2};
    mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    return mesh;
}

TEST_F(Mapping, SeamsOfWrappingMappingsAreRepaired) {
    // A polygon with u values near both ends of the texture continues past 1 instead of wrapping back; one that
    // does not reach both ends keeps its values. Both for the cylindrical and the spherical mapping.
    auto* object = new ObjectP(&scene, "O", PackedObjDB());
    struct Case {
        float in[3], out[3];
    } cases[] = {
        {{0.1f, 0.9f, 0.95f}, {1.1f, 0.9f, 0.95f}},
        {{0.2f, 0.5f, 0.84f}, {0.2f, 0.5f, 0.84f}},
        {{0.05f, 0.1f, 0.88f}, {1.05f, 1.1f, 0.88f}},
    };
    for (const int style : {MaterialStackItem::kCylindricalY, MaterialStackItem::kSpherical}) {
        MaterialStack stack = stackOf(scene, "Gold", style);
        object->setMaterialStack(0, &stack, true);
        for (const Case& c : cases) {
            PackedObjDB mesh = triangleAtU(c.in);
            object->applyMaterialMapping(mesh);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(mesh.vertex(i).u, c.out[i], 1e-5) << style << " corner " << i;
            // The spherical mapping puts the equator at v = 0.5.
            if (style == MaterialStackItem::kSpherical) {
                EXPECT_NEAR(mesh.vertex(0).v, 0.5f, 1e-5);
            }
        }
    }
    // A mapping that does not wrap leaves the same values alone.
    MaterialStack uv = stackOf(scene, "Gold", MaterialStackItem::kUV);
    object->setMaterialStack(0, &uv, true);
    PackedObjDB mesh = triangle(0.1f, 0.9f, 0.95f);
    object->applyMaterialMapping(mesh);
    EXPECT_FLOAT_EQ(mesh.vertex(0).u, 0.1f);
}

TEST_F(Mapping, CoordinateSetsHoldTheCoordinatesFromBeforeTheMapping) {
    auto* object = new ObjectP(&scene, "O", PackedObjDB());
    MaterialStack planar = stackOf(scene, "Gold", MaterialStackItem::kPlanarZ);
    object->setMaterialStack(0, &planar, true);
    PackedObjDB mesh = triangle(0.3f, 0.6f, 0.9f);
    object->applyMaterialMapping(mesh);
    ASSERT_EQ(mesh.coordinateSets.count(), 1);
    EXPECT_EQ(mesh.coordinateSets[0][1].u, 0.6f);
    // Sized to the mesh: 1 x 1 extents, so x = 1 maps to u = 1.5.
    EXPECT_FLOAT_EQ(mesh.vertex(1).u, 1.5f);
    EXPECT_EQ(object->materialStacks(true)[0].item(0)->applyWidth, 1.0);
    EXPECT_EQ(object->materialStacksB(true)[0].firstMaterial(), scene.findMaterial("Gold"));
}

TEST_F(Mapping, PolygonsOfPartsWithoutAStackKeepTheirCoordinates) {
    auto* object = new ObjectP(&scene, "O", PackedObjDB());
    MaterialStack planar = stackOf(scene, "Gold", MaterialStackItem::kPlanarZ);
    object->setMaterialStack(0, &planar, true);
    PackedObjDB mesh = triangle(0.3f, 0.6f, 0.9f, 6);
    object->applyMaterialMapping(mesh);
    EXPECT_EQ(mesh.vertex(1).u, 0.6f);
}

TEST_F(Mapping, InheritedMaterialsComeFromTheParentObjectInItsSpace) {
    auto* parent = ObjectP::createCubeObject(&scene, "Parent", 2, 2, 2);
    parent->transform().setTranslate(Vector3(10, 0, 0));
    MaterialStack planar = stackOf(scene, "Gold", MaterialStackItem::kPlanarZ);
    parent->setMaterialStack(0, &planar, true);
    auto* child = new ObjectP(&scene, "Child"); // one stack, holding "defaultMtl"
    child->setParentByName("Parent");
    child->transform().setTranslate(Vector3(1, 0, 0)); // one unit right of the parent's origin
    PackedObjDB mesh = triangle(0.3f, 0.6f, 0.9f);

    child->applyMaterialMapping(mesh);
    EXPECT_EQ(mesh.vertex(0).u, 0.3f); // without the switch the child keeps its default material
    child->setInheritsMaterials(true);
    mesh = triangle(0.3f, 0.6f, 0.9f);
    child->applyMaterialMapping(mesh);
    EXPECT_EQ(child->materialStacksB(true)[0].firstMaterial(), scene.findMaterial("Gold"));
    EXPECT_EQ(child->materialStacksB(true)[0].ownerObject, static_cast<Object*>(parent));
    // The child's vertex at its own origin lies at x = 1 in the parent's space.
    double width = parent->materialStacks(true)[0].item(0)->applyWidth;
    EXPECT_NEAR(mesh.vertex(0).u, 1.0 / width + 0.5, 1e-6);
}

TEST_F(Mapping, APoleVertexTakesItsNeighboursU) {
    auto* object = new ObjectP(&scene, "O", PackedObjDB());
    MaterialStack spherical = stackOf(scene, "Gold", MaterialStackItem::kSpherical);
    object->setMaterialStack(0, &spherical, true);
    PackedObjDB mesh;
    mesh.flags = 3;
    mesh.appendVertex(0, 1, 0, 0, 0, 0, 1, 0); // the top pole maps to u = 0
    mesh.appendVertex(1, 0.5f, 0, 0, 0, 0, 1, 0);
    mesh.appendVertex(0, 0.5f, 1, 0, 0, 0, 1, 0);
    const int corners[3] = {0, 1, 2};
    mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    object->applyMaterialMapping(mesh);
    EXPECT_NE(mesh.vertex(0).u, 0.0f);
    EXPECT_EQ(mesh.vertex(0).u, mesh.vertex(1).u);
}

} // namespace
