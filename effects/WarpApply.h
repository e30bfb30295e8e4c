#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class PackedObjDB;
class WarpInstance;
class WarpUnit;

// Applies one warp to a mesh: the target's positions are moved from the source's (local space) or from their
// own (global space) by the warp's style, and the per-vertex transforms carry the composed deformation from
// warp to warp of one evaluation (empty at its start; the first local warp fills it with identities). The frame of the warp
// comes from the reference, world and local matrices; referencePoint, when given, is the point that the
// position-only kinds of warp move (without one every warp moves the geometry).
//
// 0, also when the warp does nothing (style None, amount 0, an unknown style or axis, a frame without inverse); -1, leaving everything
// as it was, when the target and source hold different numbers of vertices or the per-vertex transforms were
// made for another count.
int applyWarp(const WarpUnit& unit, const WarpInstance& warp, PackedObjDB& target, PackedObjDB& source,
              DynArray<Matrix4>& perVertex, const Matrix4& reference, const Matrix4& world, const Matrix4& local,
              const Vector3* referencePoint);

// The same for a list of points (the warp guides of the views), with an undeformed copy as source.
int warpDeformPoints(const WarpUnit& unit, const WarpInstance& warp, DynArray<Vector3>& points,
                     DynArray<Vector3>& undeformed, DynArray<Matrix4>& perPoint, const Matrix4& reference,
                     const Matrix4& world, const Matrix4& local, const Vector3* referencePoint);

// The warp deformer of every object (see WarpDeformer): applyWarp with a unit left at its defaults.
void applyWarpWithDefaultUnit(const WarpInstance& warp, PackedObjDB& target, PackedObjDB& source,
                              DynArray<Matrix4>& perVertex, const Matrix4& reference, const Matrix4& world,
                              const Matrix4& local, const Vector3* referencePoint);
