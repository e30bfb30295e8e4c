// The main camera of a scene drawn in scene views as a wireframe movie camera: a box for the
// body, a pyramid for the lens and two film reels on top, in the camera's own space.
#pragma once

class Camera;
class SceneX;
class ViewDisplayState;

// Draws the icon of the scene's "dflt_cam" unless the view looks through it or the view hides
// the camera icon. Ends with lighting, the depth test and depth writes on.
void glDrawCameraIcon(SceneX& scene, const ViewDisplayState& state, const Camera* viewCamera);
