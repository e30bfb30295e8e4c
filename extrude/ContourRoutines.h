#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"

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
// contour edge met lies within 5 points of the run's end, else the run is left and reported). Under the face's
// rule a negative d is the contour run backwards and moved by -d, so that a face drawn in is repaired too.
void offsetContour(const DynArray<Point2D>& points, double d, int repairMode, SharpCorners rule,
                   DynArray<Point2D>& result);

// The parallel arrays of a swept contour: one entry per contour point in each, so that cutting the contour keeps
// them in step. Angles are bearings around a centre: 0 straight above (+y), 90 to the right.
struct SweepArrays {
    DynArray<Point2D>& base; // the contour itself (angles are measured on it)
    DynArray<Point2D>& ring; // the contour moved by the bevel offset
    DynArray<double>& u;     // texture coordinate along the contour
    DynArray<Vector3>& normals;
    DynArray<Vector3>& tangents;
};

// Inserts a point where the ray from the centre at the bearing first crosses an edge (edges tried from the last
// down), blending every array; nothing where the ray meets no edge away from its ends. Returns 0.
int insertAngleCrossing(double angle, const Point2D& centre, SweepArrays arrays);

// Keeps the part of the contour between the two bearings around the centre of its box and adds the points of the
// two flat cut faces (a closed cross-section repeats its end points with the cut faces' normals; an open one is
// closed through the centre). 0 when cut; -1 when the angles are equal (all arrays emptied) or a crossing was
// not found (the arrays are left uncut).
int cutToBuildAngles(bool closed, double start, double end, SweepArrays arrays);

} // namespace contour
