// OutlineProximity: small tests on a closed 2D polygon that the contour offsets use.
#include "extrude/OutlineProximity.h"

#include <algorithm>
#include <cmath>

namespace outlineproximity {

namespace {

constexpr double kShortEdge = 0.001; // squared length below which an edge is never near
// The search in approachPoint halves an interval of length 1 until it is no longer than this,
// which takes ten passes: 1/512 is still too long, 1/1024 is not.
constexpr double kParameterStep = 0.001;

// Beyond either end the nearest point is the corner itself, and between them it is the foot of the
// perpendicular. The signed distance depends on the side of the edge, hence the absolute value.
double distanceToEdge(const Line2D& edge, const Point2D& q) {
    double t = edge.paramOf(q);
    if (t < 0.0) return std::sqrt((q - edge.origin).lengthSquared());
    if (t > 1.0) return std::sqrt((q - edge.end()).lengthSquared());
    return std::fabs(edge.signedDistance(q));
}

// A cheap first test that cannot lose a near point but lets some far ones through. For an edge
// from (0, 0) to (10, 0) and d = 2, the point (11.9, 1.9) passes although it is about 2.7 away.
bool insideGrownBox(const Point2D& a, const Point2D& b, const Point2D& q, double d) {
    return q.x >= std::min(a.x, b.x) - d && q.x <= std::max(a.x, b.x) + d && q.y >= std::min(a.y, b.y) - d &&
           q.y <= std::max(a.y, b.y) + d;
}

// Whether the point lies closer than d to edge i, the edge tested only when its grown box holds the point.
bool nearEdge(int i, const DynArray<Point2D>& polygon, const Point2D& q, double d) {
    int n = polygon.count();
    const Point2D& a = polygon[i];
    const Point2D& b = polygon[i + 1 == n ? 0 : i + 1];
    if (!insideGrownBox(a, b, q, d)) return false;
    if ((b - a).lengthSquared() < kShortEdge) return false;
    // The comparison is strict, so a point exactly d away is not near.
    return d > distanceToEdge(Line2D(a, b), q);
}

} // namespace

Line2D incomingEdge(int index, const DynArray<Point2D>& polygon) {
    int n = polygon.count();
    Line2D edge;
    if (n == 0) return edge;
    // The corners are stepped through with wrapping instead of a remainder each: these run for every corner of
    // every ring.
    int end = ((index % n) + n) % n;
    for (int step = 0; step < n; ++step) {
        const int start = end == 0 ? n - 1 : end - 1;
        edge.set(polygon[start], polygon[end]);
        if (edge.lengthSquared() != 0.0) break;
        // The skipped edge had no length, so the new end has the same coordinates as the corner
        // asked for. If all corners coincide, the loop stops after n steps with a zero-length
        // edge.
        end = start;
    }
    return edge;
}

Line2D outgoingEdge(int index, const DynArray<Point2D>& polygon) {
    int n = polygon.count();
    Line2D edge;
    if (n == 0) return edge;
    // The remainder of a negative number is negative in C++, hence the added n: index -1 with four
    // corners gives -1, then 3.
    int start = ((index % n) + n) % n;
    for (int step = 0; step < n; ++step) {
        const int end = start + 1 == n ? 0 : start + 1;
        edge.set(polygon[start], polygon[end]);
        if (edge.lengthSquared() != 0.0) break;
        start = end;
    }
    return edge;
}

bool isNearEdge(int edge, const DynArray<Point2D>& polygon, const Point2D& point, double distance) {
    int n = polygon.count();
    // Unlike the corner index above, the edge index is not wrapped; one out of range is answered
    // with false.
    if (n == 0 || edge < 0 || edge >= n) return false;
    return nearEdge(edge, polygon, point, distance);
}

bool findNearEdge(const Point2D& point, const DynArray<Point2D>& polygon, double distance, int* edge) {
    for (int i = 0; i < polygon.count(); ++i) {
        if (nearEdge(i, polygon, point, distance)) {
            if (edge) *edge = i;
            return true;
        }
    }
    return false;
}

void approachPoint(const DynArray<Point2D>& polygon, const Point2D& from, const Point2D& to, double distance,
                   Point2D* point, int* edge) {
    double lo = 0.0, hi = 1.0;
    int last = -1;
    while (hi - lo > kParameterStep) {
        double m = (lo + hi) / 2.0;
        Point2D x = from + (to - from) * m;
        int found = -1;
        // The edge met last is tried first, which often saves the scan over the whole polygon. The
        // caller's edge number needs no update here, since it already holds this edge.
        if (last >= 0 && isNearEdge(last, polygon, x, distance)) {
            hi = m;
        } else if (findNearEdge(x, polygon, distance, &found)) {
            last = found;
            hi = m;
            if (edge) *edge = found + 1;
        } else {
            lo = m;
        }
    }
    // The lower bound is either the start or a midpoint found clear of the polygon, whereas the
    // upper one may be too near. If no midpoint is near, the result stops at 1023/1024 of the way.
    if (point) *point = from + (to - from) * lo;
}

double triangleArea3(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 cross = (b - a).cross(c - a);
    double squared = cross.lengthSquared();
    // The cross product's length is twice the area: legs of 3 and 4 at a right angle give 12,
    // hence 6.
    return squared > 0.0 ? 0.5 * std::sqrt(squared) : 0.0;
}

double polygonArea3(const DynArray<Vector3>& points) {
    double area = 0.0;
    for (int k = 2; k < points.count(); ++k) area += triangleArea3(points[0], points[k - 1], points[k]);
    return area;
}

} // namespace outlineproximity
