// SideRings: one contour of an outline as the side and end-cap builders sweep along it.
#include "extrude/SideRings.h"

#include "extrude/ContourRoutines.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolyShape2.h"

#include <cmath>

namespace {

// Turns a loop of linked edges into the closed, parallel arrays a sweep walks, and settles the
// questions around that sweep: how a cross-section turns, whether its end meets its start, and
// which flat caps have to go. The contour's arrays share one index, and their last entry stands
// for the first point again. The mesh routines work on vertices the caller has already appended.
Point2D unitAbove(const Point2D& d, double least) {
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > least ? Point2D(d.x / length, d.y / length) : d;
}

Vector3 position(const PackedObjDB& mesh, int i) {
    const PackedVertex& v = mesh.vertices[i];
    return Vector3(v.x, v.y, v.z);
}

} // namespace

bool ContourFrame::take(const PolyShape2& shape, int start, int depth) {
    points.setCount(0);
    u.setCount(0);
    normals.setCount(0);
    tangents.setCount(0);
    const int edges = shape.prec.count();
    // A loop holds each edge once, so the walk is bounded by the edge count, whatever the loop's length.
    for (int e = start, steps = 0; e >= 0 && e < edges && steps < edges; ++steps) {
        const int vertex = shape.prec[e].vertexID;
        if (vertex < 0 || vertex >= shape.points.count()) break;
        points.append(shape.points[vertex]);
        e = shape.prec[e].next;
        if (e == start) break;
    }
    if (points.count() == 0) return false;
    DynArray<Point2D> normal2;
    contour::vertexNormals(points, normal2);
    // The normals are computed on the open loop and closed afterwards, so the seam gets the first
    // normal unchanged. A lone point has a count of 2 from here on, hence the tests against 2
    // below.
    points.append(points[0]);
    normal2.append(normal2[0]);
    const bool hole = (depth & 1) != 0;
    if (points.count() == 2) {
        u.append(1.0);
        u.append(0.0);
    } else {
        contour::arcParameters(points, true, u);
        if (hole)
            for (int i = 0; i < u.count(); ++i) u[i] = 1.0 - u[i];
    }
    for (int i = 0; i < normal2.count(); ++i) {
        const Point2D& n = normal2[i];
        // A squared length below 0.00001 (a length below about 0.003) gives no usable direction,
        // so fixed unit axes stand in. Otherwise the tangent is the normal turned a quarter turn:
        // (1, 0) gives (0, 1).
        if (n.x * n.x + n.y * n.y < 0.00001) {
            normals.append(Vector3(0, 1, 0));
            tangents.append(Vector3(1, 0, 0));
        } else {
            normals.append(Vector3(n.x, n.y, 0));
            tangents.append(Vector3(-n.y, n.x, 0));
        }
    }
    if (points.count() > 2) u[u.count() - 1] = hole ? 0.0 : 1.0;
    return true;
}

namespace siderings {

Matrix4 axisMatrix(int buildAxis) {
    Matrix4 m;
    if (buildAxis == 1)
        m.makeEulerRotation(0, 90, 0);
    else if (buildAxis == 2)
        m.makeEulerRotation(-90, 0, 0);
    return m;
}

void profileTangents(const DynArray<Point2D>& points, DynArray<Point2D>& tangents) {
    tangents.setCount(0);
    const int n = points.count();
    for (int j = 0; j < n; ++j) {
        // An end point lacks one neighbour; the missing direction is zero, so the other decides
        // alone. Steps of 0.001 or less stay unscaled and hardly weigh in the sum.
        const Point2D in = j > 0 ? unitAbove(points[j] - points[j - 1], 0.001) : Point2D(0, 0);
        const Point2D out = j + 1 < n ? unitAbove(points[j + 1] - points[j], 0.001) : Point2D(0, 0);
        tangents.append(unitAbove(in + out, 0.0));
    }
}

bool returnsToFirstRing(const PackedObjDB& mesh, int firstRing, int secondRing, int previousRing, int ring) {
    if (firstRing < 0 || secondRing < 0 || ring >= mesh.vertices.count()) return false;
    const Vector3 first = position(mesh, firstRing);
    const Vector3 here = position(mesh, ring);
    if ((here - first).lengthSquared() >= 0.001) return false;
    const Vector3 a = Vector3::normalized(position(mesh, secondRing) - first);
    const Vector3 b = Vector3::normalized(here - position(mesh, previousRing));
    return a.dot(b) > 0.75;
}

bool dropCapPolygons(PackedObjDB& mesh, int capVertices, float facing) {
    DynArray<PackedPolygon> kept;
    DynArray<int> indices;
    bool dropped = false;
    for (const PackedPolygon& polygon : mesh.polygons) {
        const int first = polygon.vertexCount > 0 ? mesh.indices[polygon.firstIndex] : -1;
        // The first vertex decides for the whole polygon. Walls follow the caps in the vertex
        // list, so an index from capVertices on belongs to a wall.
        if (first >= 0 && first < capVertices && mesh.vertices[first].nz == facing) {
            dropped = true;
            continue;
        }
        PackedPolygon moved = polygon;
        // Kept polygons close the gaps in the index list: when the second of three triangles goes,
        // the third moves from 6 to 3. Vertices stay where they are, so the copied indices remain
        // valid.
        moved.firstIndex = indices.count();
        for (int k = 0; k < polygon.vertexCount; ++k) indices.append(mesh.indices[polygon.firstIndex + k]);
        kept.append(moved);
    }
    if (dropped) {
        mesh.polygons = kept;
        mesh.indices = indices;
    }
    return dropped;
}

} // namespace siderings
