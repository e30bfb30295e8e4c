// The object passes of a scene draw: the objects chosen and sorted, then a depth-only pass for
// hidden-line materials, the opaque pass, the blended transparent pass and the reflection pass,
// each with its alpha test, blending and depth settings.
#pragma once

class SceneX;
class ViewDisplayState;

// Draws the scene's objects (or the state's member lists) after the view and its lights are set
// up. Leaves alpha testing and blending off.
void glDrawSceneObjects(SceneX& scene, const ViewDisplayState& state);
