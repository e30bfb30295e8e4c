// The light member of a scene: construction, copies and its settings.
#include "shading/LightX.h"

#include <algorithm>
#include <cmath>

namespace {

// The cone's degree conversions, kept as the single-precision factors the stored files were made with.
constexpr double kConeDegreesToRadians = 0.01745329278;
// Almost exactly the reciprocal of the factor above, so an angle given in degrees comes back from
// coneAngles as the same number to within rounding.
constexpr double kConeRadiansToDegrees = 57.2957786667;
constexpr double kRightAngle = 90.0;

} // namespace

// The cone starts with half angles of 15 degrees inside and 30 degrees outside, held as cosines of
// about 0.966 and 0.866; the wider angle has the smaller cosine.
LightX::LightX(SceneX* scene, const char* name)
    : Light(scene, name), coneInnerCos_(std::cos(0.2617993917)), coneOuterCos_(std::cos(0.5235987834)) {}

LightX::LightX(SceneX* scene, const char* name, LightX* source) : Light(scene, name, source) {
    copyLightFields(*source);
}

LightX::LightX(SceneX* target, LightX* source, int mode) : Light(target, source, mode) {
    copyLightFields(*source);
}

// Both copying constructors and copyLight pass through here, so a new setting must be added to
// this list to survive a copy. The position and direction are left out because they are derived
// from the node by updateDirection.
void LightX::copyLightFields(const LightX& source) {
    shadowFlags_ = source.shadowFlags_;
    lightType_ = source.lightType_;
    color_ = source.color_;
    intensity_ = source.intensity_;
    falloff_ = source.falloff_;
    lightDistance_ = source.lightDistance_;
    coneInnerCos_ = source.coneInnerCos_;
    coneOuterCos_ = source.coneOuterCos_;
    shadowSoftness_ = source.shadowSoftness_;
    shadowDarkness_ = source.shadowDarkness_;
    shadowMapXRes_ = source.shadowMapXRes_;
    shadowMapYRes_ = source.shadowMapYRes_;
}

void LightX::copyLight(LightX* source) {
    copyFrom(source);
    copyLightFields(*source);
}

void LightX::setType(int type) {
    if (type >= kPoint && type <= kAmbient) lightType_ = type;
}

// A value outside 0..3 is ignored and the former falloff stays, so the shading only meets the four
// known cases.
void LightX::setFalloff(int falloff) {
    if (falloff >= kAbrupt && falloff <= kNoFalloff) falloff_ = falloff;
}

void LightX::coneAngles(int units, double& inner, double& outer) const {
    inner = std::acos(coneInnerCos_);
    outer = std::acos(coneOuterCos_);
    if (units != 1) {
        inner *= kConeRadiansToDegrees;
        outer *= kConeRadiansToDegrees;
    }
}

// Radians are turned into degrees first, so that one limit of 90 serves both units.
void LightX::setConeAngles(int units, double inner, double outer) {
    if (units == 1) {
        inner *= kConeRadiansToDegrees;
        outer *= kConeRadiansToDegrees;
    }
    inner = std::min(inner, kRightAngle);
    outer = std::min(outer, kRightAngle);
    coneInnerCos_ = std::cos(inner * kConeDegreesToRadians);
    coneOuterCos_ = std::cos(outer * kConeDegreesToRadians);
    // An outer edge inside the core is moved out to it: inner 40 and outer 20 give cosines 0.766
    // and 0.940, and the outer becomes 0.766. With equal cosines the soft-edge division in
    // reachingIntensity is never reached, so its zero divisor does no harm.
    if (coneOuterCos_ > coneInnerCos_) coneOuterCos_ = coneInnerCos_;
}

int LightX::updateDirection() {
    const Matrix4& world = worldMatrix();
    position_ = world.translation();
    // From here on the shading uses the stored position, and a later move of the node shows only
    // after the next call.
    positionKnown_ = true;
    if (lightType_ != kSpot && lightType_ != kDirectional) return 0;
    Matrix4 inverse;
    Matrix4::inverse(inverse, world);
    // The light aims along its local -z axis, so the vector towards it is local +z in world space.
    // For a pure rotation that is the third column of the inverse; normalizing takes out the
    // length a scale would leave.
    direction_ = Vector3::normalized(Vector3(inverse.m[0][2], inverse.m[1][2], inverse.m[2][2]));
    return 0;
}

bool LightX::isEquivalentTo(SceneMember* other) {
    auto* light = dynamic_cast<LightX*>(other);
    if (light == nullptr) return false;
    // Numbers match within 0.001, so intensities 1.0 and 1.0005 are equal. The cone is compared by
    // cosine, which changes little near the axis: half angles of 0 and 2.5 degrees differ by only
    // about 0.00095 and match.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.001; };
    const RGBAColor& c = light->color_;
    const bool sameColor = near(color_.r, c.r) && near(color_.g, c.g) && near(color_.b, c.b) && near(color_.a, c.a);
    return shadowFlags_ == light->shadowFlags_ && lightType_ == light->lightType_ && falloff_ == light->falloff_ &&
           sameColor && near(intensity_, light->intensity_) && near(lightDistance_, light->lightDistance_) &&
           near(coneInnerCos_, light->coneInnerCos_) && near(coneOuterCos_, light->coneOuterCos_) &&
           near(shadowSoftness_, light->shadowSoftness_) && near(shadowDarkness_, light->shadowDarkness_);
}

const char* LightX::className() const {
    return "LightX";
}
void LightX::markUsed() {
    setUsedMark();
}
