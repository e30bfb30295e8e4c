#pragma once

#include "foundation/DynArray.h"
#include "geometry/PackedVertex.h"

#include <cstdint>
#include <unordered_set>

class PackedObjDB;

// The silhouette edges of a mesh as seen on screen: positions within 1e-8 squared distance count as one, and
// every edge of a forward-facing fan triangle is toggled, so that the edges left are those between a face
// turned towards the viewer and one turned away (or none).
class SilhouetteEdgeSet {
public:
  explicit SilhouetteEdgeSet(int bucketCount);

  void reset();
  void build(PackedObjDB& mesh, const DynArray<Float3>& screenPositions);
  int count() const { return static_cast<int>(edges_.size()); }
  // Whether the edge between two (welded) vertex indices is a silhouette edge.
  bool contains(int a, int b) const;
  const std::unordered_set<uint64_t>& edges() const { return edges_; }
  // The representative vertex of a vertex after welding (valid after build).
  int weldedIndex(int vertex) const { return vertex >= 0 && vertex < welded_.count() ? welded_[vertex] : vertex; }

private:
  static uint64_t key(int a, int b);
  void toggle(int a, int b);

  std::unordered_set<uint64_t> edges_;
  DynArray<int> welded_;
};
