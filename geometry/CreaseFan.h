#pragma once
// Many faces meeting at one position (the centre of a fan, the pole of a sphere) would need a comparison of
// every pair of their normals to decide which of them are smoothed together. Most such fans are smooth
// throughout: every pair meets within the crease angle. This test recognises that case in one pass, so that
// the smoothing code can apply the outcome of all pairs at once.

#include "foundation/Vector3.h"

// Whether every pair of count normals (unit or zero), normalAt(i) giving the i-th, has a dot product at or
// above the crease limit, as the pairwise comparison a.dot(b) >= limit would decide it. The answer is exact
// for identical normals and otherwise conservative: a margin far above rounding answers false for pairs near
// the limit, which are then compared one by one.
template <class NormalAt>
bool allPairsSmooth(int count, NormalAt normalAt, double limit) {
    if (count < 2) return true;
    const Vector3 first = normalAt(0);
    bool identical = true;
    Vector3 sum = first;
    for (int i = 1; i < count; ++i) {
        const Vector3 n = normalAt(i);
        identical = identical && n.x == first.x && n.y == first.y && n.z == first.z;
        sum += n;
    }
    if (identical) return first.dot(first) >= limit;
    // Every normal lies within the angle acos(leastDot) of their mean direction, so two of them lie within
    // twice that angle of each other.
    const double length = sum.length();
    if (!(length > 0.0)) return false; // also NaN
    const Vector3 axis = sum / length;
    double leastDot = 1.0;
    for (int i = 0; i < count; ++i) {
        const double d = axis.dot(normalAt(i));
        if (!(d >= 0.0)) return false;
        if (d < leastDot) leastDot = d;
    }
    constexpr double kMargin = 1e-9;
    return 2.0 * leastDot * leastDot - 1.0 - kMargin >= limit;
}
