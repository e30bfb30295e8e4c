#pragma once

#include <algorithm>

#include "foundation/Point2D.h"

// How near two segments lie: the measures the proximity grid, the ordered sweeps and the separation test of
// small shapes share, so that they agree on every pair.
namespace proximity {
// The squared distance from p to the segment a-b.
inline double pointSegmentDistanceSquared(const Point2D& p, const Point2D& a, const Point2D& b) {
    const Point2D d = b - a;
    const double length2 = d.lengthSquared();
    double t = length2 > 0.0 ? d.dot(p - a) / length2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    return (p - (a + d * t)).lengthSquared();
}

// Whether the segments a-b and c-d cross or touch, by the signs of the ends' sides (a wrong sign from rounding
// only comes with an end within rounding of the other segment, which the distances catch).
inline bool segmentsMeet(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d) {
    const Point2D ab = b - a, cd = d - c;
    const double s1 = ab.cross(c - a), s2 = ab.cross(d - a);
    const double s3 = cd.cross(a - c), s4 = cd.cross(b - c);
    return ((s1 <= 0.0 && s2 >= 0.0) || (s1 >= 0.0 && s2 <= 0.0)) &&
           ((s3 <= 0.0 && s4 >= 0.0) || (s3 >= 0.0 && s4 <= 0.0));
}

// Whether the segments lie within reach of each other: they meet, or an end lies within reach of the other.
inline bool segmentsWithin(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, double reach) {
    const double reach2 = reach * reach;
    return pointSegmentDistanceSquared(c, a, b) <= reach2 || pointSegmentDistanceSquared(d, a, b) <= reach2 ||
           pointSegmentDistanceSquared(a, c, d) <= reach2 || pointSegmentDistanceSquared(b, c, d) <= reach2 ||
           segmentsMeet(a, b, c, d);
}
} // namespace proximity
