#pragma once
// Smoothing at one position shared by many corners, with creases among their faces. Taken pair by pair in corner
// order, a corner r and a later corner q either meet within the crease angle, and q's vertex takes the shading
// group of r's, or they meet across a crease while naming one vertex, and q moves to a copy of that vertex (the
// first copy of it whose creating face lies within the angle of q's face, else a new one). The outcome depends
// on that order; comparing every pair grows with the square of the corners. This walk reaches the same outcome
// by following each vertex's corners through their copies, and by asking grids of normals for the latest face
// within the angle, instead of comparing every pair.

#include "foundation/Vector3.h"

#include <utility>
#include <vector>

struct CreaseFanOutcome {
    std::vector<int> vertexOf;                      // the vertex every corner ends on
    std::vector<int> copiedFrom;                    // the copies to append, in order: the vertex each copies
    std::vector<std::pair<int, int>> shadingGroups; // (vertex, group) for every vertex the corners end on or left
};

// vertex[i] and normal[i] (a unit face normal) of every corner at the position, in corner order; limit is the
// crease limit (a cosine), the first copy gets index firstCopy, and every vertex starts in a group of its own.
// Returns false, having set nothing, for normals or a limit the grids cannot answer exactly; the caller then
// compares the pairs itself.
bool walkCreaseFan(const std::vector<int>& vertex, const std::vector<Vector3>& normal, double limit, int firstCopy,
                   CreaseFanOutcome& outcome);
