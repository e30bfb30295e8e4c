#pragma once
// Cutting of one polygon along a regular 3D grid: the mesh builders dice large faces so that warps and flags
// bend them smoothly and texture coordinates stay well sampled.

#include "foundation/Vector3.h"

#include <cstdint>
#include <vector>

// One polygon on its way through the grid slicer, and each piece handed on by it. The lists grow as needed:
// a polygon is not limited to a fixed number of corners, and cutting a concave polygon can add many.
struct SlicePolygon {
    int32_t material = 0; // caller's tags, copied unchanged to every piece
    int32_t group = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> texCoords; // empty, or one per position
    std::vector<Vector3> normals;   // empty, or one per position

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int texCoordCount() const { return static_cast<int>(texCoords.size()); }
    int normalCount() const { return static_cast<int>(normals.size()); }
    bool hasTexCoords() const { return !texCoords.empty(); }
    bool hasNormals() const { return !normals.empty(); }

    // Empties the corner lists, keeping tags and storage.
    void clearVertices();
    // Appends one corner; t and n are read only when the polygon carries that attribute.
    void appendVertex(const Vector3& p, const Vector3& t, const Vector3& n);
    // Drops the last corner with its attributes.
    void removeLastVertex();
};

// Receives every piece; the piece's storage is reused after the call returns.
using SliceCallback = void (*)(void* context, const SlicePolygon& piece);

// Cuts polygon along x = origin.x + k * cell.x for axis 0, then y, then z (a cell size of 0 leaves the axis
// uncut) and hands every piece of 3 or more corners to callback. Call with axis 0. An axis whose cell numbers
// cannot be walked (non-finite corners, numbers beyond 2^52) is left uncut. The work is bounded: a polygon
// whose cells would take far too long to walk stops the slicing, with the pieces handed on so far, and the
// answer is false.
bool slicePolygonByGrid(int axis, const SlicePolygon& polygon, const Vector3& cell, const Vector3& origin,
                        SliceCallback callback, void* context);

// Appends corner i of polygon to piece unless it repeats the piece's last position (squared distance < 0.001).
void appendSliceVertex(SlicePolygon& piece, const SlicePolygon& polygon, int i);

// Appends the point where the edge from corner i to corner i + 1 (cyclic) meets the plane coordinate[axis] =
// plane, under the same repeat rule; nothing when the edge is parallel to the plane.
void appendEdgeCrossing(int axis, SlicePolygon& piece, const SlicePolygon& polygon, int i, double plane);
