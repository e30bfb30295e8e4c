// The twist styles: the space turns about the axis by an angle that grows along it up to the limits.

#include <cmath>
#include <memory>

#include "effects/WarpAxisFrame.h"
#include "effects/WarpEase.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

// Maps a vertex's coordinate along the axis to an angle in degrees and hands the turn to
// pass.finish. The angle is linear inside the zone, constant beyond it and eased across a band of
// width 2·sm around the limit. The one-sided style also eases the start at zero and leaves the far
// side alone.
void warpTwist(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    const bool oneSide = warp.style == kWarpTwistOneSide;
    const double lim = oneSide ? 2 * warp.limits : warp.limits;
    if (!(lim > 0.0)) return; // no zone to twist over
    std::unique_ptr<WarpEase> ease;
    // With smoothing 0, sm is 0 and no finite coordinate reaches the eased branches that use this
    // pointer.
    if (warp.smoothing > 0) ease = std::make_unique<WarpEase>(0, 0, 0, 0, 0.5, 1, 1, 1);
    const double k = warp.amount * 0.005;
    const Vector3 a = warpframe::unitAxis(warp.axis);
    const int coordinate = warp.axis - 1;
    const Vector3 offset = oneSide ? a * (-lim / 2) : Vector3();
    const double half = lim / 2;
    const double f = std::fabs(warp.amount) / 50;
    // The band is widest at amount 50: with half 100 and smoothing 0.5, amounts 25, 50 and 100
    // give 25, 50 and 25.
    const double sm = f >= 1 ? half / f * warp.smoothing : half * warp.smoothing * f;
    const double sm2 = 2 * sm;
    const double cut = lim - sm;
    // At amount 100, k is 0.5 and angle(lim) is 2 · 0.5 · 180 = 180 degrees.
    auto angle = [&](double v) { return v * k / half * 180.0; };
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double s = P[coordinate];
        if (oneSide && s <= -sm) return;
        const double A = std::fabs(s);
        const double sign = s < 0 ? -1.0 : 1.0;
        double theta;
        if (A > lim + sm) {
            theta = sign * angle(lim);
        } else if (A <= cut) {
            if (oneSide && A < sm) {
                const double e = (*ease)((sm - s) / sm2);
                theta = (1 - e) * angle(sm) + e * angle(0);
            } else {
                theta = angle(s);
            }
        } else {
            const double e = (*ease)((A - cut) / sm2);
            theta = (1 - e) * sign * angle(cut) + e * sign * angle(lim);
        }
        if (theta == 0.0) return;
        Matrix4 W;
        warpframe::setTurnBetween(W, warp.axis, theta, -offset, offset);
        pass.finish(i, W);
    });
}
