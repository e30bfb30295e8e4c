#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// Whether every two segments that share no end vertex lie farther apart than `apart`, measured point to segment
// with room for the rounding of the measure, and clearly do not cross. The segments' boxes, grown by half of
// `apart` each, are swept along the longer side of all of them, filed once each in columns of equal width, one
// per segment: only pairs whose grown boxes meet are measured. It answers false rather than decide where the
// measures cannot tell (segments on nearly one line within the boxes' reach), and where the pairs looked at or
// measured outgrow a few per segment, where the question costs more than the work it would spare.
// from[i], to[i] (i < n): the end vertices of segment i in points; largest: the largest magnitude among their
// coordinates.
bool segmentsLieApart(const int32_t* from, const int32_t* to, int32_t n, const DynArray<Point2D>& points, double apart,
                      double largest);
