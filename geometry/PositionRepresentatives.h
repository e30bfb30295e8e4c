#pragma once
// Groups the vertices of a packed mesh by position: vertices closer than 0.0001 stand for one position when
// the mesh is smoothed.

#include "geometry/PackedVertex.h"

#include <vector>

// Gives every vertex the representative of its position: vertices are taken in increasing x (equal x in
// index order, a NaN x last), each one still without representative becomes its own, and passes its
// representative on to the later vertices within 0.0001 of it that have none yet.
std::vector<int> positionRepresentatives(const PackedVertex* vertices, int count);
