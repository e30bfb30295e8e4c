#pragma once

#include <cfloat>

#include "foundation/DynArray.h"
#include "foundation/Vector3.h"
#include "geometry/PackedObjDB.h"

// The positions a warp reads and writes: the vertices of a packed mesh (kept in floats) or a list of points
// (the guides of the views). One pass of a warp touches each position from one thread only.
class WarpPoints {
public:
    explicit WarpPoints(PackedObjDB& mesh)
        : vertices_(mesh.vertices.data()), points_(nullptr), count_(mesh.vertexCount()) {}
    explicit WarpPoints(DynArray<Vector3>& points)
        : vertices_(nullptr), points_(points.data()), count_(points.count()) {}

    int count() const { return count_; }

    Vector3 at(int i) const {
        if (vertices_) return Vector3(vertices_[i].x, vertices_[i].y, vertices_[i].z);
        return points_[i];
    }

    void set(int i, const Vector3& p) const {
        if (vertices_) {
            vertices_[i].x = toFloat(p.x);
            vertices_[i].y = toFloat(p.y);
            vertices_[i].z = toFloat(p.z);
        } else {
            points_[i] = p;
        }
    }

private:
    // A coordinate beyond the float range (a warp of extreme settings) becomes the largest float, never an
    // undefined conversion.
    static float toFloat(double v) {
        if (v > FLT_MAX) return FLT_MAX;
        if (v < -FLT_MAX) return -FLT_MAX;
        return static_cast<float>(v);
    }

    PackedVertex* vertices_;
    Vector3* points_;
    int count_;
};
