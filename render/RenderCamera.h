// The camera a final render looks through, chosen alike by the software and the OpenGL roads.
#pragma once

class DAGNode;
class SceneX;
class ViewDisplayState;

// What the user reads when a render has no camera to look through.
inline constexpr const char* kNoRenderCameraText = "The scene has no camera to render from.";

// The scene's camera of the state's camera name; when the name is empty or names no camera (a camera renamed or
// deleted since the settings were stored), the scene's first camera; null when the scene holds none.
DAGNode* renderCamera(SceneX& scene, const ViewDisplayState& state);
