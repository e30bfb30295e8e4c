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

float LightX::shadowFactor(const Vector3& p) {
    if (!renderShadows() || !castsShadows() || shadowMap_ == nullptr) return 1.0f;
    const LightShadowMap& map = *shadowMap_;
    const Vector3 q = map.lightMatrix().transformPoint(p);
    const double depth = -q.z;
    const int width = map.width(), height = map.height();
    double x, y;
    if (lightType_ == kDirectional) {
        double l, b, r, t;
        map.orthoBounds(l, b, r, t);
        x = width * (q.x - l) / (r - l) + 0.5;
        y = height * (q.y - b) / (t - b) + 0.5;
    } else {
        double k = map.focalScale();
        if (depth > 0.001) k /= depth;
        x = width / 2.0 + width * (k * q.x) + 0.5;
        y = height / 2.0 + height * (k * q.y) + 0.5;
    }
    // Pixel indices are the truncated coordinates; points outside the map (and coordinates too large for an
    // index) are lit.
    if (!(x > -1.0 && x < width && y > -1.0 && y < height)) return 1.0f;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    const float lit = map.litFraction(px, py, depth);
    if (lit < 1.0f) return static_cast<float>(1.0 - (1.0 - lit) * shadowDarkness_);
    return lit;
}
