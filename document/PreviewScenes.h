#pragma once

class SceneX;

// The small scenes the preferences keep for swatch thumbnails and the light-direction preview. Each is new and
// belongs to the caller. With a light source scene, its lights that are visible with their parents are copied
// in, in its order; without one the scene has default lights.

// "ball" (the built-in sphere) with its material "ballMtl", framed by an orthographic "dflt_cam".
SceneX* ballSwatchScene(const char* name, SceneX* lightSource);
// "arrow" (the built-in direction icon) under the group "parent", turned to point into the view.
SceneX* directionPreviewScene(const char* name, SceneX* lightSource);
// "oStyleObject" (the built-in extruded object) centred on the origin, seen from above and to the right.
SceneX* objectStyleSwatchScene(const char* name, SceneX* lightSource);
