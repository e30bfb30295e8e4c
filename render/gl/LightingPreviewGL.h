// The lighting viewer: the small preview of a lighting style, a lit sphere in the scene's first
// material with a solid icon for every directional-like light around it.
#pragma once

class Camera;
class LightX;
class SceneX;
class ViewDisplayState;

// Whether the viewer applies and shows light `index`: at most the eight OpenGL lights, light 0
// only when it is directional, later lights unless they are ambient (they count as directional).
bool lightingPreviewUsesLight(LightX& light, int index);
// One light of the viewer: without icon mode it is applied as OpenGL light `index` in its own
// space; in icon mode the solid icon is drawn, boxed when selected.
void glDrawSolidLightIcon(const ViewDisplayState& state, LightX* light, int index, bool iconMode, bool selected);
// The viewer's whole draw. Builds the icon display lists on first use. Returns 0.
int glDrawLightingPreview(SceneX& scene, ViewDisplayState& state, Camera& camera, const LightX* selectedLight);
