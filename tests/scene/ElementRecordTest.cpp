// Element records of primitive meshes evaluated at random weights against barycentric interpolation of the
// object's own world-space values, and the record's material, side and needs rules.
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

// A material that asks the renderer for a fixed set of sample values.
class NeedsMaterial : public MaterialX {
public:
    NeedsMaterial(SceneX* scene, const char* name, int needs) : MaterialX(scene, name), needs_(needs) {}
    int renderNeeds() const override { return needs_; }

private:
    int needs_;
};

struct Corners {
    int i0, i1, i2;
};

Corners cornersOf(const PackedObjDB& mesh, int element, int triangle) {
    const PackedPolygon& p = mesh.polygons[element];
    const int* list = &mesh.indices[p.firstIndex];
    return {list[0], list[triangle + 1], list[triangle + 2]};
}

Vector3 blend(const Float3& a, const Float3& b, const Float3& c, double u, double v) {
    const double w = 1.0 - u - v;
    return Vector3(u * a.x + v * b.x + w * c.x, u * a.y + v * b.y + w * c.y, u * a.z + v * b.z + w * c.z);
}

double distance(const Vector3& a, const Vector3& b) {
    return (a - b).length();
}

void expectRecordsMatchBarycentricValues(Object* object, const ElementInterpValue& value) {
    const PackedObjDB& mesh = *value.mesh;
    const auto& world = *static_cast<DynArray<Float3>*>(value.worldVertices);
    const auto& normals = *static_cast<DynArray<Float3>*>(value.worldNormals);
    const auto& gradients = *static_cast<Gradients*>(value.gradients);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const int element = int(random() % mesh.polygons.count());
        const int triangles = mesh.polygons[element].vertexCount - 2;
        if (triangles < 1) continue;
        ShadeSample sample;
        sample.element = element;
        sample.triangle = int(random() % triangles);
        ElementRecord record;
        ASSERT_EQ(object->interpolateElements(&sample, &record), 0);
        ASSERT_EQ(record.flags, 7);
        double u = unit(random), v = unit(random);
        if (u + v > 1.0) u = 1.0 - u, v = 1.0 - v;
        const double cu[4] = {u, u, u, u}, cv[4] = {v, v, v, v};
        evaluateElementRecord(record, sample, u, v, cu, cv);

        const Corners c = cornersOf(mesh, element, sample.triangle);
        const Vector3 p = blend(world[c.i0], world[c.i1], world[c.i2], u, v);
        const double scale = std::max(1.0, p.length());
        EXPECT_LT(distance(sample.point, p), 1e-5 * scale) << element << "/" << sample.triangle;
        const Vector3 n = Vector3::normalized(blend(normals[c.i0], normals[c.i1], normals[c.i2], u, v));
        EXPECT_LT(distance(sample.normal, n), 1e-5);
        EXPECT_LT(distance(sample.cornerPoints[2], p), 1e-5 * scale);
        const PackedVertex& a = mesh.vertices[c.i0];
        const PackedVertex& b = mesh.vertices[c.i1];
        const PackedVertex& d = mesh.vertices[c.i2];
        const Vector3 local = blend({a.x, a.y, a.z}, {b.x, b.y, b.z}, {d.x, d.y, d.z}, u, v);
        EXPECT_LT(distance(sample.objectPoint, local), 1e-5 * std::max(1.0, local.length()));
        const double s = u * a.u + v * b.u + (1 - u - v) * d.u, t = u * a.v + v * b.v + (1 - u - v) * d.v;
        EXPECT_NEAR(sample.uMin, s, 1e-5);
        EXPECT_NEAR(sample.vMax, t, 1e-5);
        const Vector3 g = blend(gradients.u[c.i0], gradients.u[c.i1], gradients.u[c.i2], u, v);
        EXPECT_LT(distance(sample.dPdu, g), 1e-5);
        EXPECT_EQ(sample.scalar, -1.0);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(ElementRecord, PrimitiveRecordsReproduceBarycentricInterpolation) {
    SceneX scene;
    new NeedsMaterial(&scene, "All", 7);
    ObjectP* objects[] = {ObjectP::createSphereObject(&scene, "Sphere", 3.0),
                          ObjectP::createCubeObject(&scene, "Cube", 2, 3, 4),
                          ObjectP::createConeObject(&scene, "Cone", 1.5, 4.0),
                          ObjectP::createCylinderObject(&scene, "Cylinder", 1.0, 2.0)};
    for (ObjectP* object : objects) {
        SCOPED_TRACE(object->name());
        object->transform().setTranslate(Vector3(1.5, -2.0, 0.25));
        object->transform().setScale(Vector3(1.0, 2.0, 0.5));
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        ASSERT_NE(mesh, nullptr);
        for (int part = 0; part < 8; ++part) object->assignMaterial(part, "All", true);
        auto* value = static_cast<ElementInterpValue*>(object->pushWorldSettings(1));
        ASSERT_NE(value, nullptr);
        ASSERT_NE(value->worldVertices, nullptr);
        expectRecordsMatchBarycentricValues(object, *value);
    }
}

// A quad [p, q, r, s] of a mesh without normals, under an identity placement.
struct QuadObject {
    SceneX scene;
    ObjectP* object = nullptr;

    explicit QuadObject(int flags) {
        PackedObjDB mesh;
        mesh.flags = flags;
        int corners[4] = {mesh.appendVertex(0, 0, 0, 0, 0, 0, 0, 1), mesh.appendVertex(2, 0, 0, 1, 0, 0, 0, 1),
                          mesh.appendVertex(2, 2, 0, 1, 1, 0, 0, 1), mesh.appendVertex(0, 2, 0, 0, 1, 0, 0, 1)};
        mesh.addFaceOfVertices(4, corners, 0, 1, -1);
        object = new ObjectP(&scene, "Quad", mesh);
        auto* value = static_cast<ElementInterpValue*>(object->pushWorldSettings(1));
        // The object's own port gives every imported mesh normals; the flags say what this one keeps.
        if (value && value->mesh) value->mesh->flags = flags;
    }
};

TEST(ElementRecord, FanTrianglesTakeTheThirdCornerAsTheConstant) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    ShadeSample sample;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][0], 2.0f); // r
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][1], 2.0f);
    // At u = 1, v = 0 the record gives the first corner.
    EXPECT_FLOAT_EQ(record.positionMap[0][0] + record.positionMap[2][0], 0.0f);
    sample.triangle = 1;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][0], 0.0f); // s
    EXPECT_FLOAT_EQ(record.positionMap[ElementRecord::kC][1], 2.0f);
    EXPECT_EQ(record.scalarMap[0], -1.0);
    // A triangle beyond the fan, or a polygon the mesh does not hold, is refused instead of read past the list.
    sample.triangle = 2;
    EXPECT_EQ(quad.object->interpolateElements(&sample, &record), -1);
    sample.triangle = 0;
    sample.element = 5;
    EXPECT_EQ(quad.object->interpolateElements(&sample, &record), -1);
}

