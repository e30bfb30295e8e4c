// The composite adventure warp: two flattens and a bend that lay the layer back like a receding title, then a
// slight turn.

#include "effects/WarpAxisFrame.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

namespace {

// Each step's strength rises steeply up to a quarter of the amount and slowly after it.
double stepAmount(double a, double steep, double atQuarter, double rest) {
    return a <= 0.25 ? steep * a : atQuarter - (a - 0.25) * rest / 0.75;
}

} // namespace

void warpRotateTarget(const Vector3& angles, const WarpPass& pass) {
    Matrix4 R;
    R.makeEulerRotation(angles.x, angles.y, angles.z);
    const Matrix4 Q = pass.D * R * pass.E;
    const int n = pass.count();
#pragma omp parallel for schedule(static) if (n >= kWarpParallelMinimum)
    for (int i = 0; i < n; ++i) pass.target.set(i, Q.transformPoint(pass.target.at(i)));
}

void warpAdventure(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    const double a = warp.amount * 0.01;
    const double lm = warp.limits;
    WarpInstance step(warp);

    step.style = kWarpFlatten;
    step.axis = kWarpAxisX;
    step.limits = lm;
    step.amount = stepAmount(a, -240, -60, 15);
    warpFlattenTaper(pass.withWarp(step));

    step.style = kWarpBendFromCenter;
    step.axis = kWarpAxisZ;
    step.limits = 2.5 * lm;
    step.amount = stepAmount(a, -52, -13, 5);
    warpBend(pass.withWarp(step), nullptr);

    step.style = kWarpFlatten;
    step.axis = kWarpAxisY;
    step.limits = 0.375 * lm;
    step.amount = stepAmount(a, -160, -40, 20);
    warpFlattenTaper(pass.withWarp(step));

    warpRotateTarget(Vector3(0, 0, stepAmount(a, 20, 5, 2)), pass);
}
