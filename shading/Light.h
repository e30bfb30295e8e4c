#pragma once

#include "foundation/RGBAColor.h"
#include "shading/Camera.h"

class LightShadowMap;

// The scene node that lights the scene. It is placed like a camera (by default through its plain node
// transform) and aims along its local -z axis. Material shading asks each light, at a surface point, how much of
// it is left after shadowing, its diffuse intensity and its specular highlight.
class Light : public Camera {
public:
    enum Type { kPoint = 0, kDirectional = 1, kSpot = 2, kAmbient = 3 };

    Light(SceneX* scene, const char* name);
    Light(SceneX* scene, const char* name, Light* source);
    Light(SceneX* target, Light* source, int mode);

    // The share of the light that reaches world point p, on a surface of normal n, past the shadows of the
    // frame's depth map of the light (none: all of it), 0..1.
    virtual float shadowFactor(const LightShadowMap* map, const Vector3& p, const Vector3& n) = 0;
    // Diffuse intensity at world point p with unit normal n; never negative.
    virtual float intensityAt(const Vector3& p, const Vector3& n) = 0;
    // The specular highlight seen from eye point e at surface point p with normal n and shininess s, in the
    // given colour or, when none is given, the light's own; written into result, which is answered.
    virtual RGBAColor& shadeContribution(RGBAColor& result, const Vector3& e, const Vector3& p, const Vector3& n,
                                         double shininess, const RGBAColor* color) = 0;
    virtual int lightType() const = 0;

    int memberKind() const override;
    void setDefaults() override;
};
