#pragma once

#include "foundation/Vector3.h"

class PackedObjDB;

// A viewing volume given by its eight corners: the near face (corners 0-3) and the far face (4-7), each in the
// order of a box's corners (x varying fastest, then y). Its six planes face inwards.
class Frustum {
public:
  explicit Frustum(const Vector3 corners[8]);

  bool contains(const Vector3& p) const;
  // Whether some position of the mesh lies inside, or some polygon still meets the volume after clipping;
  // false for a null mesh.
  bool meetsMesh(PackedObjDB* mesh) const;

private:
  Vector3 corners_[8];
  Vector3 normals_[6];
  double offsets_[6];
};
