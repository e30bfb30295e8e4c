// A shadow map whose every pixel reports the same lit fraction, framing -10..10 for a directional light.
#pragma once

#include "shading/LightShadowMap.h"

namespace lightingtest {

class FlatShadowMap : public LightShadowMap {
public:
    explicit FlatShadowMap(float lit) : lit_(lit) {}
    const Matrix4& lightMatrix() const override { return matrix_; }
    void orthoBounds(double& l, double& b, double& r, double& t) const override { l = b = -10, r = t = 10; }
    double focalScale() const override { return 1; }
    int width() const override { return 16; }
    int height() const override { return 16; }
    float litFraction(int, int, const Receiver&) const override { return lit_; }

private:
    Matrix4 matrix_;
    float lit_;
};

} // namespace lightingtest
