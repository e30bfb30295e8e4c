#pragma once

// curvemath's unit vectors two at a time, for processors with packed doubles. A packed square root, product or
// quotient rounds each lane as the single operation does, so each lane is unit()'s result to the bit.

#ifdef __SSE2__
#include <emmintrin.h>

namespace curvemath {

// The vectors (x[0], y[0]) and (x[1], y[1]) made unit, a zero one left as it is, as unit() makes them. Gives
// both lengths.
inline __m128d unitLanes(__m128d x, __m128d y, __m128d& unitX, __m128d& unitY) {
    const __m128d length = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)));
    const __m128d positive = _mm_cmpgt_pd(length, _mm_setzero_pd());
    unitX = _mm_or_pd(_mm_and_pd(positive, _mm_div_pd(x, length)), _mm_andnot_pd(positive, x));
    unitY = _mm_or_pd(_mm_and_pd(positive, _mm_div_pd(y, length)), _mm_andnot_pd(positive, y));
    return length;
}

} // namespace curvemath

#endif
