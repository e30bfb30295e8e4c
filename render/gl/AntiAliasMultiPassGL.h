// Anti-aliasing by sub-pixel jitter: each pass shifts the camera's projection by a fraction of a pixel, on a
// grid of factor x factor offsets from -0.5 pixel, so that the average covers each pixel evenly.
#pragma once

#include "render/gl/MultiPassGL.h"

class AntiAliasMultiPassGL : public MultiPassGL {
public:
    using MultiPassGL::MultiPassGL;

    void begin(SceneX& scene, ViewDisplayState& state) override;
    // Jitter x = column / columns - 0.5 and jitter y = row / rows - 0.5, in pixels.
    void pass(SceneX& scene, ViewDisplayState& state, int column, int row) override;
    // Jitter back to 0.
    void end(SceneX& scene, ViewDisplayState& state) override;
};
