// The record of one rasterised triangle: corner differences of the object's per-vertex values, computed in
// single precision from the stored values, with only the parts the polygon's materials asked for.
#include "geometry/PackedObjDB.h"
#include "scene/ElementRecord.h"
#include "scene/Gradients.h"
#include "scene/MaterialStack.h"

#include <cmath>

namespace {

// U = a - c, V = b - c, C = c.
void setMap(float (&map)[3][3], const float* a, const float* b, const float* c) {
    // A value inside the triangle is C + u*U + v*V, with u and v the weights of a and b. Corner
    // values 5, 3 and 1 store 4, 2 and 1; weights 0.5 and 0.25 then give 1 + 2 + 0.5 = 3.5.
    for (int k = 0; k < 3; ++k) {
        map[0][k] = a[k] - c[k];
        map[1][k] = b[k] - c[k];
        map[2][k] = c[k];
    }
}

void setMap(float (&map)[3][3], const Float3& a, const Float3& b, const Float3& c) {
    // Reads three floats from x onward, so x, y and z must stay adjacent and in this order in
    // Float3.
    setMap(map, &a.x, &b.x, &c.x);
}

// The unit normal of U x V (a zero vector stays zero), in all three vectors of the map.
void setFaceNormal(float (&map)[3][3], const float (&positions)[3][3]) {
    const float* u = positions[0];
    const float* v = positions[1];
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0.0f)
        for (float& c : n) c /= length;
    for (auto& row : map)
        for (int k = 0; k < 3; ++k) row[k] = n[k];
}

// Negating the differences together with the base reverses the interpolated vector at every point
// of the triangle.
void negate(float (&map)[3][3]) {
    for (auto& row : map)
        for (float& c : row) c = -c;
}

template <int N>
void clear(float (&map)[3][N]) {
    for (auto& row : map)
        for (float& c : row) c = 0.0f;
}

} // namespace

// Returns 0 once the maps are filled, or -1 when the mesh, the world vertices or an index doesn't
// fit. On -1 the object, tag, stack and flags are already set, but the position, normal, texture
// and gradient maps are left as they were.
int fillElementRecord(const ElementInterpValue& value, MaterialStack* stack, bool flipObjectNormals,
                      ElementSample& sample, ElementRecord& record) {
    record.object = value.object;
    record.tag = sample.backSide != 0 ? 1 : 0;
    record.materialStack = stack;
    // Must run before the needs are copied into the flags, which decide below which optional maps
    // are filled. Without a stack, the needs already in the sample stand.
    if (stack) stack->collectRenderNeeds(sample);
    record.flags = sample.needs;
    record.scalarMap[0] = -1.0;

    const PackedObjDB* mesh = value.mesh;
    const auto* world = static_cast<const DynArray<Float3>*>(value.worldVertices);
    if (!mesh || !world) return -1;
    if (sample.element < 0 || sample.element >= mesh->polygons.count()) return -1;
    const PackedPolygon& polygon = mesh->polygons[sample.element];
    const int k = sample.triangle;
    // Polygons are split as a fan around their first corner: triangle k uses corners 0, k + 1 and
    // k + 2. Five corners allow k from 0 to 2; k = 3 would need corner 5 and is refused.
    if (k < 0 || k + 2 >= polygon.vertexCount) return -1;
    const int* list = &mesh->indices[polygon.firstIndex];
    const int i0 = list[0], i1 = list[k + 1], i2 = list[k + 2];
    const int vertexCount = mesh->vertices.count();
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) return -1;
    if (world->count() < vertexCount) return -1;

    const PackedVertex& a = mesh->vertices[i0];
    const PackedVertex& b = mesh->vertices[i1];
    const PackedVertex& c = mesh->vertices[i2];
    setMap(record.positionMap, (*world)[i0], (*world)[i1], (*world)[i2]);
    setMap(record.position2Map, &a.x, &b.x, &c.x);

    const auto* normals = static_cast<const DynArray<Float3>*>(value.worldNormals);
    // World and object normals come from the same source: if the stored ones are unusable in
    // either space, both fall back to the face normal.
    if ((mesh->flags & PackedObjDB::kHasNormals) && normals && normals->count() >= vertexCount) {
        setMap(record.normalMap, (*normals)[i0], (*normals)[i1], (*normals)[i2]);
        setMap(record.normal2Map, &a.nx, &b.nx, &c.nx);
    } else {
        // Uses the corner differences, so the position maps must be filled first.
        setFaceNormal(record.normalMap, record.positionMap);
        setFaceNormal(record.normal2Map, record.position2Map);
    }
    if (record.tag) {
        negate(record.normalMap);
        if (flipObjectNormals) negate(record.normal2Map);
    }

    const bool hasTexCoords = (mesh->flags & PackedObjDB::kHasTexCoords) != 0;
    if ((record.flags & ElementSample::kNeedsTexCoords) && hasTexCoords) {
        const float s[3] = {a.u - c.u, b.u - c.u, c.u};
        const float t[3] = {a.v - c.v, b.v - c.v, c.v};
        for (int j = 0; j < 3; ++j) {
            record.textureMap[j][0] = s[j];
            record.textureMap[j][1] = t[j];
            record.textureMap[j][2] = 0.0f;
        }
    } else {
        clear(record.textureMap);
    }

    const auto* gradients = static_cast<const Gradients*>(value.gradients);
    // Gradients also depend on texture coordinates; when unavailable they are zeroed, and the call
    // still succeeds.
    if ((record.flags & ElementSample::kNeedsGradients) && hasTexCoords && gradients &&
        gradients->u.count() >= vertexCount && gradients->v.count() >= vertexCount) {
        setMap(record.vectorAMap, gradients->u[i0], gradients->u[i1], gradients->u[i2]);
        setMap(record.vectorBMap, gradients->v[i0], gradients->v[i1], gradients->v[i2]);
    } else {
        clear(record.vectorAMap);
        clear(record.vectorBMap);
    }
    return 0;
}
