// ViewFrustum: the six-sided volume that four rays cut out of a view.
#include "geometry/ViewFrustum.h"

#include "geometry/GeometryInterface.h"
#include "geometry/PackedObjDB.h"

#include <cstdint>
#include <vector>

namespace {

// The corners (P0, P1, P2) of each face: near, far, and the sides through rays 0-2, 1-3, 0-1 and 2-3.
constexpr int kFaceCorners[6][3] = {{1, 0, 2}, {7, 6, 4}, {6, 2, 0}, {7, 5, 1}, {5, 4, 0}, {7, 3, 2}};

// The position indices of polygon p, read in place. A packed mesh hands out only polygons of a bounded size
// through the interface, so its records are read directly: a selection must see polygons of any size.
int32_t polygonIndices(GeometryInterface* mesh, int32_t p, const int32_t** indices) {
    if (auto* packed = dynamic_cast<PackedObjDB*>(mesh)) {
        const PackedPolygon& record = packed->polygons[p];
        *indices = packed->indices.data() + record.firstIndex;
        return record.vertexCount;
    }
    int32_t kind = 0, material = 0, count = 0, texCount = 0, normalCount = 0, group = 0;
    const int32_t *texIndices = nullptr, *normalIndices = nullptr;
    *indices = nullptr;
    mesh->polygonRef(p, &kind, &material, &count, indices, &texCount, &texIndices, &normalCount, &normalIndices,
                     &group);
    return count;
}

} // namespace

ViewFrustum::ViewFrustum(const Ray& ray0, const Ray& ray1, const Ray& ray2, const Ray& ray3) {
    const Ray* rays[4] = {&ray0, &ray1, &ray2, &ray3};
    for (int i = 0; i < 4; ++i) {
        corners_[i] = rays[i]->nearPoint;
        corners_[i + 4] = rays[i]->farPoint;
    }
    computePlanes();
}

void ViewFrustum::computePlanes() {
    for (int k = 0; k < 6; ++k) {
        const int* c = kFaceCorners[k];
        planes_[k] = Plane();
        planes_[k].fromPoints(corners_[c[0]], corners_[c[1]], corners_[c[2]]);
    }
}

int ViewFrustum::planeMask(const Vector3& p) const {
    int mask = 0;
    for (int k = 0; k < 6; ++k) {
        if (planes_[k].signedDistance(p) <= 0.0) mask |= 1 << k;
    }
    return mask;
}

bool ViewFrustum::intersectsMesh(GeometryInterface* mesh) const {
    if (mesh == nullptr) return false;
    const int32_t positions = mesh->positionCount();
    if (positions <= 0) return false;

    std::vector<uint8_t> masks(static_cast<size_t>(positions));
    int unionMask = 0;
    for (int32_t i = 0; i < positions; ++i) {
        const int mask = planeMask(mesh->position(i));
        if (mask == kInside) return true;
        masks[static_cast<size_t>(i)] = static_cast<uint8_t>(mask);
        unionMask |= mask;
    }
    // Some plane has every position strictly outside it.
    if (unionMask != kInside) return false;

    // Only polygons whose vertices straddle every plane can still reach in; they are clipped. The index lists are
    // read in place, so polygons of any size are taken whole.
    DynArray<Vector3> points;
    const int32_t polygons = mesh->polygonCount();
    for (int32_t p = 0; p < polygons; ++p) {
        const int32_t* indices = nullptr;
        const int32_t count = polygonIndices(mesh, p, &indices);
        if (count <= 0 || indices == nullptr) continue;
        int polygonMask = 0;
        for (int32_t v = 0; v < count; ++v) {
            const int32_t index = indices[v];
            if (index >= 0 && index < positions) polygonMask |= masks[static_cast<size_t>(index)];
        }
        if (polygonMask != kInside) continue;
        points.setCount(0);
        for (int32_t v = 0; v < count; ++v) {
            const int32_t index = indices[v];
            if (index >= 0 && index < positions) points.append(mesh->position(index));
        }
        if (clipPolygon(points)) return true;
    }
    return false;
}

bool ViewFrustum::clipPolygon(const DynArray<Vector3>& polygon) const {
    if (polygon.count() == 0) return false;
    std::vector<Vector3> work(polygon.count()), next;
    for (int i = 0; i < polygon.count(); ++i) work[static_cast<size_t>(i)] = polygon[i];
    std::vector<double> distance;
    for (int k = 0; k < 6; ++k) {
        const Plane& plane = planes_[k];
        distance.resize(work.size());
        for (size_t i = 0; i < work.size(); ++i) distance[i] = plane.signedDistance(work[i]);
        next.clear();
        for (size_t i = 0; i < work.size(); ++i) {
            const size_t prev = i == 0 ? work.size() - 1 : i - 1;
            const double dp = distance[prev], di = distance[i];
            if (dp * di < 0.0) next.push_back(work[prev] + (work[i] - work[prev]) * (dp / (dp - di)));
            if (di < 0.0) next.push_back(work[i]);
        }
        if (next.size() < 3) return false;
        work.swap(next);
    }
    return true;
}
