#pragma once

// Small 2D helpers shared by the curve code, kept inline because flattening calls them per sample.

#include "foundation/Angles.h"
#include "foundation/Point2D.h"

#include <cfloat>
#include <cmath>

namespace curvemath {

// Whether x * x + y * y, as the plain sum of squares rounds it, lost the vector (x, y): it overflowed, or it fell
// below the normal doubles while the vector is not zero. Such a sum makes a finite vector's length infinite or
// zero (or only a few bits exact); any other sum is kept as it is, since every outline is made with it.
inline bool squaresOutOfRange(double squared, double x, double y) {
    return squared > DBL_MAX || (squared < DBL_MIN && (x != 0 || y != 0));
}

// The length of (x, y): the square root of the plain sum of squares, and where that sum is out of range the
// scaled form of hypot, which neither overflows nor underflows.
inline double hypotenuse(double x, double y) {
    const double squared = x * x + y * y;
    return squaresOutOfRange(squared, x, y) ? std::hypot(x, y) : std::sqrt(squared);
}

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
// The squares may overflow to infinity or underflow to zero: right against a fixed bound, not against each other.
inline double lengthSquared(const Point2D& v) {
    return v.x * v.x + v.y * v.y;
}
inline double length(const Point2D& v) {
    return hypotenuse(v.x, v.y);
}
inline double distance(const Point2D& a, const Point2D& b) {
    return hypotenuse(b.x - a.x, b.y - a.y);
}
inline double distanceSquared(const Point2D& a, const Point2D& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}
// A zero vector stays zero. A finite vector longer than the largest double is halved first (exactly), so that
// it does not come out as zero.
inline Point2D unit(const Point2D& v) {
    double len = length(v);
    if (len > DBL_MAX && std::isfinite(v.x) && std::isfinite(v.y)) {
        const Point2D half = mul(v, 0.5);
        len = length(half);
        return Point2D{half.x / len, half.y / len};
    }
    return len > 0 ? Point2D{v.x / len, v.y / len} : v;
}
// unit(to - from), also where the difference of two finite points overflows: both are halved first then, which is
// exact, so that the direction still comes out.
inline Point2D unitToward(const Point2D& from, const Point2D& to) {
    const Point2D d = sub(to, from);
    if (std::isfinite(d.x) && std::isfinite(d.y)) return unit(d);
    return unit(sub(mul(to, 0.5), mul(from, 0.5)));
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
