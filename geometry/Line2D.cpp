// Line2D: a line through two points, also read as the segment from origin to origin + direction.
#include "geometry/Line2D.h"

#include <cmath>

#include "foundation/Vector2.h"

namespace {
constexpr double kMinDirectionSquared = 0.00001;
constexpr double kParallel = 0.00001;
} // namespace

void Line2D::set(const Point2D& p, const Point2D& q) {
    origin = p;
    direction = q - p;
    const double lengthSquared = direction.lengthSquared();
    // Lines are set up in the inner loops of the decomposition, hence the normal is divided out here.
    normal =
        lengthSquared > kMinDirectionSquared ? direction.leftNormal() / std::sqrt(lengthSquared) : Point2D(1.0, 0.0);
    c = -normal.dot(p);
}

double Line2D::paramOf(const Point2D& p) const {
    double lengthSquared = direction.lengthSquared();
    if (lengthSquared == 0.0) return 0.0;
    return direction.dot(p - origin) / lengthSquared;
}

double Line2D::length() const {
    return Vector2::length(direction);
}

Line2D Line2D::offsetBy(double d) const {
    Line2D moved = *this;
    moved.origin = origin + normal * d;
    moved.c = -normal.dot(moved.origin);
    return moved;
}

int Line2D::intersectSegment(const Line2D& other, double* t) const {
    double e = signedDistance(other.origin);
    double f = signedDistance(other.end());
    if (e == f) return 0;
    double s = e / (e - f);
    if (s < 0.0 || s > 1.0) return 0;
    double r = other.signedDistance(origin);
    double o = r - other.signedDistance(end());
    if (std::fabs(o) < kParallel) return 0;
    double u = r / o;
    if (u < 0.0 || u > 1.0) return 0;
    if (t) *t = u;
    return 1;
}

int Line2D::intersectLine(const Line2D& other, Point2D* p) const {
    double r = other.signedDistance(origin);
    double o = r - other.signedDistance(end());
    if (std::fabs(o) < kParallel) return 0;
    *p = pointAt(r / o);
    return 1;
}
