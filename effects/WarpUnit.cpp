#include "effects/WarpUnit.h"

#include "effects/WarpInstance.h"

void WarpUnit::deform(WarpUnit&, const WarpInstance& warp, PackedObjDB&, PackedObjDB&, DynArray<Vector3>&,
                      const Matrix4&, const Matrix4&, const Matrix4&, const Vector3&) {
  if (warp.kind == 1 || warp.amount == 0.0) return;
}
