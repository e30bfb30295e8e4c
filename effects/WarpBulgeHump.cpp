// The bulge and hump styles: vertices near the warp centre pushed out from the axis or along it.

#include <algorithm>
#include <cmath>

#include "effects/WarpEase.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

namespace {

void hump(const WarpPass& pass, const WarpEase& ease) {
    const WarpInstance& warp = *pass.warp;
    // The raised zone: a slab across the axis for X and Y, a ball about the centre for Z.
    const Vector3 w =
        warp.axis == kWarpAxisX ? Vector3(1, 0, 0) : (warp.axis == kWarpAxisY ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double d = warp.axis == kWarpAxisX ? P.y : (warp.axis == kWarpAxisY ? P.x : P.length());
        double delta = 0.0;
        if (std::fabs(d) < warp.limits) delta = warp.amount * ease(1 - std::fabs(d) / warp.limits);
        pass.finishTranslation(i, w * delta);
    });
}

void bulge(const WarpPass& pass, const WarpEase& ease) {
    const WarpInstance& warp = *pass.warp;
    const int along = warp.axis - 1;
    const double base = warp.axis == kWarpAxisX ? (pass.top + pass.bottom) / 2 : (pass.left + pass.right) / 2;
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double d = P[along];
        Vector3 across = P;
        across[along] = 0.0;
        double delta = 0.0;
        if (std::fabs(d) < warp.limits) {
            const double u = std::fabs(d) / warp.limits;
            const double rho = across.length();
            // A layer without extent puts every vertex at the full bulge.
            const double w = base > 0 ? std::min(rho / base, 1.0) : 1.0;
            delta = warp.amount * std::fabs(w * std::sqrt(1 - u * u)) * ease(1 - u);
        }
        pass.finishTranslation(i, Vector3::normalized(across) * delta);
    });
}

} // namespace

void warpBulgeHump(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    if (warp.amount == 0.0) return;
    const WarpEase ease(0, 0, warp.smoothing, 0, warp.smoothing, 1, 1, 1);
    if (warp.style == kWarpHump)
        hump(pass, ease);
    else
        bulge(pass, ease);
}
