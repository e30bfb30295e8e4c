#pragma once

#include "foundation/Matrix4.h"

// What a light reads of the shadow map the software renderer attaches to it for one frame: the matrix into the
// light's view, the framing of that view and the filtered lit fraction at a map pixel. The renderer owns the
// map; the light only looks through it.
class LightShadowMap {
public:
    virtual ~LightShadowMap() = default;

    // World space into the light camera's space (the inverse of the light camera's world matrix).
    virtual const Matrix4& lightMatrix() const = 0;
    // The orthographic bounds of a directional light's map.
    virtual void orthoBounds(double& left, double& bottom, double& right, double& top) const = 0;
    // The lens scale of a perspective light's map.
    virtual double focalScale() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The lit fraction (at most 1) at pixel (x, y) for a point at the given depth in front of the light.
    virtual float litFraction(int x, int y, double depth) const = 0;
};
