// Which objects an OpenGL view draws and in what order: objects outside the camera's view are
// dropped, flag clusters bring their members, and the rest is sorted into a depth-only list for
// hidden-line materials, an opaque list drawn nearest first (so the depth test rejects hidden
// fragments early) and a transparent list drawn farthest first (for correct blending).
#pragma once

#include <vector>

class Camera;
class Object;
class SceneX;
class ViewDisplayState;

// Whether the object's box lies outside the camera's frustum planes. Flat boxes count as outside
// except for flat layouts in the 2D editor.
bool isOutsideView(Camera& camera, Object& object, const ViewDisplayState& state, int variant, int boundsVariant);
// Adds the object, or a flag cluster's members and then the cluster itself, to `all` and to the
// optional lists.
void collectDrawableObjects(Object* member, std::vector<Object*>& all, std::vector<Object*>* a,
                            std::vector<Object*>* b);
// Index lists into `all`: hidden-line and opaque nearest first, transparent farthest first (in
// the 2D editor all in collection order).
void sortObjectsForDrawing(const std::vector<Object*>& all, std::vector<int>& hiddenLine, std::vector<int>& opaque,
                           std::vector<int>& transparent, SceneX& scene, const ViewDisplayState& state);

bool objectNeedsHiddenLinePass(Object& object, const ViewDisplayState& state);
bool objectNeedsBlending(Object& object, const ViewDisplayState& state);
bool objectIsTransparent(Object& object, const ViewDisplayState& state);
bool objectHasWireMaterial(Object& object, const ViewDisplayState& state);
