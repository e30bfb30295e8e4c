#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class PackedObjDB;
class WarpInstance;

// Deforms the destination mesh (a copy of the source) by one warp, with the warp space of the object as
// reference, its world and local matrices and its reference point (none for meshes without one). The
// per-vertex transforms carry the composed warps of one evaluation from warp to warp; they start empty. The
// warp styles live with the effects, which register the deformer (see MemberRegistry); without one, every warp
// leaves a mesh alone.
using WarpDeformer = void (*)(const WarpInstance& warp, PackedObjDB& destination, PackedObjDB& source,
                              DynArray<Matrix4>& perVertex, const Matrix4& warpSpace, const Matrix4& world,
                              const Matrix4& local, const Vector3* referencePoint);
