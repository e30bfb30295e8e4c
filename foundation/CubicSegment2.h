#pragma once

#include "foundation/Point2D.h"

// One cubic Bezier segment in the plane, kept both as its control points and as the power-basis polynomial
// P(t) = a t^3 + b t^2 + c t + d, 0 <= t <= 1.
struct CubicSegment2 {
    Point2D a, b, c, d;
    Point2D p0, p1, p2, p3;

    void init(const Point2D& q0, const Point2D& q1, const Point2D& q2, const Point2D& q3);
    // The point at t and, when asked, the derivative there.
    void evaluate(double t, Point2D& point, Point2D* derivative = nullptr) const;
    Point2D pointAt(double t) const {
        Point2D p;
        evaluate(t, p);
        return p;
    }
    // The parameter of the segment point nearest to (x, y) and, when asked, the distance to it.
    double nearestParameter(double x, double y, double* distance = nullptr) const;
    // Safeguarded Newton search for the nearest parameter inside [low, high].
    double refineParameter(double x, double y, double low, double high, double tolerance) const;
};
