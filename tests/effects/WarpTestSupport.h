#pragma once

// Helpers of the warp tests: grids of points and packed meshes, and one warp applied as the objects apply it
// (a default unit, identity matrices, local space unless the warp says otherwise).

#include "effects/WarpApply.h"
#include "effects/WarpUnit.h"
#include "geometry/PackedObjDB.h"

namespace warptest {

// The k-th of n values over -h..h (0 for a single value).
inline double spread(int k, int n, double h) {
    return n > 1 ? -h + 2 * h * k / (n - 1) : 0.0;
}

// nx x ny points over -hx..hx and -hy..hy at height z, in rows of x.
inline DynArray<Vector3> gridPoints(int nx, int ny, double hx, double hy, double z = 0.0) {
    DynArray<Vector3> points;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) points.append(Vector3(spread(i, nx, hx), spread(j, ny, hy), z));
    return points;
}

// The same grid as a packed mesh of quads.
inline PackedObjDB gridMesh(int nx, int ny, double hx, double hy) {
    PackedObjDB mesh;
    const DynArray<Vector3> points = gridPoints(nx, ny, hx, hy);
    for (int i = 0; i < points.count(); ++i)
        mesh.appendVertex(float(points[i].x), float(points[i].y), float(points[i].z), 0, 0, 0, 0, 1);
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const int a = j * nx + i;
            const int quad[4] = {a, a + 1, a + nx + 1, a + nx};
            mesh.addFaceOfVertices(4, quad, 0, 0, 0);
        }
    return mesh;
}

// The warps applied in order to a copy of the points; the per-point transforms are shared by the chain.
inline DynArray<Vector3> deformed(const DynArray<Vector3>& source, const WarpInstance* warps, int count,
                                  const WarpUnit& unit = WarpUnit()) {
    DynArray<Vector3> undeformed(source), points(source);
    DynArray<Matrix4> perPoint;
    const Matrix4 identity;
    for (int i = 0; i < count; ++i)
        warpDeformPoints(unit, warps[i], points, undeformed, perPoint, identity, identity, identity, nullptr);
    return points;
}

inline DynArray<Vector3> deformed(const DynArray<Vector3>& source, const WarpInstance& warp) {
    return deformed(source, &warp, 1);
}

} // namespace warptest
