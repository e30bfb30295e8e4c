// Swept spheres, segment feet and segment-triangle crossings for cloth self-collision.
#include "effects/ClothCollisionGeometry.h"

#include <cmath>

namespace {

// Below this the segment runs in the triangle's plane and is taken as missing it.
constexpr double kParallelLimit = 0.00001;

} // namespace

// Projects the centre onto the path and steps back half the chord to find where the path enters
// the sphere. From x 0 to x 4 against a centre at x 5 with radiusSquared 4, along is 5, offAxis is
// 0 and entry is 3, which is under the path's length of 4, so it hits.
SweptSphereHit sweptSphereHit(const Vector3& start, const Vector3& end, const Vector3& centre, double radiusSquared) {
    SweptSphereHit result;
    const double endDistance = (end - centre).lengthSquared();
    if (endDistance >= radiusSquared) return result;
    const Vector3 toCentre = centre - start;
    const double startDistance = toCentre.lengthSquared();
    // A point that starts inside counts only if it ends nearer the centre. This also turns away a
    // path of no length, so the direction below is always defined.
    if (startDistance <= radiusSquared && endDistance >= startDistance) return result;
    const Vector3 path = end - start;
    const double length = path.length();
    const Vector3 direction = Vector3::normalized(path);
    const double along = toCentre.dot(direction);
    if (along < 0.0) return result;
    // Pythagoras gives the squared distance of the centre from the path's line; below
    // radiusSquared it keeps the square root real.
    const double offAxis = startDistance - along * along;
    if (offAxis >= radiusSquared) return result;
    const double entry = along - std::sqrt(radiusSquared - offAxis);
    if (length <= entry) return result;
    result.hit = true;
    result.direction = direction;
    result.entryDistance = entry;
    result.pathLength = length;
    return result;
}

SegmentFoot pointSegmentFoot(const Vector3& point, const Vector3& a, const Vector3& b) {
    SegmentFoot result;
    const Vector3 u = b - a;
    const double lengthSquared = u.lengthSquared();
    if (lengthSquared == 0.0) return result;
    // The fraction of the way from a to b, 0 at a and 1 at b; both ends still count as on the
    // segment.
    const double e = (point - a).dot(u) / lengthSquared;
    if (e < 0.0 || e > 1.0) return result;
    result.found = true;
    result.foot = a + u * e;
    result.distanceSquared = (point - result.foot).lengthSquared();
    return result;
}

SegmentTriangleHit segmentTriangleHit(const Vector3& p0, const Vector3& p1, const Vector3& a, const Vector3& b,
                                      const Vector3& c) {
    SegmentTriangleHit result;
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 m = e1.cross(e2);
    if (m.lengthSquared() == 0.0) return result;
    const Vector3 s = p1 - p0;
    // Since m is not normalized, k grows with the triangle's area and the segment's length as well
    // as with the angle between them.
    const double k = s.dot(m);
    if (std::fabs(k) < kParallelLimit) return result;
    const double tau = -((p0 - a).dot(m)) / k;
    if (tau < 0.0 || tau > 1.0) return result;
    const Vector3 x = p0 + s * tau;
    const Vector3 w = x - a;
    const double uu = e1.dot(e1), uv = e1.dot(e2), vv = e2.dot(e2);
    const double wu = w.dot(e1), wv = w.dot(e2);
    // This equals minus the squared length of m, so the degenerate test above already rules out
    // dividing by zero. beta and gamma are the weights of b and c: 0.25 and 0.25 lie inside, 0.75
    // and 0.5 sum to 1.25 and lie outside.
    const double den = uv * uv - uu * vv;
    const double beta = (uv * wv - vv * wu) / den;
    const double gamma = (uv * wu - uu * wv) / den;
    if (beta < 0.0 || beta > 1.0 || gamma < 0.0 || beta + gamma > 1.0) return result;
    result.hit = true;
    result.point = x;
    return result;
}