TEST(ElementRecord, AMeshWithoutNormalsTakesTheFaceNormalNegatedOnTheBack) {
    QuadObject quad(PackedObjDB::kHasTexCoords);
    ShadeSample sample;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    for (auto& row : record.normalMap) {
        EXPECT_FLOAT_EQ(row[2], 1.0f);
        EXPECT_FLOAT_EQ(row[0], 0.0f);
    }
    sample.backSide = 1;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    EXPECT_EQ(record.tag, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(record.normalMap[k][2], -1.0f);
        EXPECT_FLOAT_EQ(record.normal2Map[k][2], -1.0f);
    }
}

TEST(ElementRecord, StacksNeedsAndTextureRules) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    new NeedsMaterial(&quad.scene, "Plain", 0);
    new NeedsMaterial(&quad.scene, "Textured", 3);
    quad.object->assignMaterial(0, "Plain", true);
    quad.object->assignMaterial(1, "Textured", true);
    quad.object->pushWorldSettings(1);

    // Front: material part 0 asks for nothing, so the texture and gradient maps stay zero.
    ShadeSample sample;
    sample.needs = 5;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    EXPECT_EQ(record.materialStack, &quad.object->materialStacksB(true)[0]);
    EXPECT_EQ(record.flags, 0);
    EXPECT_FLOAT_EQ(record.textureMap[0][0], 0.0f);
    // Back: the back list is empty, so the front list stands in at the back part (1).
    sample.backSide = 1;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    EXPECT_EQ(record.materialStack, &quad.object->materialStacksB(true)[1]);
    EXPECT_EQ(record.flags, 3);
    EXPECT_FLOAT_EQ(record.textureMap[ElementRecord::kC][0], 1.0f); // r's texture coordinate
    EXPECT_FLOAT_EQ(record.textureMap[ElementRecord::kC][1], 1.0f);
    EXPECT_EQ(record.object, quad.object);
}

TEST(ElementRecord, AMaterialPartOutsideTheListGivesNoStackAndKeepsTheNeeds) {
    QuadObject quad(PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals);
    new NeedsMaterial(&quad.scene, "Plain", 0);
    quad.object->assignMaterial(0, "Plain", true);
    quad.object->pushWorldSettings(1);
    ShadeSample sample;
    sample.backSide = 1; // back part 1, beyond the one-stack front list
    sample.needs = 1;
    ElementRecord record;
    ASSERT_EQ(quad.object->interpolateElements(&sample, &record), 0);
    EXPECT_EQ(record.materialStack, nullptr);
    EXPECT_EQ(sample.needs, 1);
    EXPECT_EQ(record.flags, 1);
}

TEST(ElementRecordEvaluation, FlagsSelectWhatIsFilled) {
    ElementRecord record;
    record.positionMap[2][0] = 1, record.positionMap[2][1] = 2, record.positionMap[2][2] = 3;
    record.normalMap[2][2] = 4;
    record.textureMap[0][0] = 1, record.textureMap[1][1] = 1;
    ShadeSample sample;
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
    EXPECT_EQ(sample.uMin, 0.25);
    EXPECT_EQ(sample.uMax, 0.25);
    EXPECT_EQ(sample.vMin, 0.5);
    EXPECT_EQ(sample.vMax, 0.5);
    EXPECT_TRUE(sample.hasCornerNormals);
    EXPECT_EQ(sample.cornerPoints[0].x, 1.0);
    EXPECT_EQ(sample.scalar, 2.0);
}

} // namespace
