// The display builders of the packed mesh: the tiled rebuild, cartoon texture coordinates and the back-to-front
// order of the polygons.

#include "foundation/Matrix4.h"
#include "foundation/SlicePolygon.h"
#include "geometry/DisplayMaterials.h"
#include "geometry/PackedObjDB.h"
#include "geometry/ParallelSort.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The cartoon value of a normal: how far it turns toward the direction once brought through the matrix's
// rotation part, kept inside (0.01, 0.99) so that the lookup never lands on the map's edge texels.
double cartoonValue(const Vector3& normal, const double direction[3], const Matrix4& matrix) {
    // The matrix may carry scale, so the turned normal is brought back to unit length before it is
    // measured against the direction. A zero normal skips that step, gives a dot product of 0 and
    // ends at 0.01.
    double a = matrix.m[0][0] * normal.x + matrix.m[0][1] * normal.y + matrix.m[0][2] * normal.z;
    double b = matrix.m[1][0] * normal.x + matrix.m[1][1] * normal.y + matrix.m[1][2] * normal.z;
    double c = matrix.m[2][0] * normal.x + matrix.m[2][1] * normal.y + matrix.m[2][2] * normal.z;
    const double squared = a * a + b * b + c * c;
    if (squared > 0) {
        const double r = std::sqrt(squared);
        if (r != 0) {
            a /= r;
            b /= r;
            c /= r;
        }
    }
    // The direction is used at the length it comes with. With an identity matrix and direction (0,
    // 0, 1), normal (0, 0, 2) becomes (0, 0, 1), gives 1 and is cut to 0.99; a normal turned away
    // gives a negative value and is raised to 0.01.
    double s = a * direction[0] + b * direction[1] + c * direction[2];
    if (s < 0.01) s = 0.01;
    if (s >= 0.99) s = 0.99;
    return s;
}

// Callback for slicePolygonByGrid: context is the mesh that rebuildTiled hands over as this, so
// the cast must match that argument.
void addPieceToMesh(void* context, const SlicePolygon& piece) {
    static_cast<PackedObjDB*>(context)->addPolygonPiece(piece);
}

// Remembers per material index whether its stack uses a style, so each is asked of the object once.
class StyleCache {
public:
    StyleCache(DisplayMaterials* object, int style) : object_(object), style_(style) {}
    bool uses(int material) {
        // Without an object no material has the style, so rebuildTiled then slices every face and
        // leaves its texture coordinates alone.
        if (!object_) return false;
        for (const auto& [index, answer] : answers_)
            if (index == material) return answer;
        const bool answer = object_->materialUsesStyle(material, style_);
        answers_.emplace_back(material, answer);
        return answer;
    }

private:
    // Borrowed, may be null; the cache never deletes it.
    DisplayMaterials* object_;
    int style_;
    std::vector<std::pair<int, bool>> answers_;
};

} // namespace

