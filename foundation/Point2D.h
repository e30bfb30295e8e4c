#pragma once

// A 2D point or direction in double precision (y up). Also serves as a closed interval [x, y] (minimum,
// maximum), grown with extendRange.
struct Point2D {
    double x = 0.0;
    double y = 0.0;

    constexpr Point2D() = default;
    constexpr Point2D(double xIn, double yIn) : x(xIn), y(yIn) {}

    constexpr Point2D operator+(const Point2D& o) const { return {x + o.x, y + o.y}; }
    constexpr Point2D operator-(const Point2D& o) const { return {x - o.x, y - o.y}; }
    constexpr Point2D operator-() const { return {-x, -y}; }
    constexpr Point2D operator*(double s) const { return {x * s, y * s}; }
    constexpr Point2D operator/(double s) const { return {x / s, y / s}; }
    Point2D& operator+=(const Point2D& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point2D& operator-=(const Point2D& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Point2D& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }

    constexpr double dot(const Point2D& o) const { return x * o.x + y * o.y; }
    // z of the 3D cross product: positive when o lies counter-clockwise of this.
    constexpr double cross(const Point2D& o) const { return x * o.y - y * o.x; }
    constexpr double lengthSquared() const { return dot(*this); }
    // The left normal (-y, x) of a direction.
    constexpr Point2D leftNormal() const { return {-y, x}; }

    // True when both coordinates differ by less than 1e-6 (strictly).
    static bool nearlyEquals(const Point2D& p, const Point2D& q);

    // Distance from this point to the segment a-b, with the nearest point of the segment in foot. Off the
    // segment the nearer end wins; a tie goes to b.
    double distanceToSegment(const Point2D& a, const Point2D& b, Point2D& foot) const;

    // As an interval: lowers x to value when value < x, raises y to value when value > y.
    void extendRange(double value) {
        if (value < x) x = value;
        if (value > y) y = value;
    }
};

constexpr Point2D operator*(double s, const Point2D& p) {
    return p * s;
}
