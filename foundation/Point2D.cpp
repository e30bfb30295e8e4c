// Point2D: a 2D point or direction in double precision (y up).
#include "foundation/Point2D.h"

#include <cmath>

// Compares points by coordinate and measures the distance from a point to a segment.
bool Point2D::nearlyEquals(const Point2D& p, const Point2D& q) {
    constexpr double tolerance = 1e-6;
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}

double Point2D::distanceToSegment(const Point2D& a, const Point2D& b, Point2D& foot) const {
    // A segment of no length would make the division for t zero by zero.
    if (a.x == b.x && a.y == b.y) {
        foot = a;
        return std::hypot(x - a.x, y - a.y);
    }
    const Point2D ab = b - a;
    const double t = ab.dot(*this - a) / ab.lengthSquared();
    if (t >= 0 && t <= 1) {
        foot = a + ab * t;
        // The cross product is the parallelogram's area, so dividing by the base length leaves the
        // height above the line.
        return std::fabs(ab.cross(a - *this)) / std::sqrt(ab.lengthSquared());
    }
    const double toA = std::hypot(x - a.x, y - a.y);
    const double toB = std::hypot(x - b.x, y - b.y);
    foot = toA < toB ? a : b;
    return toA < toB ? toA : toB;
}
