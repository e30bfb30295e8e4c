#pragma once

#include "effects/WarpPoints.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class WarpUnit;
class WarpInstance;

// One application of one warp: the settings it works from, the warp frame D (mesh space to warp space) and its
// inverse E, the meshes, the per-vertex transforms shared by the warps of one evaluation and the reference
// point. Each style computes a deformation W per vertex in warp space and hands it to finish(), which turns it
// into D·W·E and moves the vertex.
//
// The style loops run on an OpenMP team with a static schedule: every iteration reads and writes only its own
// vertex and its own per-vertex transform, so the result does not depend on the number of threads.
struct WarpPass {
    WarpPass(const WarpUnit& unit, const WarpInstance& warp, WarpPoints target, WarpPoints source,
             DynArray<Matrix4>& perVertex, const Vector3* referencePoint);

    // The same pass with other warp settings (the steps of the composite warp); the frame and the meshes stay.
    WarpPass withWarp(const WarpInstance& other) const;

    // Builds D and E from the three matrices of the caller; false when they have no inverse (an object scaled
    // to nothing), and such a warp moves nothing.
    bool buildFrame(const Matrix4& reference, const Matrix4& world, const Matrix4& localMatrix);

    // The point of vertex i in warp space.
    Vector3 pointOf(int i) const;
    // Composes W into vertex i and moves it.
    void finish(int i, const Matrix4& W) const;
    // The same for W = Translate(delta), the deformation of the styles that push vertices.
    void finishTranslation(int i, const Vector3& delta) const;

    int count() const { return target.count(); }
    // A position or position-and-rotation warp with a reference point to move.
    bool movesPositionOnly() const;

    const WarpUnit* unit;
    const WarpInstance* warp;
    WarpPoints target;
    WarpPoints source;
    DynArray<Matrix4>* perVertex;
    const Vector3* referencePoint; // none: every vertex is its own point
    Matrix4 D, E;
    // D has no projective part (as every object placement): products may skip the last column.
    bool affineFrame = true;
    bool local;
    // The unit's values where the warp does not override them.
    double left, right, top, bottom;
    bool useRippleControls;
    int numWaves, fadeWaves;
    double spherifyWidth, spherifyHeight;
};

// Below this many vertices a warp runs on the calling thread: waking a team costs more than the work.
constexpr int kWarpParallelMinimum = 4096;

// Runs body(i, P) for every vertex, P being its point in warp space, on the OpenMP team.
template <class Body>
void forEachWarpedVertex(const WarpPass& pass, Body body) {
    const int n = pass.count();
#pragma omp parallel for schedule(static) if (n >= kWarpParallelMinimum)
    for (int i = 0; i < n; ++i) body(i, pass.pointOf(i));
}
