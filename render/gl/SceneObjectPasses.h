// The object passes of a scene draw: the objects chosen and sorted, then a depth-only pass for
// hidden-line materials, the opaque pass, the blended transparent pass and the reflection pass,
// each with its alpha test, blending and depth settings.
#pragma once

#include <vector>

#include "foundation/RGBAColor.h"

class Object;
class SceneX;
class ViewDisplayState;

// Draws the scene's objects (or the state's member lists) after the view and its lights are set
// up. Leaves alpha testing and blending off.
void glDrawSceneObjects(SceneX& scene, const ViewDisplayState& state);
// The objects a draw shows, in draw order: the state's member lists in list mode, else the scene's objects;
// objects outside the camera's view dropped (except in the 2D editor and the profile view), flag clusters
// after their members.
void collectSceneDrawList(SceneX& scene, const ViewDisplayState& state, std::vector<Object*>& all);
// The passes over a collected draw list; ambient is the sum of the scene's ambient lights (null without any).
void glDrawObjectPasses(const std::vector<Object*>& all, SceneX& scene, const ViewDisplayState& state,
                        const RGBAColor* ambient);
// The sum of colour x intensity of the scene's visible ambient lights; false when there is none.
bool ambientLightSum(SceneX& scene, RGBAColor& sum);
