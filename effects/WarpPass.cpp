// One application of a warp: its effective settings, the warp frame and the vertex finisher.

#include "effects/WarpPass.h"

#include <cstring>

#include "effects/WarpUnit.h"
#include "foundation/Transform.h"

namespace {

// A pair of size overrides replaces the unit's pair when either of the two is set.
void effectivePair(double overrideA, double overrideB, double unitA, double unitB, double& a, double& b) {
    const bool overridden = overrideA != 0.0 || overrideB != 0.0;
    a = overridden ? overrideA : unitA;
    b = overridden ? overrideB : unitB;
}

bool worksLocally(const WarpUnit& unit, const WarpInstance& warp) {
    if (warp.overrideUnitValues) return warp.globLoc == kWarpSpaceLocal;
    return warp.globLoc == kWarpSpaceLocal || (warp.globLoc == kWarpSpaceAsUnit && unit.globLoc == kWarpSpaceLocal);
}

Matrix4 orientationOf(const WarpInstance& warp) {
    Matrix4 R;
    if (warp.direction == 0.0 && warp.rotation == 0.0) return R;
    switch (warp.axis) {
    case kWarpAxisX: R.makeEulerRotation(warp.direction, 0.0, warp.rotation); break;
    case kWarpAxisY: R.makeEulerRotation(0.0, warp.direction, warp.rotation); break;
    default: R.makeEulerRotation(warp.rotation, 0.0, warp.direction); break;
    }
    return R;
}

bool isAffine(const Matrix4& m) {
    return m.m[0][3] == 0.0 && m.m[1][3] == 0.0 && m.m[2][3] == 0.0 && m.m[3][3] == 1.0;
}

using Rows = double[4][4];

// out = a * b for two matrices without projective part: the per-vertex products of a warp are all of this kind.
// Works on the rows directly, so that the loops over a million vertices make no matrix temporaries.
void affineProduct(const Rows& a, const Rows& b, Rows& out) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
        out[r][3] = 0.0;
    }
    for (int c = 0; c < 3; ++c) out[3][c] = a[3][0] * b[0][c] + a[3][1] * b[1][c] + a[3][2] * b[2][c] + b[3][c];
    out[3][3] = 1.0;
}

Vector3 affinePoint(const Rows& m, const Vector3& p) {
    return Vector3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                   p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                   p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
}

} // namespace

WarpPass::WarpPass(const WarpUnit& unitIn, const WarpInstance& warpIn, WarpPoints targetIn, WarpPoints sourceIn,
                   DynArray<Matrix4>& perVertexIn, const Vector3* referencePointIn)
    : unit(&unitIn), warp(&warpIn), target(targetIn), source(sourceIn), perVertex(&perVertexIn),
      referencePoint(referencePointIn), local(worksLocally(unitIn, warpIn)) {
    effectivePair(warpIn.sizeLeft, warpIn.sizeRight, unitIn.sizeLeft, unitIn.sizeRight, left, right);
    effectivePair(warpIn.sizeTop, warpIn.sizeBottom, unitIn.sizeTop, unitIn.sizeBottom, top, bottom);
    const bool own = warpIn.overrideUnitValues;
    useRippleControls = own ? warpIn.useRippleControls : unitIn.useRippleControls;
    numWaves = own ? warpIn.numWaves : unitIn.numWaves;
    fadeWaves = own ? warpIn.fadeWaves : unitIn.fadeWaves;
    spherifyWidth = own ? warpIn.spherifyCustomWidth : unitIn.spherifyCustomWidth;
    spherifyHeight = own ? warpIn.spherifyCustomHeight : unitIn.spherifyCustomHeight;
}

WarpPass WarpPass::withWarp(const WarpInstance& other) const {
    WarpPass pass = *this;
    pass.warp = &other;
    return pass;
}

bool WarpPass::buildFrame(const Matrix4& reference, const Matrix4& world, const Matrix4& localMatrix) {
    Matrix4 M0 = localMatrix;
    if (local) {
        Matrix4 inverseReference;
        if (Matrix4::inverse(inverseReference, reference) != 0) return false;
        M0 = world * inverseReference;
    }
    Matrix4 inverseR, T, fromCentre;
    Matrix4::inverse(inverseR, orientationOf(*warp));
    T.makeTranslation(warp->center);
    Matrix4::inverse(fromCentre, inverseR * T);
    D = M0 * fromCentre;
    if (Matrix4::inverse(E, D) != 0) return false;
    affineFrame = isAffine(D) && isAffine(E);
    return true;
}

Vector3 WarpPass::pointOf(int i) const {
    Vector3 q;
    if (warp->whatToWarp != kWarpGeometry && referencePoint)
        q = *referencePoint;
    else
        q = local ? source.at(i) : target.at(i);
    return D.transformPoint(q);
}

bool WarpPass::movesPositionOnly() const {
    // Without a reference point every kind of warp moves the geometry itself.
    return referencePoint && (warp->whatToWarp == kWarpPosition || warp->whatToWarp == kWarpPositionRotation);
}

void WarpPass::finish(int i, const Matrix4& W) const {
    if (affineFrame && !movesPositionOnly() && isAffine(W)) {
        if (!local) {
            // Only the position moves: through D, W and E in turn rather than through their product.
            target.set(i, affinePoint(E.m, affinePoint(W.m, affinePoint(D.m, target.at(i)))));
            return;
        }
        Matrix4& composed = (*perVertex)[i];
        if (isAffine(composed)) {
            Rows DW, Q, PQ;
            affineProduct(D.m, W.m, DW);
            affineProduct(DW, E.m, Q);
            affineProduct(composed.m, Q, PQ);
            std::memcpy(composed.m, PQ, sizeof PQ);
            target.set(i, affinePoint(PQ, source.at(i)));
            return;
        }
    }
    Matrix4 Q = D * W * E;
    if (local) Q = (*perVertex)[i] * Q;
    if (movesPositionOnly()) {
        Transform parts = Transform::fromMatrix(Q, Vector3(), "trs", "xyz");
        if (warp->whatToWarp == kWarpPosition) {
            parts.setTranslate(Q.transformPoint(*referencePoint) - *referencePoint);
            parts.setRotate(Vector3());
        }
        parts.setScale(Vector3(1.0, 1.0, 1.0));
        Q = parts.matrix();
    }
    if (local) {
        (*perVertex)[i] = Q;
        target.set(i, Q.transformPoint(source.at(i)));
    } else {
        target.set(i, Q.transformPoint(target.at(i)));
    }
}

// D * Translate(delta) * E is the translation by delta turned by E's linear part when the frame is affine:
// the vertex takes that move without three matrix products.
void WarpPass::finishTranslation(int i, const Vector3& delta) const {
    if (!affineFrame || movesPositionOnly()) {
        Matrix4 W;
        W.makeTranslation(delta);
        finish(i, W);
        return;
    }
    const Vector3 move(delta.x * E.m[0][0] + delta.y * E.m[1][0] + delta.z * E.m[2][0],
                       delta.x * E.m[0][1] + delta.y * E.m[1][1] + delta.z * E.m[2][1],
                       delta.x * E.m[0][2] + delta.y * E.m[1][2] + delta.z * E.m[2][2]);
    if (local) {
        // Q * Translate(move), whatever the earlier warps made of Q.
        Matrix4& Q = (*perVertex)[i];
        for (auto& row : Q.m) {
            row[0] += row[3] * move.x;
            row[1] += row[3] * move.y;
            row[2] += row[3] * move.z;
        }
        target.set(i, Q.transformPoint(source.at(i)));
    } else {
        target.set(i, target.at(i) + move);
    }
}
