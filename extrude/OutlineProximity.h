#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"
#include "geometry/Line2D.h"

// Small tests on a closed 2D polygon (edge i runs from point i to point (i + 1) mod n) that the contour offsets
// use to find where an offset point comes too close to the contour it was made from, and the edges that enter
// and leave a point when some edges have no length; with two 3D areas of the side builder.
namespace outlineproximity {

// The edge ending at point index (mod n), starting at the nearest earlier point that gives it a length; a
// zero-length edge when all points coincide.
Line2D incomingEdge(int index, const DynArray<Point2D>& polygon);
// The edge starting at point index, ending at the nearest later point that gives it a length.
Line2D outgoingEdge(int index, const DynArray<Point2D>& polygon);
// Whether the point lies closer than the distance to the edge (edges shorter than sqrt(0.001) never count).
bool isNearEdge(int edge, const DynArray<Point2D>& polygon, const Point2D& point, double distance);
// The first edge, in index order, that the point lies closer than the distance to.
bool findNearEdge(const Point2D& point, const DynArray<Point2D>& polygon, double distance, int* edge);
// The last point of the segment from -> to that stays at least the distance away from the polygon (to within
// 0.001 of the segment's parameter), with the index plus one of the edge met there; the edge is not written
// when the segment never comes near.
void approachPoint(const DynArray<Point2D>& polygon, const Point2D& from, const Point2D& to, double distance,
                   Point2D* point, int* edge);

double triangleArea3(const Vector3& a, const Vector3& b, const Vector3& c);
// The area of a planar 3D polygon as a fan from its first point; 0 for fewer than three points.
double polygonArea3(const DynArray<Vector3>& points);

} // namespace outlineproximity
