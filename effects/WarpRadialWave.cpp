// The radial wave: a sine of the distance from the warp centre pushing the vertices along the axis.

#include <cmath>

#include "effects/WarpAxisFrame.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"
#include "effects/WarpWaveTrain.h"

// Displaces vertices along one fixed axis: forEachWarpedVertex supplies the point in warp space,
// WarpWaveTrain turns its distance into a height and finishTranslation applies it.
void warpRadialWave(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    if (warp.waveLength == 0.0) return;
    const WarpWaveTrain train{warp.amount, warp.waveLength, warp.propagation, pass.numWaves, pass.fadeWaves};
    const double lim = warp.limits;
    const double sm = warp.smoothing * lim;
    const Vector3 direction = warpframe::unitAxis(warp.axis);
    const bool ripple = pass.useRippleControls;
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double rho = P.length();
        double delta = 0.0;
        if (rho <= lim) {
            double fade = 1.0;
            // Squared fall-off over the outer sm units: with lim 100 and smoothing 0.2, distance
            // 90 gives (1 - 10/20)² = 0.25. With sm 0 this is not reached, so nothing divides by
            // zero.
            if (rho > lim - sm) fade = std::pow(1 - (rho - (lim - sm)) / sm, 2);
            delta = ripple ? train.ripple(rho, fade) : train.steady(rho, fade);
        }
        pass.finishTranslation(i, direction * delta);
    });
}
