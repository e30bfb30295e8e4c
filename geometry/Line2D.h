#pragma once

#include "foundation/Point2D.h"

// A line through two points, also read as the segment from origin to origin + direction. The unit normal is
// the left normal of the direction and normal . p + c = 0 on the line, so points on the left have positive
// signed distance.
class Line2D {
public:
    Point2D origin;
    Point2D direction;
    Point2D normal;
    double c = 0.0;

    Line2D() = default;
    Line2D(const Point2D& p, const Point2D& q) { set(p, q); }

    // A direction of squared length up to 0.00001 gets the normal (1, 0).
    void set(const Point2D& p, const Point2D& q);
    Point2D end() const { return origin + direction; }
    // The parameter of p's projection (0 at the origin, 1 at the end); 0 for a zero direction.
    double paramOf(const Point2D& p) const;
    Point2D pointAt(double t) const { return origin + direction * t; }
    double signedDistance(const Point2D& p) const { return normal.dot(p) + c; }
    int isInFront(const Point2D& p) const { return signedDistance(p) >= 0.0 ? 1 : 0; }
    double length() const;
    double lengthSquared() const { return direction.lengthSquared(); }
    // The parallel line moved by d along the normal.
    Line2D offsetBy(double d) const;
    // Both lines taken as segments: 1 when they cross, with the parameter on this segment in t (may be null).
    int intersectSegment(const Line2D& other, double* t) const;
    // Both taken as infinite lines: 1 with the crossing point, 0 when they are (nearly) parallel.
    int intersectLine(const Line2D& other, Point2D* p) const;
};
