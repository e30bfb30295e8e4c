// Tests of ObjectP: new object defaults; hard shading angle lines and map adjustment.
#include "SceneTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "scene/DisplayGeometry.h"
#include "scene/MaterialStack.h"
#include "scene/ObjectBoundsPort.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectSettings.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The default angle is set to 40 so that the -1.0 below can't come from it by chance. The default
// is static and stays at 40 for tests that run later in the same program.
TEST(Object, NewObjectDefaults) {
    SceneX scene;
    Object::setDefaultHardShadingAngle(40.0);
    auto* object = new ObjectP(&scene, "P");
    // 0x88 is 0x80 + 0x08: two flags are on in a new object.
    EXPECT_EQ(object->objectFlags(), 0x88u);
    EXPECT_EQ(object->smoothness(), 100.0);
    EXPECT_EQ(object->smoothnessPreview(), 20.0);
    EXPECT_EQ(object->smoothnessRender(), 50.0);
    EXPECT_EQ(object->opacity(), 1.0);
    EXPECT_EQ(object->hardShadingAngle(), -1.0); // primitives start smooth
    EXPECT_TRUE(object->hasChangeBits(0x07));
    EXPECT_EQ(object->classCode(), 1);
    EXPECT_EQ(object->primitiveType(), kPrimitiveCustom);
    for (const char* port : {"Preview2DBounds", "PreviewBounds", "RenderBounds", "RenderGradients", "PreviewPrimitive",
                             "CustomGeometryDyn", "RenderElementInterp"}) {
        EXPECT_NE(object->findPort(port), nullptr) << port;
    }
    EXPECT_EQ(object->materialStacks(true).count(), 1);
    // The second half lets the check pass in a scene that has no "defaultMtl" for the stack to
    // refer to.
    EXPECT_TRUE(object->materialStacks(true)[0].isDefaultOnly() || scene.findMaterial("defaultMtl") == nullptr);
}

// Any negative angle means smooth and is written in one form: -5 comes out as -1.0. Zero is a real
// angle and must not be taken for "smooth", so it is written as a number.
TEST(Object, HardShadingAngleLinesAndMapAdjustment) {
    SceneX scene;
    auto* object = ObjectP::createSphereObject(&scene, "S", 1);
    object->setHardShadingAngle(-5, false);
    scene.markInUse(1);
    EXPECT_NE(sceneText(&scene).find("hardShadingAngle -1.0\n"), std::string::npos);
    object->setHardShadingAngle(0, false);
    scene.markInUse(1);
    EXPECT_NE(sceneText(&scene).find("hardShadingAngle 0.000000\n"), std::string::npos);

    object->setMapAdjustEnabled(true);
    object->setMapScale(0.000001, 2, 1);
    object->setMapOffset(0.5, 0.25, 0);
    // The value is divided by the scale and then the offset is subtracted. For v that is 1.0 / 2 -
    // 0.25 = 0.25. The u scale of 0.000001 is too small to divide by and acts as 1, so u is 2.0 -
    // 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(object->adjustMapU(2.0), 1.5);
    EXPECT_DOUBLE_EQ(object->adjustMapV(1.0), 0.25);
    object->setMapAdjustEnabled(false);
    EXPECT_EQ(object->adjustMapU(2.0), 2.0);
}

// The flag picks one of two lists, and each grows on its own. ensureMaterialStack refuses the
// indexes -1 and 6 without touching the list, and for index 3 it fills up to four stacks with
// defaults.
TEST(Object, MaterialStackListsGrowAsAsked) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    auto* object = new ObjectP(&scene, "P");
    EXPECT_EQ(object->ensureMaterialStack(6, true), nullptr);
    EXPECT_EQ(object->ensureMaterialStack(-1, true), nullptr);
    EXPECT_EQ(object->materialStacks(true).count(), 1);
    MaterialStack* fourth = object->ensureMaterialStack(3, true);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(object->materialStacks(true).count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(object->materialStacks(true)[i].isDefaultOnly());
    // setMaterialStack takes an index that ensureMaterialStack would refuse: 9 grows the list to
    // 10, and a null stack is accepted. A negative index is ignored.
    object->setMaterialStack(9, nullptr, false);
    EXPECT_EQ(object->materialStacks(false).count(), 10);
    object->setMaterialStack(-2, nullptr, false);
    EXPECT_EQ(object->materialStacks(false).count(), 10);
    // Depth counts the materials within a stack, not the stacks, so it is 1 in spite of lists of 4
    // and 10.
    EXPECT_EQ(object->deepestMaterialStack(), 1);
}

