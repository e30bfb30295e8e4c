#pragma once

#include "foundation/Matrix4.h"

// What a light reads of the shadow map the software renderer makes of it for one frame: the matrix into the
// light's view, the framing of that view and the filtered lit fraction at a map pixel. The renderer owns the
// map and keeps it in the frame's light list; the light only looks through it when handed it.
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
    // Where the receiving surface lies around a looked-up point: its depth in front of the light at the sample
    // of map pixel (x, y), and how much that depth grows per map pixel to the right and upward. The filter
    // compares each map pixel with the surface at that pixel, so a face never shadows itself however it
    // slants.
    // The point's own depth caps the surface's where the surface slants away: the surface ends somewhere,
    // and what lies beside it behind the point is no occluder of it.
    struct Receiver {
        double depth = 0.0;
        double slopeX = 0.0;
        double slopeY = 0.0;
        double pointDepth = 0.0;
    };
    // The lit fraction (at most 1) at pixel (x, y) for the receiving surface.
    virtual float litFraction(int x, int y, const Receiver& receiver) const = 0;
};
