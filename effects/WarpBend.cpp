// The bend styles: the space around the warp centre rolled about an axis, and the extended bend of spherify.

#include <cmath>

#include "effects/WarpAxisFrame.h"
#include "effects/WarpPass.h"
#include "effects/WarpStyles.h"
#include "effects/WarpUnit.h"

namespace {

using warpframe::setTurnBetween;

// 1/pi as the bend radius has always used it, so that bent objects keep their size.
constexpr double kInversePi = 0.3183098;

// The directions of a bend about one axis: the bend coordinate runs along w (and along the tangent t), the
// space rolls about a, and the roll's centre lies along n.
struct BendAxis {
    int coordinate; // index of s in the point
    int a;          // the axis the space rolls about
    Vector3 t, n, w;
    double g;
};

BendAxis bendAxis(int axis) {
    switch (axis) {
    case kWarpAxisX: return {1, kWarpAxisX, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, 1.0};
    case kWarpAxisY: return {0, kWarpAxisY, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, -1.0};
    default: return {0, kWarpAxisZ, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1.0};
    }
}

double halfLengthOf(const WarpPass& pass, int axis) {
    return axis == kWarpAxisX ? (pass.top + pass.bottom) / 2 : (pass.left + pass.right) / 2;
}

// The radius on which the arc length of the bend's neutral surface equals the distance along w.
double radiusOf(double halfLength, double k) {
    return (k != 0.0 ? 2 * halfLength / k : 1.0) * 0.5 * kInversePi;
}

bool keepsHalf(int style, int axis, double s) {
    if (style != kWarpBendOneSide) return false;
    return axis == kWarpAxisX ? s >= 0 : s <= 0;
}

void plainBend(const WarpPass& pass) {
    const WarpInstance& warp = *pass.warp;
    const BendAxis b = bendAxis(warp.axis);
    const double L = halfLengthOf(pass, warp.axis);
    if (!(L != 0.0) || !std::isfinite(L)) return; // a layer without extent has nothing to bend over
    const double k = warp.amount * 0.01;
    const double r = radiusOf(L, k);
    const double limits = warp.limits;
    const Vector3 toCentre = b.n * r;
    forEachWarpedVertex(pass, [&](int i, const Vector3& P) {
        const double s = P[b.coordinate];
        Matrix4 W;
        if (!keepsHalf(warp.style, warp.axis, s)) {
            double sigma = 1.0, excess = 0.0, clamped = s;
            if (std::fabs(s) > limits) {
                sigma = s < 0 ? -1.0 : 1.0;
                excess = std::fabs(s) - limits;
                clamped = sigma * limits;
            }
            const double theta = clamped * k * b.g * 180.0 / L;
            Vector3 after = toCentre;
            if (excess > 0) {
                // Beyond the limit the object goes on straight along the tangent of the bent end.
                Matrix4 R;
                setTurnBetween(R, b.a, theta, Vector3(), Vector3());
                after += R.transformPoint(b.t * sigma) * excess;
            }
            setTurnBetween(W, b.a, theta, -(b.w * s) - b.n * r, after);
        }
        pass.finish(i, W);
    });
}

void extendedBend(const WarpPass& pass, const WarpBendExtension& x) {
    const WarpInstance& warp = *pass.warp;
    const BendAxis b = bendAxis(x.axis);
    const double k = x.halfAmount;
    double L = x.halfLength;
    const double u = std::fabs(x.blend);
    double r = std::fabs(radiusOf(L, k)) * (1 - u) + std::fabs(2 * warp.limits * x.radiusFactor / k) * u;
    if (x.blend < 0) r = -r;
    L = x.stretch * L * u + (1 - u) * L;
    if (!(L != 0.0) || !std::isfinite(L) || !std::isfinite(r)) return;
    Matrix4 stretch;
    if (x.stretch != 1.0) {
        const double sx = x.axis == kWarpAxisY ? x.stretch : 1.0;
        const double sy = x.axis == kWarpAxisX ? x.stretch : 1.0;
        stretch.makeScale(sx, sy, 1.0);
    }
    Vector3 planeShift;
    if (warp.style == kWarpSpherify)
        planeShift = -x.offset;
    else if (warp.style == kWarpSpherify800x600 || warp.style == kWarpSpherifyCustom)
        planeShift = x.offset * (1 - x.stretch);
    // A bend about X of a warp about Z stands the second bend up across the first.
    const bool tilted = warp.axis == kWarpAxisZ && x.axis == kWarpAxisX;
    Matrix4 tail;
    if (tilted) setTurnBetween(tail, kWarpAxisY, -90.0 * u, Vector3(), Vector3(2 * warp.limits * x.blend, 0, 0));
    const Vector3 toCentre = b.n * r;
    const bool shiftsPoint = warp.style == kWarpSpherify;
    forEachWarpedVertex(pass, [&](int i, const Vector3& point) {
        const Vector3 P = shiftsPoint ? point - x.offset : point;
        const double s = P[b.coordinate] * x.stretch;
        const double theta = s * k * b.g * 180.0 / L;
        Matrix4 W;
        setTurnBetween(W, b.a, theta, -(b.w * s) - b.n * r + planeShift, toCentre);
        if (x.stretch != 1.0) W = stretch * W;
        if (tilted) W = W * tail;
        pass.finish(i, W);
    });
}

} // namespace

void warpBend(const WarpPass& pass, const WarpBendExtension* extension) {
    if (extension)
        extendedBend(pass, *extension);
    else
        plainBend(pass);
}
