// Depth of field by camera wobble: each pass turns the render's camera a little about its target (a
// repeatable random walk of up to a quarter degree a step), so that what lies at the target stays sharp and
// the rest blurs in the average. The walk is re-seeded at every frame, so every frame wobbles alike.
#pragma once

#include "render/gl/MultiPassGL.h"

class Camera;

class DepthOfFieldMultiPassGL : public MultiPassGL {
public:
    static constexpr int kSeed = 12345;

    using MultiPassGL::MultiPassGL;

    // The camera is the one the state names (none: the passes change nothing). Saves its two tumble
    // angles and re-seeds the walk.
    void begin(SceneX& scene, ViewDisplayState& state) override;
    // Adds (a x 0.5 - 0.25) to tumble left-right and (b x 0.5 - 0.25) to tumble up-down, with a and b the next
    // two numbers of the walk.
    void pass(SceneX& scene, ViewDisplayState& state, int column, int row) override;
    // Both angles back to the saved ones.
    void end(SceneX& scene, ViewDisplayState& state) override;

private:
    Camera* camera_ = nullptr;
    double savedLeftRight_ = 0.0;
    double savedUpDown_ = 0.0;
};