// Refills this mesh with the faces of the source, cut along the grid and welded again corner by
// corner. Returns 1 when at least one corner got a cartoon coordinate, else 0.
int PackedObjDB::rebuildTiled(PackedObjDB& sourceMesh, const double cellSize[3], const double origin[3],
                              DisplayMaterials* object, const double* direction, const Matrix4* matrix) {
    // Rebuilding a mesh from itself reads a copy taken before the mesh is emptied.
    PackedObjDB selfCopy;
    const PackedObjDB* sourcePointer = &sourceMesh;
    if (sourcePointer == this) {
        selfCopy.assign(*this);
        sourcePointer = &selfCopy;
    }
    const PackedObjDB& source = *sourcePointer;

    // Room for the growth that slicing brings, not a limit: a source of 100 vertices and 50
    // polygons reserves 200 vertices, 400 indices and 100 polygons.
    vertices.reserve(2 * source.vertices.count());
    indices.reserve(4 * source.vertices.count());
    polygons.reserve(2 * source.polygons.count());
    clear();

    Matrix4 identity;
    const Matrix4& cartoonMatrix = matrix ? *matrix : identity;
    const Vector3 cell(cellSize[0], cellSize[1], cellSize[2]);
    const Vector3 gridOrigin(origin[0], origin[1], origin[2]);
    StyleCache cartoon(object, DisplayMaterials::kCartoon);
    StyleCache wireframe(object, DisplayMaterials::kWireframe);
    StyleCache hiddenLine(object, DisplayMaterials::kHiddenLine);

    int wroteCartoon = 0;
    SlicePolygon piece;
    for (int p = 0; p < source.polygons.count(); ++p) {
        const PackedPolygon& record = source.polygons[p];
        // Only faces are carried over; lines and point sets do not appear in the rebuilt mesh.
        if (record.kind != 0) continue;
        // Without a direction there is nothing to measure the normals against, so cartoon faces
        // keep their own coordinates.
        const bool isCartoon = cartoon.uses(record.material) && direction;
        piece.material = record.material;
        piece.group = record.group;
        // The one piece object serves every face, so the corners of the previous face must go
        // first.
        piece.clearVertices();
        for (int c = 0; c < record.vertexCount; ++c) {
            const PackedVertex& v = source.vertices[source.indices[record.firstIndex + c]];
            const Vector3 normalValue(v.nx, v.ny, v.nz);
            Vector3 texture(v.u, v.v, 0.0);
            if (isCartoon) {
                // Taken from the source corner's normal before the face is cut, and written to
                // both coordinates.
                const double s = cartoonValue(normalValue, direction, cartoonMatrix);
                texture = Vector3(s, s, 0.0);
                wroteCartoon = 1;
            }
            piece.appendVertex(Vector3(v.x, v.y, v.z), texture, normalValue);
        }
        // Wireframe and hidden-line drawing show the face's own edges, so those faces stay whole.
        if (wireframe.uses(record.material) || hiddenLine.uses(record.material))
            addPolygonPiece(piece);
        else
            slicePolygonByGrid(0, piece, cell, gridOrigin, addPieceToMesh, this);
    }
    // The welding table has to last through the whole loop, so that pieces of different faces can
    // share equal vertices; it is dropped only once all are in.
    clearVertexHash();
    return wroteCartoon;
}

// Welds the corners into the vertex list and appends one face over them. The index count taken
// first becomes the record's firstIndex: with 12 indices present, a quadrilateral fills slots 12
// to 15.
void PackedObjDB::addPolygonPiece(const SlicePolygon& piece) {
    const int first = indices.count();
    const int n = piece.vertexCount();
    const double zero[3] = {0, 0, 0};
    for (int c = 0; c < n; ++c) {
        const Vector3& p = piece.positions[c];
        const double position[3] = {p.x, p.y, p.z};
        double normalValue[3], texture[3];
        // A piece without normals or texture coordinates gets zeros, so its corners still weld on
        // all eight floats.
        const double* normalPointer = zero;
        const double* texturePointer = zero;
        if (piece.hasNormals()) {
            normalValue[0] = piece.normals[c].x;
            normalValue[1] = piece.normals[c].y;
            normalValue[2] = piece.normals[c].z;
            normalPointer = normalValue;
        }
        if (piece.hasTexCoords()) {
            texture[0] = piece.texCoords[c].x;
            texture[1] = piece.texCoords[c].y;
            texture[2] = piece.texCoords[c].z;
            texturePointer = texture;
        }
        indices.append(addWeldedVertex(position, normalPointer, texturePointer));
    }
    // A polygon record counts its corners in 16 bits.
    if (n < 3 || n > 0xFFFF) {
        // Takes back the indices just appended, so no run is left without a record. The vertices
        // stay, since other faces may already use them.
        indices.setCount(first);
        return;
    }
    PackedPolygon record;
    record.kind = 0;
    record.vertexCount = static_cast<unsigned short>(n);
    record.firstIndex = first;
    record.material = static_cast<short>(piece.material);
    record.altMaterial = static_cast<short>(piece.material);
    record.group = piece.group;
    polygons.append(record);
}

