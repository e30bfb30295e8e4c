// ObjectGradientsPort: the surface directions in which the final mesh's texture coordinates grow.
#include "scene/ObjectGradientsPort.h"

#include "geometry/PackedObjDB.h"

#include <cmath>

namespace {

// The gradients of one triangle: the vectors in its plane whose dot products with its two edges are the
// differences of u (and of v) along them. False for a degenerate triangle.
bool triangleGradients(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& t0, const Vector3& t1,
                       const Vector3& t2, Vector3& gu, Vector3& gv) {
    // The cross product is perpendicular to the triangle and as long as twice its area, so its
    // length also serves as the measure of degeneracy.
    Vector3 e1 = p1 - p0, e2 = p2 - p0, n = e1.cross(e2);
    double n2 = n.lengthSquared();
    // Written as a negated comparison so that a NaN from bad positions is rejected together with
    // zero.
    if (!(n2 > 0.0) || std::sqrt(n2) < 0.00001) return false;
    // With the edges and the normal as rows, the inverse applied to (du1, du2, 0) yields the
    // vector g with e1·g = du1, e2·g = du2 and n·g = 0. For edges (2,0,0) and (0,1,0) and u values
    // 0, 1, 0, gu is (0.5, 0, 0).
    Matrix4 m;
    m.setRow(0, e1);
    m.setRow(1, e2);
    m.setRow(2, n);
    if (m.invertInPlace() != 0) return false;
    Matrix4::transformPointColumn(gu, Vector3(t1.x - t0.x, t2.x - t0.x, 0.0), m);
    Matrix4::transformPointColumn(gv, Vector3(t1.y - t0.y, t2.y - t0.y, 0.0), m);
    return true;
}

// One corner whose two edges are clearly not parallel is enough to keep the polygon. The limit is
// on the squared length, so a cross product shorter than about 0.0032 counts as flat.
bool isDegenerate(const DynArray<Vector3>& p) {
    int k = p.count();
    if (k == 0) return true;
    for (int j = 0; j < k; ++j) {
        Vector3 a = p[j] - p[(j + 1) % k], b = p[j] - p[(j + k - 1) % k];
        if (a.cross(b).lengthSquared() > 0.00001) return false;
    }
    return true;
}

void add(Float3& target, const Vector3& v) {
    target.x += static_cast<float>(v.x);
    target.y += static_cast<float>(v.y);
    target.z += static_cast<float>(v.z);
}

// A zero vector stays zero, which is what coordinates touched by no usable triangle end up with.
void normalizeInPlace(Float3& f) {
    double length = std::sqrt(double(f.x) * f.x + double(f.y) * f.y + double(f.z) * f.z);
    if (length == 0.0) return;
    f.x = static_cast<float>(f.x / length);
    f.y = static_cast<float>(f.y / length);
    f.z = static_cast<float>(f.z / length);
}

} // namespace

bool Object::GradientsPort::compute(Settings*) {
    auto* mesh = static_cast<PackedObjDB*>(input_.evaluateUpstream());
    if (mesh == nullptr) return false;
    int m = mesh->texCoordCount();
    gradients_.u.setCount(m);
    gradients_.v.setCount(m);
    for (int i = 0; i < m; ++i) gradients_.u[i] = gradients_.v[i] = Float3{};
    if (m == 0) return true;

    DynArray<Vector3> corners;
    for (int p = 0; p < mesh->polygons.count(); ++p) {
        const PackedPolygon& record = mesh->polygons[p];
        const int* index = mesh->indices.data() + record.firstIndex;
        int k = record.vertexCount;
        corners.setCount(0);
        for (int j = 0; j < k; ++j) corners.append(mesh->position(index[j]));
        if (isDegenerate(corners)) continue;
        // The polygon is cut into a fan around its first corner: five corners give (0,1,2),
        // (0,2,3) and (0,3,4). Fewer than three give nothing.
        for (int i = 0; i + 2 < k; ++i) {
            int a = index[0], b = index[i + 1], c = index[i + 2];
            // The same index addresses positions and texture coordinates, and the latter may be
            // fewer.
            if (a >= m || b >= m || c >= m) continue;
            Vector3 gu, gv;
            if (!triangleGradients(corners[0], corners[i + 1], corners[i + 2], mesh->texCoord(a), mesh->texCoord(b),
                                   mesh->texCoord(c), gu, gv)) {
                continue;
            }
            for (int corner : {a, b, c}) {
                add(gradients_.u[corner], gu);
                add(gradients_.v[corner], gv);
            }
        }
    }
    // Triangles were summed at their full gradient length, so steeper ones weigh more; only the
    // direction is kept.
    for (int i = 0; i < m; ++i) {
        normalizeInPlace(gradients_.u[i]);
        normalizeInPlace(gradients_.v[i]);
    }
    return true;
}
