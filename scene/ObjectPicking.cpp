// Where a segment first meets an object's geometry.
#include "geometry/PackedObjDB.h"
#include "foundation/Plane.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"

#include <algorithm>
#include <vector>

namespace {

// The segment-box test of the node tree: the parameter interval 0..1 clipped axis by axis.
bool segmentMeetsBox(const Vector3& a, const Vector3& b, const Bounds3& box) {
  const double start[3] = {a.x, a.y, a.z};
  const double delta[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const double lo[3] = {box.xmin, box.ymin, box.zmin};
  const double hi[3] = {box.xmax, box.ymax, box.zmax};
  double tmin = 0.0, tmax = 1.0;
  for (int axis = 0; axis < 3; ++axis) {
    if (delta[axis] == 0.0) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
      continue;
    }
    double t1 = std::clamp((lo[axis] - start[axis]) / delta[axis], -1e20, 1e20);
    double t2 = std::clamp((hi[axis] - start[axis]) / delta[axis], -1e20, 1e20);
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    if (tmax < tmin) return false;
  }
  return true;
}

}  // namespace

bool Object::pickSegment(const Vector3& segmentA, const Vector3& segmentB, int* polygon, double* t, bool local,
                         bool preview2D) {
  *polygon = -1;
  const int variant = preview2D ? 2 : 0;
  Matrix4 m;
  if (!local) Matrix4::inverse(m, worldMatrix());
  const Vector3 a = m.transformPoint(segmentA), b = m.transformPoint(segmentB);
  if (!segmentMeetsBox(a, b, localBounds(variant))) return false;
  if (isNullObject(this)) return true;
  uint32_t serial = 0;
  PackedObjDB* mesh = evaluateGeometry(variant, &serial);
  if (mesh == nullptr) return false;
  if (mesh->polygons.count() == 0) return mesh->vertexCount() > 0;

  const Vector3 direction = b - a;
  double best = *t;
  DynArray<Vector3> corners;
  for (int p = 0; p < mesh->polygons.count(); ++p) {
    const PackedPolygon& record = mesh->polygons[p];
    const int k = record.vertexCount;
    corners.setCount(0);
    Bounds3 box;
    for (int c = 0; c < k; ++c) {
      Vector3 q = mesh->position(mesh->indices[record.firstIndex + c]);
      corners.append(q);
      box.extendByPoint(q);
    }
    if (k == 0 || !segmentMeetsBox(a, b, box)) continue;

    bool negative = false, nonNegative = false;
    for (int c = 0; c < k; ++c) {
      const Vector3& start = corners[(c + k - 1) % k];
      Vector3 edge = corners[c] - start;
      if (edge.lengthSquared() < 0.001) continue;
      double side = (start - a).dot(edge.cross(direction));
      if (side < 0) negative = true;
      else nonNegative = true;
    }
    if (negative && nonNegative) continue;

    Plane plane;
    if (plane.fitPolygon(corners.data(), corners.count()) != 0) continue;
    Vector3 n(plane.a, plane.b, plane.c);
    if (!(n.dot(n) > 0)) continue;
    double da = n.dot(a) + plane.d, db = n.dot(b) + plane.d;
    if (da == db) continue;
    double f = da / (da - db);
    if (f < 0 || f > 1 || !(f < best)) continue;
    *polygon = p;
    *t = f;
    best = f;
  }
  return *polygon != -1;
}
