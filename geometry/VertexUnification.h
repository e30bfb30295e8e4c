#pragma once
// Bringing a mesh into the forms that model writers need: one index per corner, or nearby positions merged.

class GeometryInterface;

// Turns a mesh whose corners index positions, texture coordinates and normals independently into one whose
// k-th vertex is element k of all three arrays (zeros where a corner had none). Only faces of 3 or more
// corners are kept. target must start empty. Returns 0.
int unifyVertices(GeometryInterface& source, GeometryInterface& target);

// Merges positions within tolerance of each other, compared through the positions they have already merged
// into, and rebuilds every polygon as a face on the merged positions. target must start empty. Returns 0.
int weldPositions(GeometryInterface& source, GeometryInterface& target, double tolerance);
