/*
 * Turns eight corners into six inward-facing planes at construction and answers later queries from
 * signed distances to them. A point is inside when no distance is negative, so points on a face
 * count as inside. A mesh is tested first by its positions, then by clipping its polygons against
 * the planes in turn.
 */
#include "geometry/Frustum.h"

#include "geometry/PackedObjDB.h"

#include <vector>

namespace {

// The faces as corner triples; each plane is made to face the centre of the volume.
const int kFaces[6][3] = {{0, 1, 2}, {4, 6, 5}, {0, 4, 1}, {2, 3, 6}, {0, 2, 4}, {1, 5, 3}};

}  // namespace

Frustum::Frustum(const Vector3 corners[8]) {
  Vector3 centre;
  for (int i = 0; i < 8; ++i) {
    corners_[i] = corners[i];
    centre += corners[i] * 0.125;
  }
  for (int f = 0; f < 6; ++f) {
    const Vector3& a = corners_[kFaces[f][0]];
    Vector3 n = (corners_[kFaces[f][1]] - a).cross(corners_[kFaces[f][2]] - a);
    n = Vector3::normalized(n);
    double d = -n.dot(a);
    // Negating both n and d keeps the plane but swaps its sides, so the centre ends on the
    // non-negative side whatever the winding of the corner triple.
    if (n.dot(centre) + d < 0) n = -n, d = -d;
    normals_[f] = n;
    offsets_[f] = d;
  }
}

bool Frustum::contains(const Vector3& p) const {
  for (int f = 0; f < 6; ++f) {
    if (normals_[f].dot(p) + offsets_[f] < 0) return false;
  }
  return true;
}

bool Frustum::meetsMesh(PackedObjDB* mesh) const {
  if (mesh == nullptr) return false;
  for (int i = 0; i < mesh->vertexCount(); ++i) {
    if (contains(mesh->position(i))) return true;
  }
  std::vector<Vector3> polygon, clipped;
  // Catches polygons that cross the volume although every position lies outside it.
  for (int p = 0; p < mesh->polygons.count(); ++p) {
    const PackedPolygon& record = mesh->polygons[p];
    polygon.clear();
    for (int c = 0; c < record.vertexCount; ++c) polygon.push_back(mesh->position(mesh->indices[record.firstIndex + c]));
    for (int f = 0; f < 6 && !polygon.empty(); ++f) {
      clipped.clear();
      for (size_t k = 0; k < polygon.size(); ++k) {
        const Vector3& a = polygon[k];
        const Vector3& b = polygon[(k + 1) % polygon.size()];
        double da = normals_[f].dot(a) + offsets_[f], db = normals_[f].dot(b) + offsets_[f];
        if (da >= 0) clipped.push_back(a);
        // The signs differ here, so da - db is not zero: da = 1 and db = -3 cut a quarter of the
        // way from a to b.
        if ((da >= 0) != (db >= 0)) clipped.push_back(a + (b - a) * (da / (da - db)));
      }
      polygon.swap(clipped);
    }
    if (!polygon.empty()) return true;
  }
  return false;
}
