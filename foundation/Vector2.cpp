// Vector2: a 2D direction.
#include "foundation/Vector2.h"

#include <cmath>

double Vector2::length(const Point2D& v) {
    // A NaN fails the comparison below and gives length 0, so normalized hands such a vector back
    // unchanged.
    const double squared = v.lengthSquared();
    return squared > 0.0 ? std::sqrt(squared) : 0.0;
}

void Vector2::normalized(Point2D& out, const Point2D& v) {
    const double len = length(v);
    out = len == 0.0 ? v : v / len;
}

Point2D Vector2::normalized(const Point2D& v) {
    Point2D out;
    normalized(out, v);
    return out;
}
