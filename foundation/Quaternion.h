#pragma once

#include "foundation/Vector3.h"

// A quaternion (x, y, z vector part, w scalar part). Angles are degrees. The rotation of a unit quaternion
// is Matrix4::fromQuaternion; a product a * b is the Hamilton product.
struct Quaternion {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    static Quaternion identity() { return {0.0, 0.0, 0.0, 1.0}; }
    static Quaternion zero() { return {0.0, 0.0, 0.0, 0.0}; }
    void set(double scalar, const Vector3& v) {
        w = scalar;
        x = v.x;
        y = v.y;
        z = v.z;
    }

    static Quaternion rotationX(double degrees);
    static Quaternion rotationY(double degrees);
    static Quaternion rotationZ(double degrees);
    static Quaternion fromAxisAngle(double degrees, const Vector3& unitAxis);
    // From the identity, multiplies on the right by the rotation of each letter from the last to the first
    // (any case; null means "xyz"); another letter ends the walk.
    static Quaternion fromEuler(double xDegrees, double yDegrees, double zDegrees, const char* order = nullptr);
    // Shoemake's method.
    static Quaternion fromMatrix(const class Matrix4& m);

    static Quaternion multiply(const Quaternion& a, const Quaternion& b);
    Quaternion operator*(const Quaternion& b) const { return multiply(*this, b); }
    double dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    double norm() const;

    // The rotation angle in degrees; 0 for a (nearly) pure scalar.
    double angle() const;
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, double t);
    // (1 - t) a + t b after choosing the sign of b, not normalised.
    static Quaternion blend(const Quaternion& a, const Quaternion& b, double t);

    // Each answers -1 and leaves this unchanged when |q| = 0.
    int invert();
    int normalize();

    Quaternion conjugate() const { return {-x, -y, -z, w}; }
    Quaternion scaled(double s) const { return {x * s, y * s, z * s, w * s}; }
    Quaternion operator+(const Quaternion& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Quaternion operator-(const Quaternion& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }

    Vector3 rotatePoint(const Vector3& p) const;
    // The Euler angles of this rotation, searched from (0, 0, 0) with tolerance 0.00001.
    void toEuler(double& xDegrees, double& yDegrees, double& zDegrees, const char* order = nullptr) const;
};
