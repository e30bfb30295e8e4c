#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class PackedObjDB;
struct WarpInstance;

// The warp layer settings through which a warp deforms a mesh. The identity warps (kind 1, or an amount of 0)
// and every kind the unit does not know leave the destination as the source made it.
class WarpUnit {
public:
    WarpUnit() = default;
    static void deform(WarpUnit& unit, const WarpInstance& warp, PackedObjDB& destination, PackedObjDB& source,
                       DynArray<Vector3>& scratch, const Matrix4& warpSpace, const Matrix4& world, const Matrix4& local,
                       const Vector3& centre);
    // The warp deformer of every object (see WarpDeformer): a unit with default settings for the one warp, so
    // that objects warped on several threads share nothing.
    static void deformWithDefaults(const WarpInstance& warp, PackedObjDB& destination, PackedObjDB& source,
                                   DynArray<Vector3>& scratch, const Matrix4& warpSpace, const Matrix4& world,
                                   const Matrix4& local, const Vector3& centre);
};
