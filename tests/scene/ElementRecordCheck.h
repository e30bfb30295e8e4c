/*
 * Draws random triangles and weights on a mesh, has the object fill an element record for each,
 * evaluates the record and compares the result with a direct blend of the three corners' values.
 * The blend reads the same world arrays the object pushed, so the check covers the record and its
 * evaluation, not the arrays themselves. Records must come back with flags 7, so a caller assigns
 * a NeedsMaterial with needs 7 to the parts in use before it pushes the world settings.
 */
#pragma once

// Element records checked against barycentric interpolation of an object's own world-space values, for the
// primitive and the extruded objects' tests.
#include "geometry/PackedObjDB.h"
#include "scene/ElementRecord.h"
#include "scene/Gradients.h"
#include "scene/Object.h"
#include "shading/ElementRecordEvaluation.h"
#include "shading/MaterialX.h"
#include "shading/ShadeSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace elementcheck {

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

// Polygons are split as a fan around their first corner: triangle 1 of the quad p, q, r, s is p,
// r, s. The caller keeps triangle below vertexCount - 2.
inline Corners cornersOf(const PackedObjDB& mesh, int element, int triangle) {
    const PackedPolygon& p = mesh.polygons[element];
    const int* list = &mesh.indices[p.firstIndex];
    return {list[0], list[triangle + 1], list[triangle + 2]};
}

// u weighs the first corner, v the second, and the third takes the rest, so u = v = 0 gives c.
inline Vector3 blend(const Float3& a, const Float3& b, const Float3& c, double u, double v) {
    const double w = 1.0 - u - v;
    return Vector3(u * a.x + v * b.x + w * c.x, u * a.y + v * b.y + w * c.y, u * a.z + v * b.z + w * c.z);
}

inline double distance(const Vector3& a, const Vector3& b) {
    return (a - b).length();
}

inline void expectRecordsMatchBarycentricValues(Object* object, const WorldElements& elements) {
    const ElementInterpValue& value = *elements.value;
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
        // A failed ASSERT leaves only this function; the calling test goes on with its next
        // object.
        ASSERT_EQ(object->interpolateElements(elements, &sample, &record), 0);
        ASSERT_EQ(record.flags, 7);
        double u = unit(random), v = unit(random);
        // Folds the unit square onto the triangle: 0.7 and 0.6 become 0.3 and 0.4, so no weight is
        // negative.
        if (u + v > 1.0) u = 1.0 - u, v = 1.0 - v;
        // All four pixel corners get the centre's weights, so the corner points and the texture
        // range below must collapse to the centre's own values.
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
        // The scalar is -1 at whatever weights were drawn, unlike the values blended from the
        // corners.
        EXPECT_EQ(sample.scalar, -1.0);
        ++checked;
    }
    // Polygons with fewer than three corners are skipped above, so this keeps the check from
    // passing on next to no samples.
    EXPECT_GT(checked, 1000);
}

} // namespace elementcheck
