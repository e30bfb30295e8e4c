#pragma once
// Conversions that bring a mesh into the shape a model file format can hold. Each reads source through the
// geometry interface, writes target through it, leaves the source unchanged and returns 0.

class GeometryInterface;

// Cuts every polygon into a fan of pieces of at most `sides` corners (3 or 4) that all start at corner 0; a
// face's piece without area (collinear corners) is left out, and a four-corner piece of which one half (cut
// from corner 0) has no area becomes the triangle of its other half. target must start empty: it receives the source's
// elements in index order and the source's indices.
int quadrangulate(GeometryInterface& source, GeometryInterface& target, int sides);

// Copies the polygons of one material with only the elements they use, numbered in order of first use; the
// copies get material 0.
int extractMaterial(GeometryInterface& source, GeometryInterface& target, int material);

// Copies convex polygons whole and triangulates the others in their own plane (a simple polygon of n corners
// into n - 2 triangles of positive area, by ear clipping); polygons without a plane
// (fewer than 3 corners, collinear corners) are dropped. target must start empty, as for quadrangulate.
int triangulateConcave(GeometryInterface& source, GeometryInterface& target);
// As triangulateConcave, with the convex polygons fanned too: every face becomes triangles in one pass, without
// a mesh of convex pieces between.
int triangulateGeometry(GeometryInterface& source, GeometryInterface& target);

// Which polygons cleanFaceCorners keeps.
enum class KeptPolygons { kEveryKind, kFacesOnly };

// Copies the elements and the polygons (lines and points only with kEveryKind), each face without the corners
// that repeat the position before them (the last against the first too): a triangle stored as a quadrilateral
// with a repeated corner becomes the one triangle it is. Faces whose corners all lie on one
// line are dropped. target must start
// empty, as for quadrangulate.
int cleanFaceCorners(GeometryInterface& source, GeometryInterface& target, KeptPolygons kept);
