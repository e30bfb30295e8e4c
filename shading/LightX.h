#pragma once

#include "shading/Light.h"
#include "shading/LightShadowMap.h"

// The light member of a scene: point, directional, spot or ambient, with a colour, an intensity, a distance
// falloff, a spot cone stored as the cosines of its half angles, and shadow settings. A new one is a white
// point light of intensity 1 without falloff or shadows. It takes whole cache lines of its own: every render
// worker reads a light's fields for every sample it shades, and a light sharing a line with memory that some
// worker writes would lose that line from every other core again and again.
class alignas(64) LightX : public Light {
public:
    enum Falloff { kAbrupt = 0, kLinear = 1, kInverseSquare = 2, kNoFalloff = 3 };

    LightX(SceneX* scene, const char* name);
    LightX(SceneX* scene, const char* name, LightX* source);
    LightX(SceneX* target, LightX* source, int mode);

    // Placement, camera settings and every light setting of the source.
    void copyLight(LightX* source);

    // Values outside 0..3 are ignored.
    void setType(int type);
    int lightType() const override { return lightType_; }
    const RGBAColor& color() const { return color_; }
    void setColor(const RGBAColor& color) { color_ = color; }
    double intensity() const { return intensity_; }
    void setIntensity(double intensity) { intensity_ = intensity; }
    int falloff() const { return falloff_; }
    void setFalloff(int falloff);
    // The range of the abrupt and linear falloffs (the camera's orbit distance stays apart).
    void setDistance(double distance) override { lightDistance_ = distance; }
    double distance() const override { return lightDistance_; }
    // Half angles of the cone: units 1 in radians, anything else in degrees; each limited to a right angle, and
    // the outer edge never inside the inner core.
    void coneAngles(int units, double& inner, double& outer) const;
    void setConeAngles(int units, double inner, double outer);
    double coneInnerCos() const { return coneInnerCos_; }
    double coneOuterCos() const { return coneOuterCos_; }
    bool castsShadows() const { return (shadowFlags_ & 1) != 0; }
    void setCastsShadows(bool on) { shadowFlags_ = on ? (shadowFlags_ | 1) : (shadowFlags_ & ~1); }
    int shadowSoftness() const { return shadowSoftness_; }
    void setShadowSoftness(int size) { shadowSoftness_ = size; }
    double shadowDarkness() const { return shadowDarkness_; }
    void setShadowDarkness(double darkness) { shadowDarkness_ = darkness; }
    int shadowMapXRes() const { return shadowMapXRes_; }
    void setShadowMapXRes(int pixels) { shadowMapXRes_ = pixels; }
    int shadowMapYRes() const { return shadowMapYRes_; }
    void setShadowMapYRes(int pixels) { shadowMapYRes_ = pixels; }
    // Refreshes what the light operations read of the light's world placement: its position and, for a spot or
    // directional light, the unit vector from the scene towards it. The software renderer calls it for every
    // visible light before a frame, so that its workers read the placement without touching the node tree; until
    // it is first called the operations take the placement from the node itself.
    int updateDirection();
    const Vector3& direction() const { return direction_; }

    // How much of the light reaches p past the frame's shadow map of it: 1 without a map or when the light casts
    // no shadows. The map and whether a render applies shadows at all are the render's own (FrameLights).
    float shadowFactor(const LightShadowMap* map, const Vector3& p, const Vector3& n) override;
    float intensityAt(const Vector3& p, const Vector3& n) override;
    RGBAColor& shadeContribution(RGBAColor& result, const Vector3& e, const Vector3& p, const Vector3& n,
                                 double shininess, const RGBAColor* color) override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    bool isEquivalentTo(SceneMember* other) override;
    void markUsed() override;

    static const char* typeText(int type);
    static const char* falloffText(int falloff);

private:
    void copyLightFields(const LightX& source);
    // The intensity left after the distance falloff and the spot cone at point p, 0 when the light does not
    // reach it.
    double reachingIntensity(const Vector3& lightPosition, const Vector3& p) const;
    Vector3 worldPosition();
    static void registerLightKeywords(NameTable& table);

    int shadowFlags_ = 0;
    int lightType_ = kPoint;
    RGBAColor color_{1.0f, 1.0f, 1.0f, 1.0f};
    double intensity_ = 1.0;
    int falloff_ = kNoFalloff;
    double lightDistance_ = 5000.0;
    double coneInnerCos_;
    double coneOuterCos_;
    Vector3 direction_;
    Vector3 position_;
    bool positionKnown_ = false;
    int shadowSoftness_ = 6;
    double shadowDarkness_ = 0.8;
    int shadowMapXRes_ = 512;
    int shadowMapYRes_ = 512;
};
