#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/IndexPair.h"

// Whether no two edges that start at different vertices start within tolerance of each other, by the measure
// the welding of shapes applies (the squared distance against the squared tolerance): then that welding merges
// nothing, and no pair of its sweep need be listed. Edges whose vertex is not a point (deleted ones) take no part.
// The starts are filed once each in columns along x, one per edge and several times the tolerance wide, and
// measured against those of their own column and the next. It answers false rather than decide where a point is
// not finite, the columns come out narrower than that, or the pairs measured outgrow a few per edge.
bool edgeStartsLieApart(const DynArray<IndexPair>& edges, const DynArray<Point2D>& points, double tolerance);
