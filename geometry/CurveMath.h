#pragma once

// Small 2D helpers shared by the curve code, kept inline because flattening calls them per sample.

#include "foundation/Angles.h"
#include "foundation/Point2D.h"

#include <cmath>

namespace curvemath {

inline Point2D sub(const Point2D& a, const Point2D& b) {
    return Point2D{a.x - b.x, a.y - b.y};
}
inline Point2D add(const Point2D& a, const Point2D& b) {
    return Point2D{a.x + b.x, a.y + b.y};
}
inline Point2D mul(const Point2D& a, double s) {
    return Point2D{a.x * s, a.y * s};
}
inline Point2D lerp(const Point2D& a, const Point2D& b, double t) {
    return Point2D{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}
inline double dot(const Point2D& a, const Point2D& b) {
    return a.x * b.x + a.y * b.y;
}
inline double lengthSquared(const Point2D& v) {
    return v.x * v.x + v.y * v.y;
}
inline double length(const Point2D& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline double distance(const Point2D& a, const Point2D& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
inline double distanceSquared(const Point2D& a, const Point2D& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}
// A zero vector stays zero.
inline Point2D unit(const Point2D& v) {
    double len = length(v);
    return len > 0 ? Point2D{v.x / len, v.y / len} : v;
}
// The direction turned a quarter turn counter-clockwise.
inline Point2D leftNormal(const Point2D& v) {
    return Point2D{-v.y, v.x};
}
inline Point2D unitLeftNormal(const Point2D& v) {
    return unit(leftNormal(v));
}
inline bool coincide(const Point2D& a, const Point2D& b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}
// Angle between two normals (made unit here) in degrees, with the single-precision pi of foundation/Angles.h.
inline double angleDegrees(const Point2D& a, const Point2D& b) {
    double c = dot(unit(a), unit(b));
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 180.0 / kPi;
}

} // namespace curvemath
