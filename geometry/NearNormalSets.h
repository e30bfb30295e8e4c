#pragma once
// The sets of faces that smooth together at one position: faces whose unit normals have a dot product at or
// above a crease limit are linked, and linked faces form one set. Many faces at one position would need every
// pair compared; a grid over the normals finds the same sets with few comparisons.

#include "foundation/Vector3.h"

#include <functional>
#include <vector>

// Calls link(i, j) for pairs of normals (unit or zero) whose dot product, computed as normals[i].dot(normals[j]),
// is at or above limit: enough such pairs that the sets they join are the sets that linking every such pair
// would join. sameSet(i, j) tells whether two normals are joined already. Returns false, having linked nothing,
// when the limit lies too close to 1 for the grid or a normal is not finite.
bool linkNearNormals(const std::vector<Vector3>& normals, double limit, const std::function<void(int, int)>& link,
                     const std::function<bool(int, int)>& sameSet);
