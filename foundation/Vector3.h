#pragma once

#include <cstdint>

// A point or a direction in 3D, in double precision. The static operations write into caller storage so the
// per-vertex loops of the renderers stay free of temporaries; the operators are there for readable formulas.
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3() = default;
    constexpr Vector3(double xIn, double yIn, double zIn) : x(xIn), y(yIn), z(zIn) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr double dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vector3 cross(const Vector3& w) const {
        return {y * w.z - w.y * z, w.x * z - x * w.z, w.y * x - y * w.x};
    }
    constexpr double lengthSquared() const { return dot(*this); }
    double length() const;

    // Writes in / |in| and, when asked, |in|; a zero vector is copied unchanged with length 0.
    static void normalize(Vector3& out, const Vector3& in, double* lengthOut = nullptr);
    static Vector3 normalized(const Vector3& v);
    static double distanceSquared(const Vector3& a, const Vector3& b);
    static void cross(Vector3& out, const Vector3& v, const Vector3& w);
    static void zero(Vector3& out);
    // 1 when every coordinate differs by less than 1e-6 (strictly), else 0.
    static int nearlyEquals(const Vector3& v, const Vector3& w);
    static int differs(const Vector3& v, const Vector3& w);

    // An RGB colour held in doubles, as three bytes: each channel x 256, truncated, clamped to 0..255.
    void toBytesClamped(uint8_t bytes[3]) const;
};

constexpr Vector3 operator*(double s, const Vector3& v) {
    return v * s;
}
