// ArcPolyline: an open 2D polyline whose points also carry their arc length from the first point.
#include "geometry/ArcPolyline.h"

#include <algorithm>
#include <cmath>

namespace {
// Takes x and y only, because z holds an arc length here. A NaN fails the comparison and counts as
// 0, so it does not spread into the lengths added up after it.
double distance(const Vector3& a, const Vector3& b) {
    const double squared = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    return squared > 0.0 ? std::sqrt(squared) : 0.0;
}

// The fraction of the way from a to b by arc length: t = 3 between lengths 2 and 6 gives 0.25.
// Equal lengths would divide by zero, so the middle is taken instead.
Point2D straightAt(double t, const Vector3& a, const Vector3& b) {
    const double f = b.z != a.z ? (t - a.z) / (b.z - a.z) : 0.5;
    return Point2D(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

// Lagrange form of the interpolating polynomial: the same polynomial the coefficient matrix gives, without
// inverting it.
Point2D lagrange(double t, const Vector3* p, int n) {
    // Each weight is 1 at its own point's length and 0 at the others'. For lengths 0, 2, 4 and t =
    // 1 the weights are 0.375, 0.75 and -0.125, which add up to 1. Two equal lengths would divide
    // by zero, so callers test distinctLengths first.
    Point2D sum;
    for (int i = 0; i < n; ++i) {
        double w = 1.0;
        for (int j = 0; j < n; ++j)
            if (j != i) w *= (t - p[j].z) / (p[i].z - p[j].z);
        sum += Point2D(p[i].x, p[i].y) * w;
    }
    return sum;
}

bool distinctLengths(const Vector3* p, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (p[i].z == p[j].z) return false;
    return true;
}
} // namespace

Point2D interpolateQuadratic(double t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const Vector3 p[3] = {p0, p1, p2};
    if (distinctLengths(p, 3)) return lagrange(t, p, 3);
    return t <= p1.z ? straightAt(t, p0, p1) : straightAt(t, p1, p2);
}

Point2D interpolateCubic(double t, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const Vector3 p[4] = {p0, p1, p2, p3};
    if (distinctLengths(p, 4)) return lagrange(t, p, 4);
    // The middle segment is the right one for smoothSubdivide, which asks for a t halfway between
    // p1 and p2.
    return straightAt(t, p1, p2);
}

void ArcPolyline::appendPoint(const Point2D& p) {
    Vector3 v(p.x, p.y, 0.0);
    // The first point keeps length 0; each later one adds its distance to the length stored in the
    // point before it.
    if (count() > 0) v.z = (*this)[count() - 1].z + distance((*this)[count() - 1], v);
    append(v);
}

// Needed whenever points were stored with lengths that do not start at 0, as after slice.
// Positions stay as they are.
void ArcPolyline::recomputeLengths() {
    if (count() == 0) return;
    (*this)[0].z = 0.0;
    for (int32_t i = 1; i < count(); ++i) (*this)[i].z = (*this)[i - 1].z + distance((*this)[i - 1], (*this)[i]);
}

ArcPolyline ArcPolyline::fromPointsWithMinSpacing(const DynArray<Point2D>& points, double minDistance) {
    ArcPolyline out;
    for (int32_t i = 0; i < points.count(); ++i) {
        if (out.count() > 0) {
            const Point2D last = out.point(out.count() - 1);
            // Measured from the last point kept, not from the previous input point, so a run of
            // tiny steps still yields a point once it has moved far enough. The negated test also
            // drops a NaN distance and one of exactly minDistance.
            if (!((points[i] - last).lengthSquared() > minDistance * minDistance)) continue;
        }
        out.appendPoint(points[i]);
    }
    return out;
}

void ArcPolyline::slice(ArcPolyline& out, int32_t first, int32_t last) const {
    // With 5 points, a request for -2..9 becomes 0..4. A range that is empty after clamping leaves
    // out empty. Since out is cleared before the points are read, it must be a different polyline.
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    out.clear();
    if (last - first + 1 <= 0) return;
    out.reserve(last - first + 1);
    for (int32_t i = first; i <= last; ++i) out.append((*this)[i]);
}

void ArcPolyline::sliceWithLengths(ArcPolyline& out, int32_t first, int32_t last) const {
    slice(out, first, last);
    out.recomputeLengths();
}

void ArcPolyline::subdivideMidpoints(ArcPolyline& out) const {
    if (count() < 2) {
        copy(out);
        return;
    }
    // Built aside and assigned at the end, so out may be this polyline. n points become 2n - 1.
    ArcPolyline result;
    result.appendPoint(point(0));
    for (int32_t i = 1; i < count(); ++i) {
        result.appendPoint((point(i - 1) + point(i)) * 0.5);
        result.appendPoint(point(i));
    }
    out = result;
}

void ArcPolyline::smoothSubdivide(ArcPolyline& out) const {
    const int32_t n = count();
    // A quadratic needs three points, so shorter polylines get straight midpoints.
    if (n < 3) {
        subdivideMidpoints(out);
        return;
    }
    const ArcPolyline& p = *this;
    auto mid = [&p](int32_t a, int32_t b) { return (p[a].z + p[b].z) / 2.0; };
    ArcPolyline result;
    result.appendPoint(point(0));
    result.appendPoint(interpolateQuadratic(mid(0, 1), p[0], p[1], p[2]));
    result.appendPoint(point(1));
    // Here e is the end of an inner segment, which has a neighbour on both sides and so gets a
    // cubic. The first and last segments lack one and use a quadratic. With 5 points, e runs over
    // 2 and 3; with 3 points the loop is skipped.
    for (int32_t e = 2; e <= n - 2; ++e) {
        result.appendPoint(interpolateCubic(mid(e - 1, e), p[e - 2], p[e - 1], p[e], p[e + 1]));
        result.appendPoint(point(e));
    }
    result.appendPoint(interpolateQuadratic(mid(n - 2, n - 1), p[n - 3], p[n - 2], p[n - 1]));
    result.appendPoint(point(n - 1));
    out = result;
}

// Both end points stay fixed. Each average reads the original points, never those already
// smoothed, so the order of the loop does not matter.
void ArcPolyline::smoothByWindow(ArcPolyline& out, double width) const {
    const int32_t n = count();
    if (n < 2) {
        copy(out);
        return;
    }
    ArcPolyline result;
    result.appendPoint(point(0));
    for (int32_t i = 1; i < n - 1; ++i)
        result.appendPoint(windowAverage(i, lengthAt(i) - width / 2.0, lengthAt(i) + width / 2.0));
    result.appendPoint(point(n - 1));
    out = result;
}

Point2D ArcPolyline::windowAverage(int32_t i, double s0, double s1) const {
    const int32_t n = count();
    if (n == 0) return Point2D();
    const double lo = std::max(s0, 0.0), hi = std::min(s1, lengthAt(n - 1));
    const double width = hi - lo;
    // An empty window, or a NaN width, would make the final division meaningless; the first point
    // stands in.
    if (!(width > 0.0)) return point(0);
    Point2D sum;
    // Adds segment j's share of the window; false when it has none, which ends the walk that way.
    auto add = [&](int32_t j) {
        const double a = lengthAt(j), b = lengthAt(j + 1);
        const double from = std::max(a, lo), to = std::min(b, hi);
        if (to <= from) return false;
        // The mean of a straight stretch is its midpoint, weighted by the length covered. A
        // segment over 0..10 with a window of 4..20 covers 4..10: the midpoint is 7, f is 0.7 and
        // the weight 6. The test above guarantees b > a here.
        const double f = ((from + to) / 2.0 - a) / (b - a);
        sum += (point(j) + (point(j + 1) - point(j)) * f) * (to - from);
        return true;
    };
    // Segment i belongs to this forward walk and the backward one starts at i - 1, so no segment
    // is counted twice.
    for (int32_t j = std::max(i, 0); j + 1 < n && add(j); ++j) {}
    for (int32_t j = std::min(i, n - 1) - 1; j >= 0 && add(j); --j) {}
    return sum / width;
}

int32_t ArcPolyline::extremeIndex(int32_t start, double dx, double dy) const {
    const int32_t n = count();
    if (n == 0) return start;
    int32_t i = std::clamp(start, 0, n - 1);
    auto projection = [&](int32_t k) { return (*this)[k].x * dx + (*this)[k].y * dy; };
    // The walk goes back only if the previous point projects higher, otherwise forward.
    // Comparisons are strict, so it stops on a plateau: projections 1, 3, 3, 5 from index 0 give
    // index 1.
    if (i > 0 && projection(i - 1) > projection(i)) {
        while (i > 0 && projection(i - 1) > projection(i)) --i;
    } else {
        while (i + 1 < n && projection(i + 1) > projection(i)) ++i;
    }
    return i;
}
