#pragma once

#include <algorithm>

// Where an offset lies across an area of a size, from 0 at its first pixel to 1 at its last, pinned to 0..1. An
// area narrower than 2 pixels has no span to divide by and answers 0.
inline double ovAreaFraction(int offset, int size) {
    if (size < 2) return 0.0;
    return std::clamp(static_cast<double>(offset) / (size - 1), 0.0, 1.0);
}
