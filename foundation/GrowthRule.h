#pragma once

#include <climits>
#include <cstdint>

#include "foundation/OutOfMemory.h"

// The one growth rule shared by AString and DynArray: the grow step doubles once some capacity exists, the new
// capacity is a whole multiple of the step above what is needed, and after every reallocation the step is reset
// from the new capacity. Doubling the step keeps appends amortised linear.
namespace growthrule {

inline constexpr int smallStep = 10;

// Grow step after a reallocation to `capacity` elements.
inline int stepAfterReserve(int capacity) {
    return capacity >= 40 ? capacity / 4 : smallStep;
}

// Capacity to reserve so that `needed` elements fit; doubles `step` when `capacity` is already above 0.
inline int targetCapacity(int capacity, int& step, int needed) {
    if (step < 1) step = smallStep;
    if (capacity > 0) step = step > INT_MAX / 2 ? INT_MAX : step * 2;
    const int64_t target = static_cast<int64_t>(step) * (needed / step + 1);
    if (target > INT_MAX) throwOutOfMemory();
    return static_cast<int>(target);
}

} // namespace growthrule