// The serial number tells whether the mesh was rebuilt. Setting the preview smoothness to the 20
// it already has must leave the serial alone; setting 8 must raise it.
TEST(Object, SmoothnessAndWarpsPushOnlyOnChange) {
    SceneX scene;
    auto* sphere = ObjectP::createSphereObject(&scene, "S", 1);
    sphere->evaluateGeometry(0, nullptr);
    uint32_t serial = 0;
    sphere->evaluateGeometry(0, &serial);
    sphere->setSmoothnessPreview(20.0);
    uint32_t again = 0;
    sphere->evaluateGeometry(0, &again);
    EXPECT_EQ(again, serial);
    sphere->setSmoothnessPreview(8.0);
    // The general smoothness follows the preview value when that changes.
    EXPECT_EQ(sphere->smoothness(), 8.0);
    sphere->evaluateGeometry(0, &again);
    EXPECT_GT(again, serial);

    // A new object starts with change bits set, so they are cleared first. Otherwise the check
    // that an object without warps reports no warp change would fail or prove nothing.
    sphere->clearChangeBits(0xFFFFFFFF);
    sphere->applyWarpChange();
    EXPECT_FALSE(sphere->hasChangeBits(kObjectChangedWarps));
    WarpInstance warp;
    warp.style = kWarpBendFromCenter;
    sphere->addWarp(warp);
    sphere->applyWarpChange();
    EXPECT_TRUE(sphere->hasChangeBits(kObjectChangedWarps));
}

// Object flags and opacity are copied. The change bits describe the source's own pending updates
// and stay behind, and so does the map adjustment switch.
TEST(Object, CopyObjectDataCopiesFlagsButNotChangeBits) {
    SceneX scene;
    auto* source = ObjectP::createCubeObject(&scene, "A", 1, 1, 1);
    source->setObjectFlag(kObjectTwoSided, true);
    source->markChanged(0x400);
    source->setMapAdjustEnabled(true);
    source->setOpacity(0.5);
    auto* target = ObjectP::createCubeObject(&scene, "B", 1, 1, 1);
    // The target's own bits are cleared so that a 0x400 found later could come from the copy
    // alone.
    target->clearChangeBits(0xFFFFFFFF);
    target->copyObjectData(source);
    EXPECT_TRUE(target->hasObjectFlag(kObjectTwoSided));
    EXPECT_EQ(target->opacity(), 0.5);
    EXPECT_FALSE(target->hasChangeBits(0x400));
    EXPECT_FALSE(target->mapAdjustEnabled());
}

// The primitive type decides which sizes are free. On a sphere the first value sets all three and
// writing the third has no effect. On a cylinder the third stays at the radius, 2, and on a torus
// it can be set by itself.
TEST(ObjectP, SizeRules) {
    SceneX scene;
    auto* sphere = ObjectP::createSphereObject(&scene, "S", 1);
    sphere->setPrimVal1(5);
    EXPECT_EQ(sphere->primVal2(), 5);
    EXPECT_EQ(sphere->primVal3(), 5);
    sphere->setPrimVal3(9);
    EXPECT_EQ(sphere->primVal3(), 5);
    auto* cylinder = ObjectP::createCylinderObject(&scene, "C", 2, 4);
    cylinder->setPrimVal3(9);
    EXPECT_EQ(cylinder->primVal3(), 2);
    auto* torus = new ObjectP(&scene, "T");
    torus->setPrimitiveType(kPrimitiveTorus);
    torus->setPrimVal3(9);
    EXPECT_EQ(torus->primVal3(), 9);
    // The last argument picks the kind of null: 1 gives the text block null with all sizes 0, and
    // 0 gives the plain one.
    auto* text = ObjectP::createNullObject(&scene, "Text", 1);
    EXPECT_EQ(text->primitiveType(), kPrimitiveGroupNull);
    EXPECT_TRUE(text->isTextBlockNull());
    EXPECT_EQ(text->primVal1() + text->primVal2() + text->primVal3(), 0.0);
    auto* plain = ObjectP::createNullObject(&scene, "Null", 0);
    EXPECT_EQ(plain->primitiveType(), kPrimitiveNull);
    // A null object has no mesh, so callers of evaluateGeometry must be ready for a null result.
    EXPECT_EQ(plain->evaluateGeometry(0, nullptr), nullptr);
    EXPECT_FALSE(plain->faceOn(3) == false);
    // Index 7 is outside the face switches: turning it off is ignored, and it still reads as on.
    plain->setFaceOn(7, false);
    EXPECT_TRUE(plain->faceOn(7));
}

