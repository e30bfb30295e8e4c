#pragma once

#include "foundation/Angles.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"

struct Quaternion;

// A 4x4 double matrix, row-major (m[r][c]), for points as row vectors: p' = p * M, rows 0-2 are the images
// of the axes and row 3 the translation. A * B applies A first.
//
// Euler rotations take an axis-order text applied from its last letter to its first, so "xyz" (the default,
// also for a null text) turns a point about z first, then y, then x. Euler and axis-angle angles are degrees;
// the rotation-vector constructors take radians. Rotations are right-handed.
class Matrix4 {
public:
    double m[4][4];

    // Starts as the identity, so a matrix is never read uninitialised.
    Matrix4() { setIdentity(); }

    Matrix4 assignAndCopy(const Matrix4& other) {
        *this = other;
        return *this;
    }

    // Row i for i = 0, 1, 2 (an axis); (0, 0, 0) for any other index.
    Vector3 row(int i) const;
    Vector3 translation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void setRow(int i, const Vector3& v);

    // Every element within 0.00001 of the identity's.
    bool isIdentity() const;
    bool equals(const Matrix4& other) const;
    bool operator==(const Matrix4& other) const { return equals(other); }
    // Sum of the squared differences of the upper-left 3x3 parts.
    static double rotationDistance(const Matrix4& a, const Matrix4& b);

    // out = a * b; out may be a or b.
    static void multiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
    Matrix4 operator*(const Matrix4& b) const {
        Matrix4 out;
        multiply(out, *this, b);
        return out;
    }
    static void scaled(Matrix4& out, const Matrix4& a, double s);
    static void scaled(Matrix4& out, double s, const Matrix4& a) { scaled(out, a, s); }
    static void add(Matrix4& out, const Matrix4& a, const Matrix4& b);
    static void subtract(Matrix4& out, const Matrix4& a, const Matrix4& b);
    static void negated(Matrix4& out, const Matrix4& a);
    static void transposed(Matrix4& out, const Matrix4& a);

    void setZero();
    void setIdentity();
    void makeScale(double sx, double sy, double sz);
    void makeTranslation(double tx, double ty, double tz);
    void makeTranslation(const Vector3& t) { makeTranslation(t.x, t.y, t.z); }
    // Rotation about v's direction by |v| radians; the identity when |v| < 0.00001.
    void makeRotationVector(const Vector3& v);
    void makeAxisRotation(const Vector3& axis, double radians) { makeRotationVector(axis * radians); }
    // Rotation by degrees about a unit axis, in the transposed (column-vector) sign layout.
    void makeAxisAngleDegrees(double degrees, const Vector3& unitAxis);
    // Letters other than x, y, z (any case) end the walk, keeping the rotations made so far.
    void makeEulerRotation(double x, double y, double z, const char* order = nullptr);
    // The rotation that turns unit vector from onto unit vector to (from * M = to).
    void makeRotationBetween(const Vector3& from, const Vector3& to);
    void makeFromAxes(const Vector3& origin, const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
    void orthonormalize();
    void makeReflection(const Vector3& point, const Vector3& unitNormal);

    // Gauss-Jordan with partial pivoting: 0, or -1 when a pivot is exactly 0 (this is then partly changed).
    int invertInPlace();
    static int inverse(Matrix4& out, const Matrix4& a);

    static void transformPoint(Vector3& out, const Matrix4& mat, const Vector3& p);
    static void transformPoint(double out[3], const Matrix4& mat, const double p[3]);
    Vector3 transformPoint(const Vector3& p) const {
        Vector3 out;
        transformPoint(out, *this, p);
        return out;
    }
    // (x, y, 0) * M, keeping x and y.
    static void transformPoint2(Point2D& out, const Matrix4& mat, const Point2D& p);
    // M * p with p as a column vector.
    static void transformPointColumn(Vector3& out, const Vector3& p, const Matrix4& mat);

    // The Euler angles (degrees) of this rotation for the order; all 0 for an order it cannot take apart.
    void eulerAngles(double& x, double& y, double& z, const char* order = nullptr) const;
    // Searches angles near the given ones whose rotation matches this matrix (see the .cpp).
    void matchEulerAngles(double& x, double& y, double& z, const char* order, double tolerance) const;

    // The rotation of a quaternion, as a row-vector matrix (the transpose of the column-vector form).
    static Matrix4 fromQuaternion(const Quaternion& q);
};
