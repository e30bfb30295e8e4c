#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

#include <cstdint>

// Renderers draw a polygon as the fan of triangles about its first corner. A cap piece whose corners include
// points on the line of a side (where the decomposition's cuts end) gives that fan triangles without area unless
// it starts at the right corner; these routines find that corner, or cut the piece into triangles that all have
// an area when no corner serves.
namespace capfans {

// The corners (indices into points, in drawing order) as one or more polygons, each listed as its corner count
// followed by its corners, whose fans hold no triangle without area. Triangles that have none are dropped.
void fanSafePolygons(const DynArray<Point2D>& points, const DynArray<int32_t>& corners, DynArray<int32_t>& out);

} // namespace capfans
