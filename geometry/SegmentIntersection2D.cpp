// SegmentIntersection2D: Intersects the closed segments a-b and c-d.
#include "geometry/SegmentIntersection2D.h"

bool intersectSegments2D(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, Point2D* out) {
    const Point2D d1 = b - a, d2 = d - c;
    // Cross product of the two directions: zero when they are parallel or a segment has no length.
    const double g = d2.y * d1.x - d2.x * d1.y;
    const double sNumerator = (a.y - c.y) * d2.x - d2.y * (a.x - c.x);
    const double uNumerator = (a.y - c.y) * d1.x - (a.x - c.x) * d1.y;
    if (g != 0.0) {
        // Fractions along a-b and c-d: (0,0)-(2,0) against (1,-1)-(1,1) gives g = 4, both
        // numerators 2, so s = u = 0.5 and the point (1,0).
        const double s = sNumerator / g, u = uNumerator / g;
        if (s < 0.0 || s > 1.0 || u < 0.0 || u > 1.0) return false;
        *out = a + d1 * s;
        return true;
    }
    if (sNumerator != 0.0 && uNumerator != 0.0) return false;
    *out = d.x < c.x ? d : c;
    return true;
}
