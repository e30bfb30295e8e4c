// Element records of primitive meshes evaluated at random weights against barycentric interpolation of the
// object's own world-space values, and the record's material, side and needs rules.
#include "ElementRecordCheck.h"
#include "SceneTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "scene/Gradients.h"
#include "shading/ElementRecordEvaluation.h"
#include "shading/MaterialX.h"
#include "shading/ShadeSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(ElementRecord, PrimitiveRecordsReproduceBarycentricInterpolation) {
    SceneX scene;
    // Needs 7 is what the shared check expects back as the flags of each record it draws.
    new elementcheck::NeedsMaterial(&scene, "All", 7);
    ObjectP* objects[] = {ObjectP::createSphereObject(&scene, "Sphere", 3.0),
                          ObjectP::createCubeObject(&scene, "Cube", 2, 3, 4),
                          ObjectP::createConeObject(&scene, "Cone", 1.5, 4.0),
                          ObjectP::createCylinderObject(&scene, "Cylinder", 1.0, 2.0)};
    for (ObjectP* object : objects) {
        SCOPED_TRACE(object->name());
        object->transform().setTranslate(Vector3(1.5, -2.0, 0.25));
        // The uneven scale makes world positions and normals differ from the object's own, so a
        // record filled from the wrong space does not pass.
        object->transform().setScale(Vector3(1.0, 2.0, 0.5));
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        ASSERT_NE(mesh, nullptr);
        // The materials go on before pushWorldSettings, as the elements handed to the check come
        // from that push.
        for (int part = 0; part < 8; ++part) object->assignMaterial(part, "All", true);
        const WorldElements elements = object->pushWorldSettings(1);
        ASSERT_NE(elements.value, nullptr);
        ASSERT_NE(elements.value->worldVertices, nullptr);
        elementcheck::expectRecordsMatchBarycentricValues(object, elements);
    }
}

// A quad [p, q, r, s] of a mesh without normals, under an identity placement.
struct QuadObject {
    SceneX scene;
    ObjectP* object = nullptr;
    WorldElements elements;

    explicit QuadObject(int flags) {
        PackedObjDB mesh;
        mesh.flags = flags;
        // Each corner has its position, then its texture coordinate, which is the position halved,
        // then the normal +z. The corners run counterclockwise seen from +z, so the face normal is
        // +z as well.
        int corners[4] = {mesh.appendVertex(0, 0, 0, 0, 0, 0, 0, 1), mesh.appendVertex(2, 0, 0, 1, 0, 0, 0, 1),
                          mesh.appendVertex(2, 2, 0, 1, 1, 0, 0, 1), mesh.appendVertex(0, 2, 0, 0, 1, 0, 0, 1)};
        // The front side uses material part 0 and the back side part 1, which the tests of the
        // material stacks count on.
        mesh.addFaceOfVertices(4, corners, 0, 1, -1);
        object = new ObjectP(&scene, "Quad", mesh);
        elements = object->pushWorldSettings(1);
        // The object's own port gives every imported mesh normals; the flags say what this one keeps.
        if (elements.value && elements.value->mesh) elements.value->mesh->flags = flags;
    }
};

// A position is u times row 0 plus v times row 1 plus the constant row, so the constant is the
// corner reached at u = v = 0. Triangle 0 is p, q, r and has r = (2, 2) there; triangle 1 is p, r,
// s and has s = (0, 2). Row 0 then holds p - r, which is -2 on x for triangle 0.
TEST(ElementRecord, FanTrianglesTakeTheThirdCornerAsTheConstant) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    ShadeSample sample;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][0], 2.0f); // r
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][1], 2.0f);
    // At u = 1, v = 0 the record gives the first corner.
    EXPECT_FLOAT_EQ(record.positionMap[0][0] + record.positionMap[2][0], 0.0f);
    sample.triangle = 1;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][0], 0.0f); // s
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][1], 2.0f);
    EXPECT_EQ(record.scalarMap[0], -1.0);
    // A triangle beyond the fan, or a polygon the mesh does not hold, is refused instead of read past the list.
    sample.triangle = 2;
    EXPECT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), -1);
    sample.triangle = 0;
    sample.element = 5;
    EXPECT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), -1);
}

TEST(ElementRecord, AMeshWithoutNormalsTakesTheFaceNormalNegatedOnTheBack) {
    QuadObject quad(PackedObjDB::kHasTexCoords);
    ShadeSample sample;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    // Without vertex normals each row holds the whole face normal, not a difference between
    // corners. A blend gives (u + v + 1) times that normal, for example 1.75 times at 0.25 and
    // 0.5, and the evaluation brings it back to unit length.
    for (auto& row : record.normalMap) {
        EXPECT_FLOAT_EQ(row[2], 1.0f);
        EXPECT_FLOAT_EQ(row[0], 0.0f);
    }
    sample.backSide = 1;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    EXPECT_EQ(record.tag, 1);
    // The back side turns both sets of normals around, in each of their rows.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(record.normalMap[k][2], -1.0f);
        EXPECT_FLOAT_EQ(record.normal2Map[k][2], -1.0f);
    }
}

