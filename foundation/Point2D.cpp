#include "foundation/Point2D.h"

#include <cmath>

bool Point2D::nearlyEquals(const Point2D& p, const Point2D& q) {
    constexpr double tolerance = 1e-6;
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}
