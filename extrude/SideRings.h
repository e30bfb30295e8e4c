#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"

class PackedObjDB;
class PolyShape2;

// One contour of an outline as the side and end-cap builders sweep along it: its points closed explicitly (the
// last repeats the first), the u texture coordinate of each, and the 2D normal and tangent as vectors.
struct ContourFrame {
    DynArray<Point2D> points;
    DynArray<double> u;
    DynArray<Vector3> normals;
    DynArray<Vector3> tangents;

    // The loop of the shape from its start edge (every point of it); u runs the other way round a hole (odd
    // depth). False when the loop yields no point.
    bool take(const PolyShape2& shape, int start, int depth);
};

namespace siderings {

// The rotation that stands a lathe's build axis (1 X, 2 Y, 3 Z) up along z.
Matrix4 axisMatrix(int buildAxis);

// Unit tangents of a cross-section's points: the sum of the unit incoming and outgoing directions.
void profileTangents(const DynArray<Point2D>& points, DynArray<Point2D>& tangents);

// Whether the ring at the end of a closed cross-section should share the first ring instead: it lies on it and
// the surface turns there by less than about 41 degrees.
bool returnsToFirstRing(const PackedObjDB& mesh, int firstRing, int secondRing, int previousRing, int ring);

// Drops the flat cap polygons facing along z by the given sign (+1 front, -1 back) from among the first
// capVertices vertices, the caps the walls were appended to; answers whether there were any.
bool dropCapPolygons(PackedObjDB& mesh, int capVertices, float facing);

} // namespace siderings
