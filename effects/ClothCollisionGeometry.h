// The geometric tests of cloth self-collision: a moving point against a sphere, the foot of a point on a
// segment, and a segment through a triangle.
#pragma once

#include "foundation/Vector3.h"

struct SweptSphereHit {
    bool hit = false;
    // Unit direction of the path.
    Vector3 direction;
    // Distance along the path at which it enters the sphere; negative when it starts inside.
    double entryDistance = 0;
    double pathLength = 0;
};

// The path of a point from start to end against the sphere of squared radius radiusSquared around centre. Only
// a path that ends inside the sphere, approaching it, hits.
SweptSphereHit sweptSphereHit(const Vector3& start, const Vector3& end, const Vector3& centre, double radiusSquared);

struct SegmentFoot {
    bool found = false;
    Vector3 foot;
    double distanceSquared = 0;
};

// The foot of the perpendicular from point onto the segment a-b; none beyond the ends or on a point segment.
SegmentFoot pointSegmentFoot(const Vector3& point, const Vector3& a, const Vector3& b);

struct SegmentTriangleHit {
    bool hit = false;
    Vector3 point;
};

// Where the segment p0-p1 passes through the triangle a, b, c; none for a degenerate triangle or a segment
// (nearly) parallel to its plane.
SegmentTriangleHit segmentTriangleHit(const Vector3& p0, const Vector3& p1, const Vector3& a, const Vector3& b,
                                      const Vector3& c);
