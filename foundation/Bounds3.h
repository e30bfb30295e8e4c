#pragma once

#include "foundation/Vector3.h"

// A 3D box. It starts empty (minima +1e20, maxima -1e20) so that the first point extended into it sets both.
struct Bounds3 {
    static constexpr double kEmptyExtent = 1e20;

    double xmin = kEmptyExtent;
    double xmax = -kEmptyExtent;
    double ymin = kEmptyExtent;
    double ymax = -kEmptyExtent;
    double zmin = kEmptyExtent;
    double zmax = -kEmptyExtent;

    void reset() { *this = Bounds3(); }
    void extendByPoint(const Vector3& p) {
        if (p.x < xmin) xmin = p.x;
        if (p.x > xmax) xmax = p.x;
        if (p.y < ymin) ymin = p.y;
        if (p.y > ymax) ymax = p.y;
        if (p.z < zmin) zmin = p.z;
        if (p.z > zmax) zmax = p.z;
    }
    void extendByBounds(const Bounds3& other);
    // Widens the x and y extents by the other box's and flattens this box onto z = 0.
    void mergeXYExtents(const Bounds3& other) {
        if (other.xmin < xmin) xmin = other.xmin;
        if (other.xmax > xmax) xmax = other.xmax;
        if (other.ymin < ymin) ymin = other.ymin;
        if (other.ymax > ymax) ymax = other.ymax;
        zmin = zmax = 0;
    }
    // The middle of the box; (0, 0, 0) for an empty box, whose extents cancel.
    Vector3 center() const;
    // Whether the x, y and z ranges of the two boxes each overlap (touching counts).
    bool overlaps(const Bounds3& other) const {
        return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax &&
               zmin <= other.zmax && other.zmin <= zmax;
    }
    // The eight corners, x varying fastest, then y, then z.
    void corners(Vector3 out[8]) const;
};
