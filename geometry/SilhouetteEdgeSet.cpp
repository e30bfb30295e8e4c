/*
 * Finds a mesh's outline by parity. A build first maps vertices at nearly the same position to a
 * shared index, then cuts each polygon into a fan and toggles the welded edges of the triangles
 * that face forward on screen. An edge toggled twice cancels out, so those toggled an odd number
 * of times remain for queries until the next build or reset.
 */
#include "geometry/SilhouetteEdgeSet.h"

#include "geometry/PackedObjDB.h"

#include <algorithm>
#include <cmath>
#include <vector>

SilhouetteEdgeSet::SilhouetteEdgeSet(int bucketCount) {
  if (bucketCount > 0) edges_.reserve(static_cast<size_t>(bucketCount));
}

void SilhouetteEdgeSet::reset() {
  edges_.clear();
  welded_.setCount(0);
}

uint64_t SilhouetteEdgeSet::key(int a, int b) {
  // The order of the ends does not matter: edges 7-3 and 3-7 both give hi 7 and lo 3.
  uint32_t lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(hi) << 32) | lo;
}

void SilhouetteEdgeSet::toggle(int a, int b) {
  // Welding can fold an edge onto one vertex, and such an edge is left out.
  if (a == b) return;
  uint64_t k = key(a, b);
  auto found = edges_.find(k);
  if (found != edges_.end()) edges_.erase(found);
  else edges_.insert(k);
}

bool SilhouetteEdgeSet::contains(int a, int b) const { return edges_.count(key(weldedIndex(a), weldedIndex(b))) != 0; }

void SilhouetteEdgeSet::build(PackedObjDB& mesh, const DynArray<Float3>& screen) {
  reset();
  const int n = mesh.vertexCount();
  // Weld: sort the vertices by x and merge those within 1e-8 squared distance of an earlier one.
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return mesh.vertex(a).x < mesh.vertex(b).x; });
  welded_.setCount(n);
  for (int i = 0; i < n; ++i) welded_[i] = i;
  const double limit = 1e-8;
  for (int i = 0; i < n; ++i) {
    const PackedVertex& p = mesh.vertex(order[i]);
    for (int j = i + 1; j < n; ++j) {
      const PackedVertex& q = mesh.vertex(order[j]);
      double dx = double(q.x) - p.x;
      // The order is ascending in x, so no later vertex can be nearer in x than this one.
      if (dx * dx > limit) break;
      double dy = double(q.y) - p.y, dz = double(q.z) - p.z;
      if (dx * dx + dy * dy + dz * dz <= limit) {
        int a = welded_[order[i]], b = welded_[order[j]];
        welded_[order[j]] = std::min(a, b);
      }
    }
  }
  // Welding only lowers an entry, so welded_[v] is at most v and following the entries must end at
  // one that names itself.
  for (int i = 0; i < n; ++i) {
    int root = welded_[i];
    while (welded_[root] != root) root = welded_[root];
    welded_[i] = root;
  }

  for (int p = 0; p < mesh.polygons.count(); ++p) {
    const PackedPolygon& record = mesh.polygons[p];
    if (record.vertexCount < 3) continue;
    const int* corners = mesh.indices.data() + record.firstIndex;
    // Corners 0 1 2 3 give triangles 0 1 2 and 0 2 3; when both face forward, their shared
    // diagonal cancels out.
    for (int k = 1; k + 1 < record.vertexCount; ++k) {
      int a = corners[0], b = corners[k], c = corners[k + 1];
      if (a >= screen.count() || b >= screen.count() || c >= screen.count()) continue;
      const Float3 &sa = screen[a], &sb = screen[b], &sc = screen[c];
      double cross = (double(sb.x) - sa.x) * (double(sc.y) - sa.y) - (double(sb.y) - sa.y) * (double(sc.x) - sa.x);
      if (cross <= 0.0) continue;
      toggle(welded_[a], welded_[b]);
      toggle(welded_[b], welded_[c]);
      toggle(welded_[c], welded_[a]);
    }
  }
}
