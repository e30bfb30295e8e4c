#pragma once

#include "foundation/Vector3.h"

// The plane a x + b y + c z + d = 0 with (a, b, c) a unit normal. The all-zero plane marks a failed
// construction; every constructor answers 0, or -1 together with that plane.
struct Plane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;

    Vector3 normal() const { return {a, b, c}; }
    double signedDistance(const Vector3& p) const { return a * p.x + b * p.y + c * p.z + d; }

    int fromNormal(const Vector3& normal, double offset);
    int fromCoefficients(double na, double nb, double nc, double nd);
    int fromPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2);
    // Newell's method over a closed polygon of at least three points.
    int fitPolygon(const Vector3* points, int count);
    // The same over mesh vertices of 8 floats each (texture, normal, position), the position in floats 5 to 7.
    int fitIndexedPolygon(const float* vertices, const int* indices, int count);
    // The unit normal fitIndexedPolygon would give (zero where it fails), without the plane's offset: faces
    // that only want their direction skip the second walk over their corners.
    static Vector3 indexedPolygonNormal(const float* vertices, const int* indices, int count);

    // What intersectSegment finds: the crossing point and its parameter t along A-B, on which side A lies (B's
    // for an A on the plane, where the flag tells where B is not), and which ends lie on the plane.
    struct SegmentCrossing {
        float point[3] = {};
        float t = 0.0f;
        bool positiveSide = false;
        bool aOnPlane = false;
        bool bOnPlane = false;
    };
    // Where segment A-B meets the plane (tolerance 0.0001). Answers true with the crossing's point and t when
    // the segment crosses or A lies on the plane; false when B alone lies on it (t = 1, point = B) or when the
    // crossing lies outside the segment (point left unchanged).
    bool intersectSegment(const float A[3], const float B[3], SegmentCrossing& crossing) const;

private:
    int fail();
};
