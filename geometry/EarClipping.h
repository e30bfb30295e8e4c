#pragma once
// Cuts a simple polygon into triangles by clipping ears: a polygon of n corners gives exactly n - 2 triangles,
// each of positive area, also when it is concave or has corners on a straight run (such a corner is never
// clipped as an ear, so no triangle without area is made). A polygon that crosses itself has no such cut: once
// no ear is left, the rest becomes the fan from its first corner, as its corner order draws it, less the pieces
// without area.

#include "foundation/Point2D.h"

#include <array>
#include <vector>

// The triangles as corner numbers of `corners` (the ears turn the way the polygon turns). Consecutive corners
// at the same point count once. Empty when they all lie on one line.
std::vector<std::array<int, 3>> clipEars(const std::vector<Point2D>& corners);
