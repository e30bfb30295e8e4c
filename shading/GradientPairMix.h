#pragma once

// The colours the mixing between two neighbouring stops works from, in the mixing method's colour model (the
// Special RGB middle colour made), with the reciprocals of the pair's span and of the two parts its midpoint
// makes (0 for an empty part), so that a sample multiplies instead of dividing.
struct GradientPairMix {
    double start[3], middle[3], end[3];
    double inverseSpan = 0, inverseToMiddle = 0, inverseFromMiddle = 0;
};
