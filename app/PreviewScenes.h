#pragma once

#include <memory>

class SceneX;

// The small scenes the preferences keep for drawing previews: swatch thumbnails of materials ("renderBalls": the
// camera "dflt_cam" and the sphere "ball" in the material "ballMtl"), the direction control's shaded ball
// ("direction": the object "arrow") and object-style thumbnails ("oStyleScene"). Each throws std::bad_alloc
// when it cannot be built.
std::unique_ptr<SceneX> buildRenderBallsScene();
std::unique_ptr<SceneX> buildDirectionScene();
std::unique_ptr<SceneX> buildObjectStyleScene();
