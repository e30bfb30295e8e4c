// What a light gives a shaded point: its reach, diffuse intensity, highlight and shadow factor.
#include "shading/LightX.h"

#include <cmath>

namespace {

// An inverse-square light is measured from no closer than this, so that a point at the light itself gets a
// large but finite intensity instead of an infinity that would reach every later sum.
constexpr double kNearestSquaredDistance = 1e-6;

// Vector3::normalized, inline: these run several times per light for every shaded sample. A zero vector stays
// zero.
inline Vector3 unit(const Vector3& v) {
    const double squared = v.lengthSquared();
    return squared > 0.0 ? v / std::sqrt(squared) : v;
}

} // namespace

Vector3 LightX::worldPosition() {
    return positionKnown_ ? position_ : worldMatrix().translation();
}

double LightX::reachingIntensity(const Vector3& lightPosition, const Vector3& p) const {
    double reaching = intensity_;
    if (falloff_ != kNoFalloff) {
        const double squared = (lightPosition - p).lengthSquared();
        const double d = squared > 0.0 ? std::sqrt(squared) : 0.0;
        switch (falloff_) {
        case kAbrupt:
            if (d > lightDistance_) return 0.0;
            break;
        case kLinear:
            if (d > lightDistance_) return 0.0;
            reaching = intensity_ * (1.0 - d / lightDistance_);
            break;
        case kInverseSquare: reaching = intensity_ / std::fmax(squared, kNearestSquaredDistance); break;
        default: break;
        }
    }
    if (!(reaching > 0.0)) return 0.0;
    if (lightType_ == kSpot) {
        const double c = unit(p - lightPosition).dot(-direction_);
        if (c < coneOuterCos_) return 0.0;
        if (c < coneInnerCos_) {
            const double t = 1.0 - (c - coneInnerCos_) / (coneOuterCos_ - coneInnerCos_);
            reaching *= 3.0 * t * t - 2.0 * t * t * t;
        }
    }
    return reaching;
}

float LightX::intensityAt(const Vector3& p, const Vector3& n) {
    const Vector3 lightPosition = worldPosition();
    const double reaching = reachingIntensity(lightPosition, p);
    if (reaching <= 0.0) return 0.0f;
    const Vector3 toLight = lightType_ == kDirectional ? direction_ : unit(lightPosition - p);
    const float facing = static_cast<float>(toLight.dot(n));
    const float result = static_cast<float>(facing * reaching);
    return result > 0.0f ? result : 0.0f;
}

RGBAColor& LightX::shadeContribution(RGBAColor& result, const Vector3& e, const Vector3& p, const Vector3& n,
                                     double shininess, const RGBAColor* color) {
    result = RGBAColor{};
    const Vector3 lightPosition = worldPosition();
    const double reaching = reachingIntensity(lightPosition, p);
    if (reaching <= 0.0) return result;
    const Vector3 toEye = unit(e - p);
    const Vector3 toLight = lightType_ == kPoint ? unit(lightPosition - p) : direction_;
    const Vector3 halfway = unit(toLight + toEye);
    const double f = unit(n).dot(halfway);
    if (f <= 0.0) return result;
    // A rational stand-in for f to the power s: exact at f = 0 and 1, and f itself for s = 1.
    const double k = f / (f + (shininess - f * shininess)) * reaching;
    const RGBAColor& source = color ? *color : color_;
    result.r = static_cast<float>(k * source.r);
    result.g = static_cast<float>(k * source.g);
    result.b = static_cast<float>(k * source.b);
    result.a = static_cast<float>(k * source.a);
    return result;
}

namespace {

// Below this cosine between a surface and the ray to the light the receiving plane's slope is held: such a
// surface takes almost no light, and an unbounded slope would let the kernel reach any depth.
constexpr double kLeastReceiverCosine = 0.02;

double heldAwayFromZero(double value, double least) {
    if (std::fabs(value) >= least) return value;
    return value < 0.0 ? -least : least;
}

} // namespace

float LightX::shadowFactor(const LightShadowMap* shadowMap, const Vector3& p, const Vector3& n) {
    if (!castsShadows() || shadowMap == nullptr) return 1.0f;
    const LightShadowMap& map = *shadowMap;
    const Matrix4& toLight = map.lightMatrix();
    const Vector3 q = toLight.transformPoint(p);
    // The normal in the light's view (the light camera has no scale, so the difference of two points will do).
    const Vector3 m = toLight.transformPoint(p + n) - q;
    const double depth = -q.z;
    const int width = map.width(), height = map.height();
    // The point's place in the map (pixel sample i lies at i + 0.5) and the receiving plane's depth change per
    // map pixel along it.
    double sx, sy;
    LightShadowMap::Receiver receiver;
    if (lightType_ == kDirectional) {
        double l, b, r, t;
        map.orthoBounds(l, b, r, t);
        sx = width * (q.x - l) / (r - l);
        sy = height * (q.y - b) / (t - b);
        const double facing = heldAwayFromZero(m.z, kLeastReceiverCosine * m.length());
        receiver.slopeX = m.x / facing * (r - l) / width;
        receiver.slopeY = m.y / facing * (t - b) / height;
    } else {
        const double focal = map.focalScale();
        double k = focal;
        if (depth > 0.001) k /= depth;
        sx = width / 2.0 + width * (k * q.x);
        sy = height / 2.0 + height * (k * q.y);
        if (depth > 0.001) {
            // Along the ray through screen offset (a, b) the plane lies at depth (m . q) / (m . (a, b, -1)).
            const Vector3 ray{q.x / depth, q.y / depth, -1.0};
            const double facing = heldAwayFromZero(m.dot(ray), kLeastReceiverCosine * m.length() * ray.length());
            receiver.slopeX = -depth * m.x / facing / (width * focal);
            receiver.slopeY = -depth * m.y / facing / (height * focal);
        }
    }
    // Pixel indices are the rounded coordinates; points outside the map (and coordinates too large for an
    // index) are lit.
    const double x = sx + 0.5, y = sy + 0.5;
    if (!(x > -1.0 && x < width && y > -1.0 && y < height)) return 1.0f;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    receiver.depth = depth + (px + 0.5 - sx) * receiver.slopeX + (py + 0.5 - sy) * receiver.slopeY;
    receiver.pointDepth = depth;
    const float lit = map.litFraction(px, py, receiver);
    if (lit < 1.0f) return static_cast<float>(1.0 - (1.0 - lit) * shadowDarkness_);
    return lit;
}
