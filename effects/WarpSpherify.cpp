// The spherify styles: two extended bends, one about each axis across the warp's, that roll the layer onto a
// sphere whose size the limits set.

#include <algorithm>
#include <cmath>

#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

namespace {

// The constants the sphere has always been closed with.
constexpr double kSphereTwoPi = 6.2831854;
constexpr double kSpherePi = 3.1415927;
// The fixed layer of Spherify_800x600.
constexpr double kFixedHalfWidth = 400.0;
constexpr double kFixedHalfHeight = 300.0;

double halfWidthOf(const WarpPass& pass, int style) {
    if (style == kWarpSpherify) return (pass.left + pass.right) / 2;
    return style == kWarpSpherify800x600 ? kFixedHalfWidth : pass.spherifyWidth / 2;
}

double halfHeightOf(const WarpPass& pass, int style) {
    if (style == kWarpSpherify) return (pass.top + pass.bottom) / 2;
    return style == kWarpSpherify800x600 ? kFixedHalfHeight : pass.spherifyHeight / 2;
}

} // namespace

void warpSpherify(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    const int style = warp.style;
    const double M = std::clamp(warp.amount * 0.01, -1.0, 1.0);
    const double A = std::fabs(M);
    const double halfWidth = halfWidthOf(pass, style);
    const double halfHeight = halfHeightOf(pass, style);
    if (!(halfWidth > 0.0) || !(halfHeight > 0.0)) return; // no layer to close into a sphere
    // The offsets that centre the layer on the sphere.
    const Vector3 widthOffset = style == kWarpSpherify ? Vector3((pass.right - pass.left) * 0.5 * A, 0, 0)
                                                       : Vector3((pass.left - pass.right) * 0.5, 0, 0);
    const Vector3 heightOffset = style == kWarpSpherify ? Vector3(0, (pass.top - pass.bottom) * 0.5 * A, 0)
                                                        : Vector3(0, (pass.bottom - pass.top) * 0.5, 0);
    auto acrossWidth = [&](double halfAmount, double radiusFactor, const Vector3& offset) {
        const double b = ((1 - A) * halfWidth + warp.limits * kSphereTwoPi * A) / halfWidth;
        return WarpBendExtension{kWarpAxisY, halfAmount, M, b, radiusFactor, halfWidth, offset};
    };
    auto acrossHeight = [&](double halfAmount, double radiusFactor, const Vector3& offset) {
        const double b = ((1 - A) * halfHeight + warp.limits * kSpherePi * A) / halfHeight;
        return WarpBendExtension{kWarpAxisX, halfAmount, M, b, radiusFactor, halfHeight, offset};
    };
    if (warp.axis == kWarpAxisY) {
        const WarpBendExtension first = acrossHeight(M / 2, 0.5, heightOffset);
        const WarpBendExtension second = acrossWidth(M, 1.0, widthOffset);
        warpBend(pass, &first);
        warpBend(pass, &second);
    } else {
        // The fixed and custom layers keep their first offset, which is none, for the second bend.
        const bool fitted = style == kWarpSpherify;
        const WarpBendExtension first = acrossWidth(M / 2, 0.5, fitted ? widthOffset : Vector3());
        const WarpBendExtension second = acrossHeight(M, 1.0, fitted ? heightOffset : Vector3());
        warpBend(pass, &first);
        warpBend(pass, &second);
    }
}
