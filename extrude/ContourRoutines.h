#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// Routines on one closed contour of an extruded object's outline, shared by the face builder and the side
// builder: the u coordinate along the contour, vertex normals and the mitred offset with repair of the points
// that come too close to the contour.
namespace contour {

// u from 0 along the contour, normalised by its length (the closing segment counted when closed); -1 when
// the length is not positive (u then holds the plain sums).
int arcParameters(const DynArray<Point2D>& points, bool closed, DynArray<double>& u);

// Unit normals of a closed contour, each to the right of the mean of its two edges (outward for a
// counter-clockwise contour).
void vertexNormals(const DynArray<Point2D>& points, DynArray<Point2D>& normals);

// Which corners take the plain offset along one edge's normal when the other edge is shorter than 0.01: the
// face's corners that turn against the offset, or the side builder's clockwise corners.
enum class SharpCorners { AgainstOffset, Clockwise };

// The contour moved by d to its right-hand side, point i of the result belonging to point i of the contour;
// each corner is the crossing of its two moved edges. With a repair mode other than 0, points that come closer
// than 0.999 d to the contour are drawn back (1: onto the last free point of their run; 2: the same where the
// contour edge met lies within 5 points of the run's end, else the run is left and reported).
void offsetContour(const DynArray<Point2D>& points, double d, int repairMode, SharpCorners rule,
                   DynArray<Point2D>& result);

} // namespace contour
