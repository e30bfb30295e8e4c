// Plane: the plane a x + b y + c z + d = 0 with (a, b, c) a unit normal.
#include "foundation/Plane.h"

#include <cmath>

// Builds unit-normal planes from coefficients, three points or polygons, and cuts segments against
// them. A builder that meets a zero-length normal or too few points ends here: the plane goes back
// to all zeros, so no earlier plane survives a failed build. The polygon fits and
// indexedPolygonNormal share one Newell sum and so agree on direction.
int Plane::fail() {
    *this = Plane();
    return -1;
}

int Plane::fromNormal(const Vector3& normal, double offset) {
    return fromCoefficients(normal.x, normal.y, normal.z, offset);
}

// The offset is divided by the same length as the normal, which keeps the plane in place: (0, 0,
// 2, -4) becomes (0, 0, 1, -2), still z = 2.
int Plane::fromCoefficients(double na, double nb, double nc, double nd) {
    const double length = Vector3(na, nb, nc).length();
    if (length == 0.0) return fail();
    a = na / length;
    b = nb / length;
    c = nc / length;
    d = nd / length;
    return 0;
}

// The normal points to the side from which p0, p1, p2 run counter-clockwise; points on one line
// have no normal and fail.
int Plane::fromPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const Vector3 normal = (p1 - p0).cross(p2 - p0);
    if (normal.length() == 0.0) return fail();
    const Vector3 unit = Vector3::normalized(normal);
    a = unit.x;
    b = unit.y;
    c = unit.z;
    d = -unit.dot(p0);
    return 0;
}

namespace {

// The sum of Newell's method: each point is read once, the last edge closing back to the first.
template <typename PointAt>
Vector3 newellSum(int count, PointAt pointAt) {
    // The sum is normal to the polygon and twice its area long: the unit square (0,0), (1,0),
    // (1,1), (0,1) at z = 0 gives (0, 0, 2). Point 0 is read even before the loop, so callers
    // check count first.
    Vector3 normal;
    Vector3 p = pointAt(0);
    for (int i = 0; i < count; ++i) {
        const Vector3 q = pointAt(i + 1 == count ? 0 : i + 1);
        normal.x += (p.y - q.y) * (p.z + q.z);
        normal.y += (p.z - q.z) * (p.x + q.x);
        normal.z += (p.x - q.x) * (p.y + q.y);
        p = q;
    }
    return normal;
}

template <typename PointAt>
int newellPlane(Plane& plane, int count, PointAt pointAt) {
    Vector3 normal = newellSum(count, pointAt);
    if (normal.length() == 0.0) return -1;
    normal = Vector3::normalized(normal);
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += normal.dot(pointAt(i));
    plane.a = normal.x;
    plane.b = normal.y;
    plane.c = normal.z;
    // Averaging over the corners puts the plane through their mean, which matters when they are
    // not quite coplanar.
    plane.d = -sum / count;
    return 0;
}

// The position of the indexed mesh vertex of 8 floats at place i of a polygon.
struct IndexedPoint {
    const float* vertices;
    const int* indices;
    Vector3 operator()(int i) const {
        const float* v = vertices + 8 * static_cast<long>(indices[i]);
        return Vector3(v[5], v[6], v[7]);
    }
};

} // namespace

int Plane::fitPolygon(const Vector3* points, int count) {
    if (points == nullptr || count < 3) return fail();
    if (newellPlane(*this, count, [points](int i) { return points[i]; }) != 0) return fail();
    return 0;
}

int Plane::fitIndexedPolygon(const float* vertices, const int* indices, int count) {
    if (vertices == nullptr || indices == nullptr || count < 3) return fail();
    if (newellPlane(*this, count, IndexedPoint{vertices, indices}) != 0) return fail();
    return 0;
}

Vector3 Plane::indexedPolygonNormal(const float* vertices, const int* indices, int count) {
    if (vertices == nullptr || indices == nullptr || count < 3) return Vector3();
    const Vector3 sum = newellSum(count, IndexedPoint{vertices, indices});
    const double length = sum.length();
    return length == 0.0 ? Vector3() : sum / length;
}

bool Plane::intersectSegment(const float A[3], const float B[3], SegmentCrossing& crossing) const {
    constexpr double tolerance = 0.0001;
    const double dA = a * A[0] + b * A[1] + c * A[2] + d;
    const double dB = a * B[0] + b * B[1] + c * B[2] + d;
    crossing.aOnPlane = false;
    crossing.bOnPlane = false;
    crossing.positiveSide = dA >= 0.0;
    // An A on the plane counts as a crossing and a B on it does not, so a corner shared by two
    // consecutive segments is reported once, by the segment that starts there.
    if (std::fabs(dA) < tolerance) {
        crossing.aOnPlane = true;
        crossing.positiveSide = dB <= 0.0;
        crossing.t = 0.0f;
        for (int i = 0; i < 3; ++i) crossing.point[i] = A[i];
        crossing.bOnPlane = std::fabs(dB) < tolerance;
        return true;
    }
    if (std::fabs(dB) < tolerance) {
        crossing.bOnPlane = true;
        crossing.positiveSide = dA >= 0.0;
        crossing.t = 1.0f;
        for (int i = 0; i < 3; ++i) crossing.point[i] = B[i];
        return false;
    }
    // Distances 3 and -1 give t = 0.75. Equal distances divide a non-zero dA by zero, and the
    // infinite t fails the range test below.
    crossing.t = static_cast<float>(dA / (dA - dB));
    if (crossing.t < 0.0f || crossing.t > 1.0f) return false;
    for (int i = 0; i < 3; ++i) crossing.point[i] = A[i] + crossing.t * (B[i] - A[i]);
    return true;
}
