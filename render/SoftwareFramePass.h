#pragma once

class ImageBuffer;
class LightX;
class SceneX;
class ShadowMap;
class ViewDisplayState;

// Renders one frame of the scene into the image with the software renderer: prepares the lights, builds a shadow
// map for every light that casts shadows, renders the pixels on the worker threads, removes the shadow maps and
// softens the result by the display state's anti-alias softness. The image must already have the render size.
// Answers 0, or -1 when the render was aborted (no softening then). Shadow maps never outlive the call, also when
// it is aborted or throws.
int renderSceneSoftware(ImageBuffer* image, SceneX* scene, const ViewDisplayState& state);

// A new depth map of the scene as a directional or spot light sees it (null for other lights, and when the
// render was aborted during the depth pass), the display state's shadow quality on a side.
ShadowMap* buildShadowMap(SceneX* scene, LightX* light, const ViewDisplayState& state);

// The process-wide switches the frame pass reads: several worker threads ("MultiThreadedRendering", on by
// default) and ray-traced shadows ("RayTraceShadows", off by default), with which no shadow map is built.
void setMultiThreadedRendering(bool on);
bool multiThreadedRendering();
void setRayTraceShadows(bool on);
bool rayTraceShadows();
// The worker count of multi-threaded renders: the OpenMP run time's maximum, taken when first needed, unless set
// here (0 goes back to the run time's maximum).
void setRenderThreadCount(int threads);
int renderThreadCount();