// Overwrites the texture coordinates of cartoon polygons in place, without slicing or adding
// vertices. Returns 1 in every case, also when there was nothing to do.
int PackedObjDB::applyCartoonCoordinates(DisplayMaterials* object, const double direction[3], const Matrix4& matrix) {
    if (!object) return 1;
    const int stackTotal = object->materialStackCount();
    StyleCache cartoon(object, DisplayMaterials::kCartoon);
    bool anyCartoon = false;
    // Stops at the first cartoon stack; if there is none, the walk over all corners is spared.
    for (int i = 0; i < stackTotal && !anyCartoon; ++i) anyCartoon = cartoon.uses(i);
    if (!anyCartoon) return 1;

    for (int p = 0; p < polygons.count(); ++p) {
        const PackedPolygon& record = polygons[p];
        if (!cartoon.uses(record.material)) continue;
        for (int c = 0; c < record.vertexCount; ++c) {
            // A vertex shared by several cartoon polygons is written repeatedly with the same
            // value, which depends on its normal alone, and the loop leaves normals unchanged.
            PackedVertex& v = vertices[indices[record.firstIndex + c]];
            const float s = static_cast<float>(cartoonValue(Vector3(v.nx, v.ny, v.nz), direction, matrix));
            v.u = s;
            v.v = s;
        }
    }
    return 1;
}

// Orders the polygon records by the distance from the eye to the average of their corners,
// farthest first. The eye is moved through the inverse matrix once, so the vertices need no
// transforming.
void PackedObjDB::sortPolygonsBackToFront(const Vector3& eyePoint, const Matrix4& matrix) {
    Matrix4 inverse;
    Vector3 eye = eyePoint;
    // A singular matrix has no inverse: the eye is then taken as given.
    if (Matrix4::inverse(inverse, matrix) == 0) Matrix4::transformPoint(eye, inverse, eyePoint);

    const int polygonTotal = polygons.count();
    std::vector<float> keys(polygonTotal);
#pragma omp parallel for schedule(static) if (polygonTotal > kParallelThreshold)
    for (int p = 0; p < polygonTotal; ++p) {
        const PackedPolygon& record = polygons[p];
        // Avoids dividing by zero below; key 0 places an empty polygon behind all those at a
        // positive distance.
        if (record.vertexCount == 0) {
            keys[p] = 0;
            continue;
        }
        float sum[3] = {0, 0, 0};
        for (int c = 0; c < record.vertexCount; ++c) {
            const PackedVertex& v = vertices[indices[record.firstIndex + c]];
            sum[0] += v.x;
            sum[1] += v.y;
            sum[2] += v.z;
        }
        // For an eye at the origin, corners (0, 0, 3), (3, 0, 3) and (0, 3, 3) average to (1, 1,
        // 3), so the key is the root of 11, about 3.32.
        const float scale = 1.0f / record.vertexCount;
        const float dx = sum[0] * scale - static_cast<float>(eye.x);
        const float dy = sum[1] * scale - static_cast<float>(eye.y);
        const float dz = sum[2] * scale - static_cast<float>(eye.z);
        const float squared = dx * dx + dy * dy + dz * dz;
        // NaN keys sort last so that the order stays a strict weak order.
        keys[p] = squared > 0 ? std::sqrt(squared) : (std::isnan(squared) ? -INFINITY : 0.0f);
    }

    std::vector<int> order(polygonTotal);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so polygons at equal distance keep their order: keys 2, 5, 2 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] > keys[b]; });

    // Records are read from a copy because the loop overwrites the list as it goes. Only records
    // move; their firstIndex stays valid since the index list is untouched.
    const DynArray<PackedPolygon> old = polygons;
    for (int i = 0; i < polygonTotal; ++i) polygons[i] = old[order[i]];
}
