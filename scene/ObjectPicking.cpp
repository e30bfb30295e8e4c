// Where a segment first meets an object's geometry.
#include "geometry/PackedObjDB.h"
#include "foundation/Plane.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"

#include <vector>

// Finds the nearest polygon that a segment crosses. The segment is taken into object space,
// rejected early against the object's box and then each polygon's box, and tested against the
// edges and plane of those that remain. On entry *t is the farthest fraction accepted, and a hit
// lowers it, so one value can be carried through several objects to find the nearest.
bool Object::pickSegment(const Vector3& segmentA, const Vector3& segmentB, int* polygon, double* t, bool local,
                         bool preview2D) {
    *polygon = -1;
    const int variant = preview2D ? 2 : 0;
    Matrix4 m;
    if (!local) Matrix4::inverse(m, worldMatrix());
    const Vector3 a = m.transformPoint(segmentA), b = m.transformPoint(segmentB);
    if (!segmentMeetsBox(a, b, localBounds(variant))) return false;
    // A null object, or a mesh with vertices but no polygons, is picked by its box alone: the
    // result is true with *polygon at -1 and *t unchanged.
    if (isNullObject(this)) return true;
    uint32_t serial = 0;
    PackedObjDB* mesh = evaluateGeometry(variant, &serial);
    if (mesh == nullptr) return false;
    if (mesh->polygons.count() == 0) return mesh->vertexCount() > 0;

    const Vector3 direction = b - a;
    double best = *t;
    DynArray<Vector3> corners;
    for (int p = 0; p < mesh->polygons.count(); ++p) {
        const PackedPolygon& record = mesh->polygons[p];
        const int k = record.vertexCount;
        corners.setCount(0);
        Bounds3 box;
        for (int c = 0; c < k; ++c) {
            Vector3 q = mesh->position(mesh->indices[record.firstIndex + c]);
            corners.append(q);
            box.extendByPoint(q);
        }
        if (k == 0 || !segmentMeetsBox(a, b, box)) continue;

        // The sign of each triple product tells on which side of an edge the line passes. Mixed
        // signs mean it passes outside, which holds for convex polygons.
        bool negative = false, nonNegative = false;
        for (int c = 0; c < k; ++c) {
            const Vector3& start = corners[(c + k - 1) % k];
            Vector3 edge = corners[c] - start;
            // Edges shorter than about 0.03 units give no reliable side.
            if (edge.lengthSquared() < 0.001) continue;
            double side = (start - a).dot(edge.cross(direction));
            if (side < 0)
                negative = true;
            else
                nonNegative = true;
        }
        if (negative && nonNegative) continue;

        Plane plane;
        if (plane.fitPolygon(corners.data(), corners.count()) != 0) continue;
        Vector3 n(plane.a, plane.b, plane.c);
        if (!(n.dot(n) > 0)) continue;
        double da = n.dot(a) + plane.d, db = n.dot(b) + plane.d;
        // Equal distances mean the segment runs parallel to the plane, and the division below
        // would be by zero.
        if (da == db) continue;
        // With da = 2 and db = -6 the crossing lies at f = 0.25, a quarter of the way from a to b.
        double f = da / (da - db);
        if (f < 0 || f > 1 || !(f < best)) continue;
        *polygon = p;
        *t = f;
        best = f;
    }
    return *polygon != -1;
}
