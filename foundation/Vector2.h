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
    // 1 when x or y of the two differ by 1e-6 or more, else 0.
    static int differs(const Point2D& a, const Point2D& b) {
        return a.x - b.x >= 1e-6 || b.x - a.x >= 1e-6 || a.y - b.y >= 1e-6 || b.y - a.y >= 1e-6 ? 1 : 0;
    }
};
