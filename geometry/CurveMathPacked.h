#pragma once

// curvemath's unit vectors two at a time, for processors with packed doubles. A packed square root, product or
// quotient rounds each lane as the single operation does, so each lane is unit()'s result to the bit.

#include "geometry/CurveMath.h"

#ifdef __SSE2__
#include <emmintrin.h>

namespace curvemath {

// The vectors (x[0], y[0]) and (x[1], y[1]) made unit, a zero one left as it is, as unit() makes them. Gives
// both lengths. Always inlined: the lanes stay in registers, where a call would pass them through memory.
[[gnu::always_inline]] inline __m128d unitLanes(__m128d x, __m128d y, __m128d& unitX, __m128d& unitY) {
    const __m128d squared = _mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y));
    // A lane whose squares over- or underflow (squaresOutOfRange) takes the single road, whose length is scaled.
    const __m128d zero = _mm_setzero_pd();
    const __m128d nonZero = _mm_or_pd(_mm_cmpneq_pd(x, zero), _mm_cmpneq_pd(y, zero));
    const __m128d tiny = _mm_and_pd(_mm_cmplt_pd(squared, _mm_set1_pd(DBL_MIN)), nonZero);
    if (_mm_movemask_pd(_mm_or_pd(_mm_cmpgt_pd(squared, _mm_set1_pd(DBL_MAX)), tiny)) != 0) {
        double xs[2], ys[2];
        _mm_storeu_pd(xs, x);
        _mm_storeu_pd(ys, y);
        const Point2D first = unit(Point2D{xs[0], ys[0]}), second = unit(Point2D{xs[1], ys[1]});
        unitX = _mm_set_pd(second.x, first.x);
        unitY = _mm_set_pd(second.y, first.y);
        return _mm_set_pd(hypotenuse(xs[1], ys[1]), hypotenuse(xs[0], ys[0]));
    }
    const __m128d length = _mm_sqrt_pd(squared);
    const __m128d positive = _mm_cmpgt_pd(length, _mm_setzero_pd());
    unitX = _mm_or_pd(_mm_and_pd(positive, _mm_div_pd(x, length)), _mm_andnot_pd(positive, x));
    unitY = _mm_or_pd(_mm_and_pd(positive, _mm_div_pd(y, length)), _mm_andnot_pd(positive, y));
    return length;
}

} // namespace curvemath

#endif
