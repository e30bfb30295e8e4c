// The fold styles: each half of the space turns about the axis through the warp centre.

#include "effects/WarpAxisFrame.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

void warpFold(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    const int coordinate = warp.axis == kWarpAxisX ? 1 : 0;
    const double g = warp.axis == kWarpAxisY ? -1.0 : 1.0;
    const double k = warp.amount * 0.01;
    const bool oneSide = warp.style == kWarpFoldOneSide;
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double s = P[coordinate];
        double phi = k * g * 90.0;
        if (s < 0) phi = -phi;
        if (oneSide && s <= 0) phi = 0.0;
        pass.finish(i, warpframe::rotationAbout(warp.axis, phi));
    });
}
