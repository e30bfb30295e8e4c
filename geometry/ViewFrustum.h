#pragma once

#include "foundation/DynArray.h"
#include "foundation/Plane.h"
#include "foundation/Vector3.h"

class GeometryInterface;

// The six-sided volume that four rays cut out of a view, each running from the near to the far clip plane
// through one corner of a screen rectangle (the user's selection rectangle). Corners 0-3 are the rays' near
// points and corners 4-7 their far points, corner i + 4 on the ray of corner i. The rays are ordered so that
// 0, 1, 3, 2 runs clockwise round the rectangle as seen from the camera (top left, top right, bottom left,
// bottom right in window coordinates); then every plane's unit normal points out and the inside is the
// non-positive side of all six.
class ViewFrustum {
public:
    // Near and far point of one ray.
    struct Ray {
        Vector3 nearPoint;
        Vector3 farPoint;
    };

    // All planes zero; the caller sets the corners, then computePlanes.
    ViewFrustum() = default;
    ViewFrustum(const Ray& ray0, const Ray& ray1, const Ray& ray2, const Ray& ray3);

    Vector3& corner(int index) { return corners_[index]; }
    const Vector3& corner(int index) const { return corners_[index]; }
    const Plane& plane(int index) const { return planes_[index]; }

    // Rebuilds the planes from the corners, after the corners were moved into another frame.
    void computePlanes();
    // Six bits, bit k set when the point lies on the inner side of plane k or on it; 63 is inside.
    int planeMask(const Vector3& p) const;
    // Whether some vertex of the mesh, or some part of one of its polygons, lies in the volume.
    bool intersectsMesh(GeometryInterface* mesh) const;
    // Whether anything of the polygon (its points in order) remains after clipping it by the six planes.
    bool clipPolygon(const DynArray<Vector3>& polygon) const;

    static constexpr int kInside = 63;

private:
    Vector3 corners_[8];
    Plane planes_[6];
};
