// CubicSegment2: one cubic Bezier segment in the plane, as control points and as its power-basis polynomial.
#include "foundation/CubicSegment2.h"

#include <cmath>

#include "foundation/Vector2.h"

void CubicSegment2::init(const Point2D& q0, const Point2D& q1, const Point2D& q2, const Point2D& q3) {
    p0 = q0;
    p1 = q1;
    p2 = q2;
    p3 = q3;
    c = (q1 - q0) * 3.0;
    b = (q2 - q1) * 3.0 - c;
    a = q3 - q0 - c - b;
    d = q0;
}

void CubicSegment2::evaluate(double t, Point2D& point, Point2D* derivative) const {
    point = ((a * t + b) * t + c) * t + d;
    if (derivative != nullptr) *derivative = (a * (3.0 * t) + b * 2.0) * t + c;
}

double CubicSegment2::refineParameter(double x, double y, double low, double high, double tolerance) const {
    const Point2D target(x, y);
    double t = (low + high) * 0.5;
    // Newton converges in a handful of steps; the cap only guards against input that never narrows the bracket
    // (NaN coordinates, a degenerate tangent).
    for (int iteration = 0; iteration < 100 && high - low > tolerance; ++iteration) {
        Point2D point, tangent;
        evaluate(t, point, &tangent);
        const double speed = Vector2::length(tangent);
        if (!(speed > 0.0)) return t;
        const double projection = (target - point).dot(tangent) / speed;
        if (std::fabs(projection) < 0.001) return t;
        const double next = t + projection / speed;
        if (projection > 0.0) {
            low = t;
        } else {
            high = t;
        }
        if (next > high) {
            t = (t + high) * 0.5;
        } else if (next < low) {
            t = (t + low) * 0.5;
        } else {
            t = next;
        }
    }
    return t;
}

double CubicSegment2::nearestParameter(double x, double y, double* distance) const {
    const Point2D target(x, y);
    const double toStart = (target - p0).lengthSquared();
    const double toEnd = (target - p3).lengthSquared();
    double bestT = toStart < toEnd ? 0.0 : 1.0;
    double best = toStart < toEnd ? toStart : toEnd;

    double previousH = 0.0;
    double previousSlope = 0.0;
    for (int i = 0; i <= 7; ++i) {
        const double h = i / 7.0;
        Point2D point, tangent;
        evaluate(h, point, &tangent);
        const double slope = (target - point).dot(tangent);
        // The distance falls before this sample and rises after it: a local minimum lies in between.
        if (i > 0 && slope < 0.0 && previousSlope > 0.0) {
            const double t = refineParameter(x, y, previousH, h, 0.001);
            const double squared = (target - pointAt(t)).lengthSquared();
            if (squared < best) {
                best = squared;
                bestT = t;
            }
        }
        previousH = h;
        previousSlope = slope;
    }
    if (distance != nullptr) *distance = std::sqrt(best);
    return bestT;
}
