// ElementRecord: linear maps from a triangle's two weights to the values a sample shades with.
#include "scene/ElementRecord.h"

#include "foundation/Matrix4.h"
#include "geometry/PackedObjDB.h"

#include <cmath>

namespace {

// Turns three corner values into the rows of value = U * u + V * v + C. The third weight is 1 - u
// - v, so a * u + b * v + c * (1 - u - v) regroups into (a - c), (b - c) and c. Corner values 4, 6
// and 1 give 3, 5 and 1, and u = 1, v = 0 gives back 4.
void setMap(float map[3][3], const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 values[3] = {a - c, b - c, c};
    for (int i = 0; i < 3; ++i) {
        map[i][0] = static_cast<float>(values[i].x);
        map[i][1] = static_cast<float>(values[i].y);
        map[i][2] = static_cast<float>(values[i].z);
    }
}

// Puts the value in all three rows, so the map evaluates to value * (u + v + 1). The length
// changes with the weights but the direction does not, which is enough for normals that are
// normalised after interpolation.
void setSame(float map[3][3], const Vector3& value) {
    for (int i = 0; i < 3; ++i) {
        map[i][0] = static_cast<float>(value.x);
        map[i][1] = static_cast<float>(value.y);
        map[i][2] = static_cast<float>(value.z);
    }
}

// A zero vector stays zero, so a triangle without area gets a zero normal instead of a division by
// zero.
Vector3 unit(const Vector3& v) {
    const double length = std::sqrt(v.lengthSquared());
    return length > 0.0 ? v * (1.0 / length) : Vector3{};
}

} // namespace

int fillElementRecord(Object* object, const PackedObjDB& mesh, const Matrix4& world, const Matrix4& inverseWorld,
                      int element, int triangle, bool backSide, int needs, ElementRecord& record) {
    // Written before the range checks, so that a refused triangle still leaves these three set
    // while the maps keep their earlier contents.
    record.object = object;
    record.tag = backSide ? 1 : 0;
    record.flags = needs;
    if (element < 0 || element >= mesh.polygons.count()) return -1;
    const PackedPolygon& polygon = mesh.polygons[element];
    // Triangle k needs corners k + 1 and k + 2: a polygon of four corners takes 0 and 1 and
    // refuses 2, since 2 + 2 >= 4.
    if (triangle < 0 || triangle + 2 >= polygon.vertexCount) return -1;
    const int* list = mesh.indices.data() + polygon.firstIndex;
    const PackedVertex* corners[3] = {&mesh.vertex(list[0]), &mesh.vertex(list[triangle + 1]),
                                      &mesh.vertex(list[triangle + 2])};
    Vector3 local[3], placed[3], localNormal[3], placedNormal[3];
    // Normals go through the inverse transpose, so that scaled objects keep normals square to their surface.
    const Matrix4& normalMatrix = inverseWorld;
    for (int i = 0; i < 3; ++i) {
        local[i] = Vector3{corners[i]->x, corners[i]->y, corners[i]->z};
        placed[i] = world.transformPoint(local[i]);
        localNormal[i] = Vector3{corners[i]->nx, corners[i]->ny, corners[i]->nz};
        const Vector3& n = localNormal[i];
        // Summing along the rows of the inverse applies its transpose, and leaving out the fourth
        // row and column keeps translation away from normals. Under a scale of 2 in x, the normal
        // (1, 1, 0) becomes (0.5, 1, 0).
        placedNormal[i] = Vector3{n.x * normalMatrix.m[0][0] + n.y * normalMatrix.m[0][1] + n.z * normalMatrix.m[0][2],
                                  n.x * normalMatrix.m[1][0] + n.y * normalMatrix.m[1][1] + n.z * normalMatrix.m[1][2],
                                  n.x * normalMatrix.m[2][0] + n.y * normalMatrix.m[2][1] + n.z * normalMatrix.m[2][2]};
    }
    setMap(record.positionMap, placed[0], placed[1], placed[2]);
    setMap(record.position2Map, local[0], local[1], local[2]);
    if (mesh.flags & PackedObjDB::kHasNormals) {
        setMap(record.normalMap, placedNormal[0], placedNormal[1], placedNormal[2]);
        setMap(record.normal2Map, localNormal[0], localNormal[1], localNormal[2]);
    } else {
        const Vector3 n = unit((placed[0] - placed[2]).cross(placed[1] - placed[2]));
        const Vector3 n2 = unit((local[0] - local[2]).cross(local[1] - local[2]));
        setSame(record.normalMap, n);
        setSame(record.normal2Map, n2);
    }
    // The maps are linear, so negating all their rows reverses the normal at any weights,
    // whichever branch filled them.
    if (backSide) {
        for (auto& row : record.normalMap)
            for (float& value : row) value = -value;
        for (auto& row : record.normal2Map)
            for (float& value : row) value = -value;
    }
    const bool textured = (mesh.flags & PackedObjDB::kHasTexCoords) != 0;
    // Cleared on each fill, so that a record used before keeps no old values when the blocks below
    // are skipped.
    for (auto& row : record.textureMap)
        for (float& value : row) value = 0.0f;
    for (auto* map : {record.vectorAMap, record.vectorBMap})
        for (int i = 0; i < 3; ++i) map[i][0] = map[i][1] = map[i][2] = 0.0f;
    if (textured && (needs & ElementRecord::kTextureExtents)) {
        const float s2 = corners[2]->u, t2 = corners[2]->v;
        const float values[3][2] = {
            {corners[0]->u - s2, corners[0]->v - t2}, {corners[1]->u - s2, corners[1]->v - t2}, {s2, t2}};
        for (int i = 0; i < 3; ++i) {
            record.textureMap[i][0] = values[i][0];
            record.textureMap[i][1] = values[i][1];
        }
    }
    if (textured && (needs & ElementRecord::kExtraVectors)) {
        // The triangle's world-space derivatives of position along s and t, the same at every corner.
        const Vector3 e1 = placed[0] - placed[2], e2 = placed[1] - placed[2];
        const double s1 = corners[0]->u - corners[2]->u, t1 = corners[0]->v - corners[2]->v;
        const double s2 = corners[1]->u - corners[2]->u, t2 = corners[1]->v - corners[2]->v;
        // Solves e1 = s1 * S + t1 * T and e2 = s2 * S + t2 * T for S and T. With s1 = 2, t1 = 0,
        // s2 = 0, t2 = 1 the determinant is 2, S is e1 / 2 and T is e2. A zero determinant means
        // the texture triangle has no area, and both vector maps stay zero.
        const double det = s1 * t2 - s2 * t1;
        if (det != 0.0) {
            const Vector3 alongS = (e1 * t2 - e2 * t1) * (1.0 / det), alongT = (e2 * s1 - e1 * s2) * (1.0 / det);
            setMap(record.vectorAMap, alongS, alongS, alongS); // constant: no change across the triangle
            setMap(record.vectorBMap, alongT, alongT, alongT);
        }
    }
    record.scalarMap[0] = -1.0;
    return 0;
}