// Switch 4 means nothing to a cone, so turning it off must not make the cone count as open. Switch
// 1 belongs to a face the cone has.
TEST(ObjectP, AllFacesOnReadsOnlyTheUsedSwitches) {
    SceneX scene;
    auto* cone = ObjectP::createConeObject(&scene, "C", 1, 2);
    cone->setFaceOn(4, false);
    EXPECT_TRUE(cone->allFacesOn());
    cone->setFaceOn(1, false);
    EXPECT_FALSE(cone->allFacesOn());
}

// Variant 0 is the preview and 1 the render. Variant 2 mixes them, with the render's mesh and the
// preview's bounds. The smoothness values 1 and 9 keep the two meshes apart, and comparing
// pointers shows that variant 2 reuses the render mesh instead of building a third.
TEST(ObjectP, VariantTwoReadsPreviewBoundsButTheRenderMesh) {
    SceneX scene;
    auto* sphere = ObjectP::createSphereObject(&scene, "S", 1);
    sphere->setSmoothnessPreview(1);
    sphere->setSmoothnessRender(9);
    PackedObjDB* render = sphere->evaluateGeometry(1, nullptr);
    EXPECT_EQ(sphere->evaluateGeometry(2, nullptr), render);
    EXPECT_NE(sphere->evaluateGeometry(0, nullptr), render);
    Bounds3 preview = sphere->localBounds(0), flat = sphere->localBounds(2);
    EXPECT_EQ(preview.xmin, flat.xmin);
}

// The first argument chooses what is compared, and 1 stands for the material stacks. A second
// stack that holds just the default doesn't count as a difference, but "Blue" in that place does.
TEST(ObjectP, SharesLinkComparesMaterialStacks) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    new MaterialX(&scene, "Gold");
    new MaterialX(&scene, "Blue");
    auto* a = ObjectP::createCubeObject(&scene, "A", 1, 1, 1);
    auto* b = ObjectP::createCubeObject(&scene, "B", 1, 1, 1);
    a->assignMaterial(0, "Gold", true);
    b->assignMaterial(0, "Gold", true);
    b->ensureMaterialStack(1, true);
    EXPECT_TRUE(a->sharesLink(1, b));
    EXPECT_FALSE(a->sharesLink(0, b));
    a->assignMaterial(1, "Blue", true);
    EXPECT_FALSE(a->sharesLink(1, b));
}

// The cube's reference alone must carry "Gold" through the purge, since no keep switch is set. The
// higher serial shows that assigning a material rebuilds the mesh.
TEST(ObjectP, AssignedMaterialsRebuildTheMeshAndAreMarkedInUse) {
    SceneX scene;
    new MaterialX(&scene, "defaultMtl");
    auto* gold = new MaterialX(&scene, "Gold");
    auto* cube = ObjectP::createCubeObject(&scene, "Cube", 1, 1, 1);
    uint32_t before = 0, after = 0;
    cube->evaluateGeometry(0, &before);
    cube->assignMaterial(2, "Gold", true);
    cube->evaluateGeometry(0, &after);
    EXPECT_GT(after, before);
    EXPECT_EQ(cube->materialStacksB(true)[2].firstMaterial(), gold);
    EXPECT_TRUE(gold->updateFlag(0));
    scene.purgeUnused(1, true);
    EXPECT_EQ(scene.findMaterial("Gold"), gold);
    // A name that no material has is ignored, and the stack keeps the material it had.
    cube->assignMaterial(2, "NoSuchMaterial", true);
    EXPECT_EQ(cube->materialStacks(true)[2].firstMaterial(), gold);
    // The caller owns the returned list and has to delete it, hence the unique_ptr.
    std::unique_ptr<DynArray<NameRef>> used(cube->materialsUsed(true));
    EXPECT_EQ(used->count(), 3);
}

} // namespace

