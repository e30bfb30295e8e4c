#include "SceneTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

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

TEST_F(Mapping, SeamsOfWrappingMappingsAreRepaired) {
  // The cylindrical mapping wraps; the seam repair then sees u values of both ends in one polygon.
  auto* object = new ObjectP(&scene, "O", PackedObjDB());
  MaterialStack uv = stackOf(scene, "Gold", MaterialStackItem::kUV);
  object->setMaterialStack(0, &uv, true);
  struct Case {
    float in[3], out[3];
    bool wrapping;
  } cases[] = {{{0.1f, 0.9f, 0.95f}, {0.1f, 0.9f, 0.95f}, false}};
  for (const Case& c : cases) {
    PackedObjDB mesh = triangle(c.in[0], c.in[1], c.in[2]);
    object->applyMaterialMapping(mesh);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mesh.vertex(i).u, c.out[i]);
  }
  // A spherical mapping around a mesh that crosses the seam at -Z gives a polygon spanning u near 0 and 1.
  MaterialStack spherical = stackOf(scene, "Gold", MaterialStackItem::kSpherical);
  object->setMaterialStack(0, &spherical, true);
  PackedObjDB seam;
  seam.flags = 3;
  seam.appendVertex(-0.1f, 0, -1, 0, 0, 0, 0, 1);
  seam.appendVertex(0.1f, 0, -1, 0, 0, 0, 0, 1);
  seam.appendVertex(0, 0.5f, -1, 0, 0, 0, 0, 1);
  const int corners[3] = {0, 1, 2};
  seam.addFaceOfVertices(3, corners, 0, 0, -1);
  object->applyMaterialMapping(seam);
  float lowest = std::min({seam.vertex(0).u, seam.vertex(1).u, seam.vertex(2).u});
  EXPECT_GT(lowest, 0.5f);  // every corner continues past 1 instead of wrapping back to 0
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
  auto* child = new ObjectP(&scene, "Child");  // one stack, holding "defaultMtl"
  child->setParentByName("Parent");
  child->transform().setTranslate(Vector3(1, 0, 0));  // one unit right of the parent's origin
  PackedObjDB mesh = triangle(0.3f, 0.6f, 0.9f);

  child->applyMaterialMapping(mesh);
  EXPECT_EQ(mesh.vertex(0).u, 0.3f);  // without the switch the child keeps its default material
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
  mesh.appendVertex(0, 1, 0, 0, 0, 0, 1, 0);       // the top pole maps to u = 0
  mesh.appendVertex(1, 0.5f, 0, 0, 0, 0, 1, 0);
  mesh.appendVertex(0, 0.5f, 1, 0, 0, 0, 1, 0);
  const int corners[3] = {0, 1, 2};
  mesh.addFaceOfVertices(3, corners, 0, 0, -1);
  object->applyMaterialMapping(mesh);
  EXPECT_NE(mesh.vertex(0).u, 0.0f);
  EXPECT_EQ(mesh.vertex(0).u, mesh.vertex(1).u);
}

}  // namespace
