#include "effects/WarpUnit.h"

#include "scene/WarpInstance.h"

void WarpUnit::deform(WarpUnit&, const WarpInstance& warp, PackedObjDB&, PackedObjDB&, DynArray<Vector3>&,
                      const Matrix4&, const Matrix4&, const Matrix4&, const Vector3&) {
    if (warp.kind == 1 || warp.amount == 0.0) return;
}

void WarpUnit::deformWithDefaults(const WarpInstance& warp, PackedObjDB& destination, PackedObjDB& source,
                                  DynArray<Vector3>& scratch, const Matrix4& warpSpace, const Matrix4& world,
                                  const Matrix4& local, const Vector3& centre) {
    WarpUnit unit;
    deform(unit, warp, destination, source, scratch, warpSpace, world, local, centre);
}
