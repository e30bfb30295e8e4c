// The start of every OpenGL draw of a scene: the buffers cleared and the fixed-function state
// set, the projection and model-view matrices loaded from the view's camera with letterbox
// margins and sub-pixel jitter, and the scene's lights turned into OpenGL lights. Free
// functions over the scene and one view's display state; they keep nothing of their own.
#pragma once

class Camera;
class LightX;
class SceneX;
class ViewDisplayState;

// Light types as the lights report them.
enum GLLightType { kGLPointLight = 0, kGLDirectionalLight = 1, kGLSpotLight = 2, kGLAmbientLight = 3 };

// The most scene lights a view hands to OpenGL: the eight every implementation offers, fewer
// when the current context offers fewer.
int glUsableLightCount();

// Clears the colour and depth buffers and sets the fixed state of a scene draw.
void glInitFrame(const ViewDisplayState& state);
// Whole-pixel margins that fit the frame's aspect into the view (one of them is always 0).
void letterboxMargins(const ViewDisplayState& state, int& horizontal, int& vertical);
// Letterbox margins into the state, the camera's projection and model-view matrices into
// OpenGL, and the camera's frustum planes for the culling test.
void glSetupCamera(ViewDisplayState& state, Camera& camera);
// One scene light into OpenGL light `index`, placed in the light's own space. Skips null,
// hidden and ambient lights, everything in wire mode (shading mode 0) and indices past the eight
// lights OpenGL offers.
void glApplyLight(LightX* light, int index, const ViewDisplayState& state);
// The same for light types 0 to 2 without the checks and without placing the light: the caller
// has multiplied the light's world matrix. Indices past the eight lights change nothing.
void glApplyLightUnchecked(LightX& light, int index);
// The lights of a scene draw: every usable OpenGL light off, then each scene light below the
// usable count through glApplyLight. Returns how many scene lights were left out because the
// context offers no light for them (0 for scenes of up to eight lights).
int glApplySceneLights(SceneX& scene, const ViewDisplayState& state);
