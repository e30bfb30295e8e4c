// The one scene draw of the OpenGL road: every pass of the render context, every final offscreen frame and
// every scene-view preview draws the scene through it, into the current context with its viewport set. It
// decides what is drawn, in which order and with which OpenGL state: frame set-up and camera, background,
// grids and aids, lights, the objects' display geometry and their passes, pivots and overlays.
#pragma once

#include "scene/Object.h"

class SceneX;
class ViewDisplayState;

// 0 when drawn; -1 when the scene has no camera of the state's camera name (then nothing is drawn and no
// OpenGL state is touched). Writes the orthographic extents into the state (all 0 for a perspective camera).
int drawScene(SceneX& scene, ViewDisplayState& state);

// The geometry variant of a scene draw: 2 in the 2D editor, else 1 for final output, else 0.
int sceneDrawVariant(const ViewDisplayState& state);
// The request a scene draw hands to an object's display geometry: line materials prepare edges, transparent
// objects order their polygons for the camera's eye, the first cartoon stack takes its light direction from
// the scene's second light.
void prepareDisplaySettings(Object& object, SceneX& scene, const ViewDisplayState& state, const Vector3& eye,
                            Object::DisplayGeometrySettings& settings);
