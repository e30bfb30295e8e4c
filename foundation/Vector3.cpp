// Vector3: a point or a direction in 3D, in double precision.
#include "foundation/Vector3.h"

#include <cmath>

#include "foundation/ColorByte.h"

double Vector3::length() const {
    // A NaN component also ends in 0, since the comparison below fails.
    const double squared = lengthSquared();
    return squared > 0.0 ? std::sqrt(squared) : 0.0;
}

// A zero vector is copied as it is, with 0 reported as its length, which callers can test for. out
// and in may be the same object, as the length is taken before out is written.
void Vector3::normalize(Vector3& out, const Vector3& in, double* lengthOut) {
    const double len = in.length();
    if (lengthOut != nullptr) *lengthOut = len;
    if (len == 0.0) {
        out = in;
        return;
    }
    out = in / len;
}

Vector3 Vector3::normalized(const Vector3& v) {
    Vector3 out;
    normalize(out, v);
    return out;
}

double Vector3::distanceSquared(const Vector3& a, const Vector3& b) {
    return (a - b).lengthSquared();
}

void Vector3::cross(Vector3& out, const Vector3& v, const Vector3& w) {
    out = v.cross(w);
}

void Vector3::zero(Vector3& out) {
    out = Vector3();
}

int Vector3::nearlyEquals(const Vector3& v, const Vector3& w) {
    constexpr double tolerance = 1e-6;
    // The comparison is strict: a difference of exactly the tolerance counts as different, and so
    // does a NaN, which fails its test.
    return std::fabs(v.x - w.x) < tolerance && std::fabs(v.y - w.y) < tolerance && std::fabs(v.z - w.z) < tolerance ? 1
                                                                                                                    : 0;
}

int Vector3::differs(const Vector3& v, const Vector3& w) {
    return nearlyEquals(v, w) ? 0 : 1;
}

void Vector3::toBytesClamped(uint8_t bytes[3]) const {
    bytes[0] = colorChannelToByte(x);
    bytes[1] = colorChannelToByte(y);
    bytes[2] = colorChannelToByte(z);
}
