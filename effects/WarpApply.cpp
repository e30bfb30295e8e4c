// The entry of the warps: checks, the per-vertex transforms and the dispatch on the style.

#include "effects/WarpApply.h"

#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"
#include "geometry/PackedObjDB.h"

namespace {

// Styles that share a case are told apart inside the called function, which reads the style again
// from the pass. The null extension makes warpBend take its plain bend.
void dispatch(const WarpPass& pass) {
    switch (pass.warp->style) {
    case kWarpBendFromCenter:
    case kWarpBendOneSide: warpBend(pass, nullptr); break;
    case kWarpFoldFromCenter:
    case kWarpFoldOneSide: warpFold(pass); break;
    case kWarpTwistFromCenter:
    case kWarpTwistOneSide: warpTwist(pass); break;
    case kWarpBulge:
    case kWarpHump: warpBulgeHump(pass); break;
    case kWarpFlatten:
    case kWarpTaper: warpFlattenTaper(pass); break;
    case kWarpLinearWave: warpLinearWave(pass); break;
    case kWarpRadialWave: warpRadialWave(pass); break;
    case kWarpSpherify:
    case kWarpSpherify800x600:
    case kWarpSpherifyCustom: warpSpherify(pass); break;
    case kWarpAdventure: warpAdventure(pass); break;
    default: break;
    }
}

// The style test is a range, so it depends on kWarpNone and kWarpAdventure bracketing the styles
// in value; one numbered above kWarpAdventure would do nothing until this bound moves.
bool deforms(const WarpInstance& warp) {
    return warp.style > kWarpNone && warp.style <= kWarpAdventure && warp.amount != 0.0 && warp.axis >= kWarpAxisX &&
           warp.axis <= kWarpAxisZ;
}

int applyToPoints(const WarpUnit& unit, const WarpInstance& warp, WarpPoints target, WarpPoints source,
                  DynArray<Matrix4>& perVertex, const Matrix4& reference, const Matrix4& world, const Matrix4& local,
                  const Vector3* referencePoint) {
    // This comes before the count check, so a warp that does nothing returns 0 even when the
    // counts differ.
    if (!deforms(warp)) return 0;
    const int n = target.count();
    // An empty transform list is accepted because no local warp may have run yet. With 500
    // vertices in both sets, 0 or 500 transforms pass and 400 give -1.
    if (source.count() != n || (perVertex.count() != 0 && perVertex.count() != n)) return -1;
    WarpPass pass(unit, warp, target, source, perVertex, referencePoint);
    // The frame must exist before the dispatch, since finishing a vertex goes through its D and E.
    // Building it before the identities are filled in also leaves an empty list empty when an
    // inverse fails.
    if (!pass.buildFrame(reference, world, local)) return 0;
    // Only local warps compose through the per-vertex transforms; a global one leaves them for the next.
    if (pass.local && perVertex.count() == 0) {
        // Finishing a vertex multiplies its stored transform by the new deformation, so the first
        // local warp has to start from identity. The data pointer is taken after the resize, which
        // may move the storage.
        perVertex.setCount(n);
        Matrix4* transforms = perVertex.data();
#pragma omp parallel for schedule(static) if (n >= kWarpParallelMinimum)
        for (int i = 0; i < n; ++i) transforms[i].setIdentity();
    }
    dispatch(pass);
    return 0;
}

} // namespace

int applyWarp(const WarpUnit& unit, const WarpInstance& warp, PackedObjDB& target, PackedObjDB& source,
              DynArray<Matrix4>& perVertex, const Matrix4& reference, const Matrix4& world, const Matrix4& local,
              const Vector3* referencePoint) {
    return applyToPoints(unit, warp, WarpPoints(target), WarpPoints(source), perVertex, reference, world, local,
                         referencePoint);
}

int warpDeformPoints(const WarpUnit& unit, const WarpInstance& warp, DynArray<Vector3>& points,
                     DynArray<Vector3>& undeformed, DynArray<Matrix4>& perPoint, const Matrix4& reference,
                     const Matrix4& world, const Matrix4& local, const Vector3* referencePoint) {
    return applyToPoints(unit, warp, WarpPoints(points), WarpPoints(undeformed), perPoint, reference, world, local,
                         referencePoint);
}

void applyWarpWithDefaultUnit(const WarpInstance& warp, PackedObjDB& target, PackedObjDB& source,
                              DynArray<Matrix4>& perVertex, const Matrix4& reference, const Matrix4& world,
                              const Matrix4& local, const Vector3* referencePoint) {
    // Only read by the warps, so objects warped on several threads may share it.
    static const WarpUnit defaults;
    // The result code is dropped, so a count mismatch shows here only as an unmoved target.
    applyWarp(defaults, warp, target, source, perVertex, reference, world, local, referencePoint);
}