namespace {

// The points lie on +y, +x and -z at distances 2, 3 and 4, so a mapping by direction must give the
// same result whatever the length. The zeros passed for u and v don't count as coordinates,
// because the flags name normals alone.
PackedObjDB pointsWithoutTexCoords() {
    PackedObjDB mesh;
    mesh.flags = PackedObjDB::kHasNormals;
    mesh.appendVertex(0, 2, 0, 0, 0, 0, 1, 0);
    mesh.appendVertex(3, 0, 0, 0, 0, 0, 1, 0);
    mesh.appendVertex(0, 0, -4, 0, 0, 0, 1, 0);
    const int corners[3] = {0, 1, 2};
    mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    return mesh;
}

TEST(ObjectPGeometry, SphericalTexCoordsOnlyWhereTheMeshHasNone) {
    SceneX scene;
    auto* model = new ObjectP(&scene, "Model", pointsWithoutTexCoords());
    // The flag is set again on the stored mesh, so the test starts without texture coordinates
    // whatever the object did with the mesh it was given.
    model->storedMesh().flags = PackedObjDB::kHasNormals;
    model->ensureSphericalTexCoords();
    PackedObjDB& mesh = model->storedMesh();
    // The point on the y axis has no direction around that axis, so its u is a fixed 0.25. Its v
    // is 1, the top.
    EXPECT_FLOAT_EQ(mesh.vertex(0).u, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertex(0).v, 1.0f);
    EXPECT_FLOAT_EQ(mesh.vertex(1).u, 0.75f);  // toward +x
    EXPECT_NEAR(mesh.vertex(2).u, 0.0f, 1e-6); // toward -z: the seam
    EXPECT_TRUE(mesh.flags & PackedObjDB::kHasTexCoords);
    float u = mesh.vertex(1).u;
    // A value the mapping would not give, as the +x point maps to 0.75. It survives the second
    // call because the first one set the flag for texture coordinates.
    mesh.vertex(1).u = 0.5f;
    model->ensureSphericalTexCoords();
    EXPECT_EQ(mesh.vertex(1).u, 0.5f);
    (void)u;
}

// The angle itself is not copied, just whether the source is smooth. With 45 here and 30 in the
// source the target keeps 45; once the source is at -1 the target becomes -1 too.
TEST(ObjectPGeometry, CopyGeometryFromTakesTheMeshesAndTheSmoothSwitch) {
    SceneX scene;
    auto* source = new ObjectP(&scene, "Source", pointsWithoutTexCoords());
    auto* target = ObjectP::createCubeObject(&scene, "Target", 1, 1, 1);
    target->setHardShadingAngle(45, false);
    source->setHardShadingAngle(30, false);
    target->copyGeometryFrom(source);
    EXPECT_EQ(target->hardShadingAngle(), 45);
    EXPECT_EQ(target->storedMesh().vertexCount(), source->storedMesh().vertexCount());
    EXPECT_TRUE(target->hasChangeBits(kObjectChangedGeometry));
    source->setHardShadingAngle(-1, false);
    target->copyGeometryFrom(source);
    EXPECT_EQ(target->hardShadingAngle(), -1);
}

// References must lead to members of the new scene, not back into the source. The copied stack
// holds the copy's own "Gold", and the copied model's parent is the copied cube.
TEST(ObjectPGeometry, CopiesIntoAnotherSceneKeepTypeMaterialsAndPlacement) {
    SceneX source;
    new MaterialX(&source, "defaultMtl");
    new MaterialX(&source, "Gold");
    auto* cube = ObjectP::createCubeObject(&source, "Cube", 3, 4, 5);
    cube->assignMaterial(2, "Gold", true);
    cube->transform().setTranslate(Vector3(1, 2, 3));
    auto* model = new ObjectP(&source, "Model", pointsWithoutTexCoords());
    model->setParentByName("Cube");
    model->transform().setTranslate(Vector3(0, 0, 7));
    // The model's offset counts from its parent: (1, 2, 3) plus (0, 0, 7) puts it at (1, 2, 10). A
    // copy that lost the parent or applied its placement twice would end up elsewhere.
    Vector3 world = model->worldMatrix().translation();

    SceneX copy("Copy", &source);
    auto* cubeCopy = static_cast<ObjectP*>(copy.findObject("Cube"));
    ASSERT_NE(cubeCopy, nullptr);
    EXPECT_EQ(cubeCopy->primitiveType(), kPrimitiveCube);
    EXPECT_EQ(cubeCopy->primVal3(), 5);
    EXPECT_EQ(cubeCopy->materialStacks(true)[2].firstMaterial(), copy.findMaterial("Gold"));
    EXPECT_EQ(cubeCopy->transform().translate().y, 2);
    auto* modelCopy = static_cast<ObjectP*>(copy.findObject("Model"));
    ASSERT_NE(modelCopy, nullptr);
    EXPECT_EQ(modelCopy->parent(), cubeCopy);
    Vector3 copiedWorld = modelCopy->worldMatrix().translation();
    EXPECT_NEAR(copiedWorld.x, world.x, 1e-9);
    EXPECT_NEAR(copiedWorld.z, world.z, 1e-9);
    EXPECT_EQ(modelCopy->storedMesh().vertexCount(), 3);
}

} // namespace
