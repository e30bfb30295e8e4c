#pragma once

class SceneX;

// A scene's camera and lights kept in a holding scene, so that values a host drives into them (its own camera
// and lights) can be taken back. Members are matched by name; copies are made when the holding scene lacks
// them.
namespace heldcopies {
inline constexpr int kHeldLights = 7;
// The scene's first camera into the holding scene.
void saveSceneCamera(SceneX& scene, SceneX& holding);
// The held camera of the scene camera's name back into the scene camera; nothing when none is held.
void restoreSceneCamera(SceneX& scene, SceneX& holding);
// The scene's first seven lights into the holding scene.
void saveSceneLights(SceneX& scene, SceneX& holding);
// The held lights back into the scene, light by light. The scene's other lights stay: they are the user's.
void restoreSceneLights(SceneX& scene, SceneX& holding);
} // namespace heldcopies
