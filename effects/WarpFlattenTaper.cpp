// The flatten and taper styles: one or both coordinates across the axis scaled from 1 at one limit to the
// warp's factor at the other.

#include <cmath>
#include <memory>

#include "effects/WarpEase.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

namespace {

// Which coordinates play which part for one axis: c runs along it, b is flattened, a is tapered as well; the
// sizes on either side of b say whether that side may move at all.
struct FlattenAxis {
    int c, b, a;
    double sizeAbove, sizeBelow;
};

FlattenAxis flattenAxis(const WarpPass& pass, int axis) {
    switch (axis) {
    case kWarpAxisX: return {0, 1, 2, pass.top, pass.bottom};
    case kWarpAxisY: return {1, 0, 2, pass.right, pass.left};
    default: return {2, 1, 0, pass.top, pass.bottom};
    }
}

} // namespace

void warpFlattenTaper(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    const double lim = warp.limits;
    if (!(lim > 0.0)) return; // the scale would jump at the centre: nothing to spread it over
    std::unique_ptr<WarpEase> ease;
    if (warp.smoothing > 0) ease = std::make_unique<WarpEase>(0, 1, warp.smoothing, 1, 1 - warp.smoothing, 0, 1, 0);
    double K = warp.amount * 0.01 + 1;
    if (K < 0) K = 0;
    const FlattenAxis x = flattenAxis(pass, warp.axis);
    const bool taper = warp.style == kWarpTaper;
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double c = P[x.c];
        const double b = P[x.b];
        const double side = b >= 0 ? x.sizeAbove : x.sizeBelow;
        const double movable = side != 0.0 ? b : 0.0;
        double F;
        if (c < -lim) {
            F = 1.0;
        } else if (c > lim) {
            F = K;
        } else if (!ease || std::fabs(c) >= lim) {
            F = (1 - K) * (1 - (c + lim) / (2 * lim)) + K;
        } else {
            const double e = (*ease)((c + lim) / (2 * lim));
            F = K * (1 - e) + e;
        }
        Vector3 delta;
        delta[x.b] = (F - 1) * movable;
        if (taper) delta[x.a] = (F - 1) * P[x.a];
        pass.finishTranslation(i, delta);
    });
}
