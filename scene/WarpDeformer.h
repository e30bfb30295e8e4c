#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class PackedObjDB;
struct WarpInstance;

// Deforms the destination mesh (a copy of the source) by one warp, in the warp space of the object and with
// its world and local placement and centre. The warp kinds live with the effects, which register the
// deformer (see MemberRegistry); without one, every warp leaves a mesh alone.
using WarpDeformer = void (*)(const WarpInstance& warp, PackedObjDB& destination, PackedObjDB& source,
                              DynArray<Vector3>& scratch, const Matrix4& warpSpace, const Matrix4& world,
                              const Matrix4& local, const Vector3& centre);
