#pragma once

#include "foundation/Vector3.h"

struct WarpPass;

// The extra inputs of the bend that spherify builds from (see WarpSpherify.cpp): the bend axis in place of the
// warp's, the half amount, the blend between the plain radius and the sphere's, the stretch of the bend
// coordinate, the radius factor, the half length and the offset of the bent plane.
struct WarpBendExtension {
    int axis;
    double halfAmount;
    double blend;
    double stretch;
    double radiusFactor;
    double halfLength;
    Vector3 offset;
};

// The style families of applyWarp. Each runs over every vertex of the pass and hands its deformation to the
// finisher; none of them keeps state between calls.
void warpBend(const WarpPass& pass, const WarpBendExtension* extension);
void warpFold(const WarpPass& pass);
void warpTwist(const WarpPass& pass);
void warpBulgeHump(const WarpPass& pass);
void warpFlattenTaper(const WarpPass& pass);
void warpLinearWave(const WarpPass& pass);
void warpRadialWave(const WarpPass& pass);
void warpSpherify(const WarpPass& pass);
void warpAdventure(const WarpPass& pass);
// Turns every target position rigidly about the warp centre by the angles (degrees), leaving the per-vertex
// transforms alone.
void warpRotateTarget(const Vector3& angles, const WarpPass& pass);