TEST(ElementRecord, StacksNeedsAndTextureRules) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    new elementcheck::NeedsMaterial(&quad.scene, "Plain", 0);
    new elementcheck::NeedsMaterial(&quad.scene, "Textured", 3);
    quad.object->assignMaterial(0, "Plain", true);
    quad.object->assignMaterial(1, "Textured", true);
    // The elements made by the constructor date from before the materials were assigned, so they
    // are pushed again.
    quad.elements = quad.object->pushWorldSettings(1);

    // Front: material part 0 asks for nothing, so the texture and gradient maps stay zero.
    ShadeSample sample;
    // A found material replaces the needs the sample came with and does not add to them: 5 goes in
    // and the flags come out as 0.
    sample.needs = 5;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    // The stacks are compared by address: the record points into the object's own list and holds
    // no copy.
    EXPECT_EQ(record.materialStack, &quad.object->materialStacksB(true)[0]);
    EXPECT_EQ(record.flags, 0);
    // Had the map been filled, this entry would be p's coordinate minus r's, 0 - 1 = -1.
    EXPECT_FLOAT_EQ(record.textureMap[0][0], 0.0f);
    // Back: the back list is empty, so the front list stands in at the back part (1).
    sample.backSide = 1;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    EXPECT_EQ(record.materialStack, &quad.object->materialStacksB(true)[1]);
    EXPECT_EQ(record.flags, 3);
    EXPECT_FLOAT_EQ(record.textureMap[ElementRecord::kC][0], 1.0f); // r's texture coordinate
    EXPECT_FLOAT_EQ(record.textureMap[ElementRecord::kC][1], 1.0f);
    EXPECT_EQ(record.object, quad.object);
}

TEST(ElementRecord, AMaterialPartOutsideTheListGivesNoStackAndKeepsTheNeeds) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    new elementcheck::NeedsMaterial(&quad.scene, "Plain", 0);
    quad.object->assignMaterial(0, "Plain", true);
    quad.elements = quad.object->pushWorldSettings(1);
    ShadeSample sample;
    sample.backSide = 1; // back part 1, beyond the one-stack front list
    // With no stack to ask, the sample's own needs decide, so 1 is left in place and becomes the
    // record's flags.
    sample.needs = 1;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(quad.elements, &sample, &record), 0);
    EXPECT_EQ(record.materialStack, nullptr);
    EXPECT_EQ(sample.needs, 1);
    EXPECT_EQ(record.flags, 1);
}

TEST(ElementRecord, AValueWithoutWorldVerticesGivesOnlyTheMaterialPart) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    new elementcheck::NeedsMaterial(&quad.scene, "Textured", 3);
    quad.object->assignMaterial(0, "Textured", true);
    ElementInterpValue* value = quad.object->pushWorldSettings(1).value;
    ASSERT_NE(value, nullptr);
    // The pointer is cleared in a copy, so the value the object handed out keeps its vertices.
    ElementInterpValue withoutWorld = *value;
    withoutWorld.worldVertices = nullptr;
    ShadeSample sample;
    ElementRecord record;
    // A marker that filling the position map would overwrite.
    record.positionMap[2][0] = 42.0f;
    // The material, needs, flags and object are set even though the call returns -1, so a caller
    // that gets -1 may use those but not the maps, which still hold whatever was there before.
    EXPECT_EQ(fillElementRecord(withoutWorld, &quad.object->materialStacksB(true)[0], true, sample, record), -1);
    EXPECT_EQ(record.materialStack, &quad.object->materialStacksB(true)[0]);
    // The material's needs are written back to the sample too, not just to the record.
    EXPECT_EQ(sample.needs, 3);
    EXPECT_EQ(record.flags, 3);
    EXPECT_EQ(record.object, quad.object);
    EXPECT_EQ(record.positionMap[2][0], 42.0f); // the maps are left alone
}

TEST(ElementRecordEvaluation, FlagsSelectWhatIsFilled) {
    ElementRecord record;
    // Only the constant row is set, so the point is (1, 2, 3) at any weights. The normal has
    // length 4 and must come out as 1.
    record.positionMap[2][0] = 1, record.positionMap[2][1] = 2, record.positionMap[2][2] = 3;
    record.normalMap[2][2] = 4;
    // These two entries make the texture coordinate equal to the weights themselves, so the ranges
    // below can be read straight from cu and cv.
    record.textureMap[0][0] = 1, record.textureMap[1][1] = 1;
    ShadeSample sample;
    // A marker that must survive the first evaluation, whose flags ask for no corners.
    sample.cornerPoints[0] = Vector3(9, 9, 9);
    const double cu[4] = {0.25, 0.25, 0.25, 0.25}, cv[4] = {0.5, 0.5, 0.5, 0.5};
    evaluateElementRecord(record, sample, 0, 0, cu, cv);
    EXPECT_EQ(sample.point.x, 1.0);
    EXPECT_EQ(sample.point.z, 3.0);
    EXPECT_EQ(sample.normal.z, 1.0);
    EXPECT_EQ(sample.uMax, 0.0);
    EXPECT_FALSE(sample.hasCornerNormals);
    EXPECT_EQ(sample.cornerPoints[0].x, 9.0);
    EXPECT_EQ(sample.scalar, -1.0);

    record.flags = ElementSample::kNeedsTexCoords | ElementSample::kNeedsCorners;
    record.scalarMap[0] = 2.0, record.scalarMap[2] = 1.0;
    evaluateElementRecord(record, sample, 0.5, 0, cu, cv);
    // The centre is evaluated at u = 0.5, yet the range is 0.25 to 0.25: it comes from the corner
    // weights, not from the centre's.
    EXPECT_EQ(sample.uMin, 0.25);
    EXPECT_EQ(sample.uMax, 0.25);
    EXPECT_EQ(sample.vMin, 0.5);
    EXPECT_EQ(sample.vMax, 0.5);
    EXPECT_TRUE(sample.hasCornerNormals);
    // The position rows for u and v are zero, so each corner falls on the constant point and the
    // marker 9 is replaced by 1.
    EXPECT_EQ(sample.cornerPoints[0].x, 1.0);
    // The scalar is blended at the centre's weights: 0.5 * 2 + 1 = 2. The corner weight 0.25 would
    // have given 1.5.
    EXPECT_EQ(sample.scalar, 2.0);
}

} // namespace
