// The linear wave: a sine along one coordinate pushing the vertices along the axis.

#include <cmath>

#include "effects/WarpAxisFrame.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"
#include "effects/WarpWaveTrain.h"

void warpLinearWave(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    if (warp.waveLength == 0.0) return;
    const WarpWaveTrain train{warp.amount, warp.waveLength, warp.propagation, pass.numWaves, pass.fadeWaves};
    const double lim = warp.limits;
    const double sm = warp.smoothing * lim;
    const int coordinate = warp.axis == kWarpAxisX ? 1 : 0;
    const Vector3 direction = warpframe::unitAxis(warp.axis);
    const bool ripple = pass.useRippleControls;
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double s = P[coordinate];
        double delta = 0.0;
        if (!ripple) {
            const double A = std::fabs(s);
            if (A <= lim) {
                double fade = 1.0;
                // With lim 100 and sm 20 the fade starts at 80 and is 0.25 at 90. Without
                // smoothing sm is 0, and the enclosing test keeps A from passing lim, so the
                // division is not reached.
                if (A > lim - sm) fade = std::pow(1 - (A - (lim - sm)) / sm, 2);
                delta = train.steady(s, fade);
            }
        } else {
            // The ripple is measured from the edge at -lim and fades only towards the far one,
            // over twice the width: with the same numbers it starts at U = 160 and is 0.25 at 180.
            const double U = s + lim;
            if (U >= 0 && U <= 2 * lim) {
                double fade = 1.0;
                if (U > 2 * lim - 2 * sm) fade = std::pow(1 - (U - (2 * lim - 2 * sm)) / (2 * sm), 2);
                delta = train.ripple(U, fade);
            }
        }
        // Vertices outside the limits come here too with a zero move, so a local warp still places
        // them by their composed transform.
        pass.finishTranslation(i, direction * delta);
    });
}
