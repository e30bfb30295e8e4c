#pragma once

#include "foundation/Point2D.h"

// A 2D direction. It shares Point2D's layout and arithmetic, so every Point2D can be measured and normalised
// through these operations without conversion.
struct Vector2 : Point2D {
    using Point2D::Point2D;
    constexpr Vector2(const Point2D& p) : Point2D(p) {}

    // sqrt(x^2 + y^2), and 0 when the squared length is not positive.
    static double length(const Point2D& v);
    // v / |v|; a zero vector is copied unchanged.
    static void normalized(Point2D& out, const Point2D& v);
    static Point2D normalized(const Point2D& v);
};
