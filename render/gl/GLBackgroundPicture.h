// The picture (or the checkerboard) that an OpenGL view draws behind the scene: a textured
// quad far behind everything, either filling the camera's frame or placed in pixels by the
// view's own background transform.
#pragma once

class ImageMap;
class SceneX;
class ViewDisplayState;

// Draws the view's background picture, or the checkerboard where the picture is not ready.
// Leaves the OpenGL state as it found it.
void glDrawBackgroundPicture(SceneX& scene, const ViewDisplayState& state);
// Binds the map's texture at the texture cache's current time as the 2D texture; false when
// there is no texture to bind.
bool glBindImageMapTexture(ImageMap* map);
