// Quaternion: a quaternion (x, y, z vector part, w scalar part).
#include "foundation/Quaternion.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/Matrix4.h"

namespace {

// Builds rotations as half-angle quaternions, converts them to and from matrices and Euler angles,
// and interpolates between them. The axis constructors all come through here, and fromEuler
// multiplies their results. Rotating a point and reading Euler angles go through Matrix4.
Quaternion halfAngleRotation(double degrees, double ax, double ay, double az) {
    const double half = degrees * kDegreesToRadians * 0.5;
    const double s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

} // namespace

Quaternion Quaternion::rotationX(double degrees) {
    return halfAngleRotation(degrees, 1.0, 0.0, 0.0);
}
Quaternion Quaternion::rotationY(double degrees) {
    return halfAngleRotation(degrees, 0.0, 1.0, 0.0);
}
Quaternion Quaternion::rotationZ(double degrees) {
    return halfAngleRotation(degrees, 0.0, 0.0, 1.0);
}

// The axis must have unit length, or the result is not a unit quaternion. 90 degrees about z gives
// (0, 0, 0.7071, 0.7071).
Quaternion Quaternion::fromAxisAngle(double degrees, const Vector3& unitAxis) {
    return halfAngleRotation(degrees, unitAxis.x, unitAxis.y, unitAxis.z);
}

// For "xyz" the product is z * y * x, so the first letter is the rightmost factor. An unknown
// letter returns what has been multiplied so far: "x?z" gives the z rotation alone.
Quaternion Quaternion::fromEuler(double xDegrees, double yDegrees, double zDegrees, const char* order) {
    if (order == nullptr) order = "xyz";
    Quaternion q = identity();
    for (size_t i = std::strlen(order); i-- > 0;) {
        switch (std::tolower(static_cast<unsigned char>(order[i]))) {
        case 'x': q = q * rotationX(xDegrees); break;
        case 'y': q = q * rotationY(yDegrees); break;
        case 'z': q = q * rotationZ(zDegrees); break;
        default: return q;
        }
    }
    return q;
}

Quaternion Quaternion::fromMatrix(const Matrix4& matrix) {
    const auto& m = matrix.m;
    const double trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // For a rotation matrix trace + 1 is 4w², so root is 2w and more than 1 here, which keeps the
    // division for s well conditioned.
    if (trace > 0.0) {
        const double root = std::sqrt(trace + 1.0);
        const double s = 0.5 / root;
        q.w = root * 0.5;
        q.x = (m[1][2] - m[2][1]) * s;
        q.y = (m[2][0] - m[0][2]) * s;
        q.z = (m[0][1] - m[1][0]) * s;
        return q;
    }
    static const int next[3] = {1, 2, 0};
    // With w small, the largest diagonal element picks the largest of x, y and z, and root is
    // twice that component. A half turn about x has the diagonal (1, -1, -1): i = 0, root = 2, x =
    // 1, w = 0.
    int i = 0;
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    const int j = next[i];
    const int k = next[j];
    const double root = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0);
    const double s = 0.5 / root;
    double v[3];
    v[i] = root * 0.5;
    v[j] = (m[i][j] + m[j][i]) * s;
    v[k] = (m[i][k] + m[k][i]) * s;
    q.x = v[0];
    q.y = v[1];
    q.z = v[2];
    q.w = (m[j][k] - m[k][j]) * s;
    return q;
}

Quaternion Quaternion::multiply(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double Quaternion::norm() const {
    return std::sqrt(dot(*this));
}

double Quaternion::angle() const {
    // Past this test the norm cannot be zero, so the division below is defined.
    if (x * x + y * y + z * z < 0.000001) return 0.0;
    const double cosine = w / norm();
    // Rounding can push the cosine just past 1, where acos gives NaN. A negative w yields more
    // than 180 degrees: -0.7071 gives 270.
    return 2.0 * std::acos(cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine)) * kRadiansToDegrees;
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, double t) {
    double cosine = a.dot(b);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    const Quaternion target = cosine < 0.0 ? b.scaled(-1.0) : b;
    cosine = std::fabs(cosine);
    double wa = 1.0 - t;
    double wb = t;
    // For nearly equal inputs the sine approaches zero, so the linear weights stay. Otherwise, at
    // theta = 60 degrees and t = 0.5, both weights are 0.5774.
    if (1.0 - cosine > 0.000001) {
        const double theta = std::acos(cosine > 1.0 ? 1.0 : cosine);
        const double sine = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return a.scaled(wa) + target.scaled(wb);
}

// For unit inputs and t in 0..1 the sign choice keeps the length at 0.7071 or more, so the result
// can be normalised.
Quaternion Quaternion::blend(const Quaternion& a, const Quaternion& b, double t) {
    const Quaternion target = a.dot(b) < 0.0 ? b.scaled(-1.0) : b;
    return a.scaled(1.0 - t) + target.scaled(t);
}

int Quaternion::invert() {
    const double squared = dot(*this);
    if (squared == 0.0) return -1;
    *this = conjugate().scaled(1.0 / squared);
    return 0;
}

int Quaternion::normalize() {
    const double length = norm();
    if (length == 0.0) return -1;
    *this = scaled(1.0 / length);
    return 0;
}

Vector3 Quaternion::rotatePoint(const Vector3& p) const {
    return Matrix4::fromQuaternion(*this).transformPoint(p);
}

void Quaternion::toEuler(double& xDegrees, double& yDegrees, double& zDegrees, const char* order) const {
    // The angles are also the starting point of the search, so they are zeroed first.
    xDegrees = yDegrees = zDegrees = 0.0;
    Matrix4::fromQuaternion(*this).matchEulerAngles(xDegrees, yDegrees, zDegrees, order, 0.00001);
}
