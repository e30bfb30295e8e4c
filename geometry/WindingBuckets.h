#pragma once

#include "foundation/DynArray.h"
#include "geometry/SweepEdge.h"

// The winding sums of a sweep's tests on shapes of a few hundred edges, without sorting anything: the span of
// positions is cut into as many equal buckets as there are edges, every edge is filed in each bucket its
// positions reach, and a test counts the edges of its own bucket that span its position. A test counts exactly
// the edges the active list counts there, through the same countLine, so the sums agree to the last bit; the
// buckets only save the two sorts the active list needs, which cost more than the counting on glyphs.
//
// False, with the sums untouched, where the edges would fill the buckets many times over (many edges that
// each reach across much of the span): the active list costs less there. The edges must all be finite
// (WindingSlabs::accepts).
bool sumByBuckets(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, DynArray<WindingSums>& sums);
