#pragma once

#include "shading/FrameLights.h"

#include <memory>
#include <vector>

class BusyCursor;
class ImageBuffer;
class LightX;
class SceneX;
class ShadowMap;
class ViewDisplayState;

// Renders one frame of the scene into the image with the software renderer: prepares the lights, builds a shadow
// map for every light that casts shadows, renders the pixels on the worker threads, deletes the shadow maps and
// softens the result by the display state's anti-alias softness. The image must already have the render size.
// Answers 0, or -1 when the render was aborted (no softening then). Shadow maps never outlive the call, also when
// it is aborted or throws.
int renderSceneSoftware(ImageBuffer* image, SceneX* scene, const ViewDisplayState& state);

// The lights a software frame shades with and the shadow maps it made of them, which live as long as it.
struct SoftwareFrameLights {
    SoftwareFrameLights();
    ~SoftwareFrameLights();
    SoftwareFrameLights(const SoftwareFrameLights&) = delete;
    SoftwareFrameLights& operator=(const SoftwareFrameLights&) = delete;

    FrameLights lights;
    std::vector<std::unique_ptr<ShadowMap>> maps;
};

// Readies the scene's lights for a frame: refreshes each visible light's placement and, when the display state
// renders shadows from maps, builds the map of every directional or spot light that casts shadows into the
// frame's list. Polls for an abort after each light; answers 0, or -1 when the render was aborted (the maps made
// so far stay in the frame, which deletes them).
int prepareFrameLights(SoftwareFrameLights& frame, SceneX* scene, const ViewDisplayState& state, BusyCursor* cursor);

// A new depth map of the scene as a directional or spot light sees it (null for other lights, and when the
// render was aborted during the depth pass), the display state's shadow quality on a side.
ShadowMap* buildShadowMap(SceneX* scene, LightX* light, const ViewDisplayState& state);

// The worker count of a render by its display state: one without multi-threaded rendering, else its thread count,
// else the OpenMP run time's maximum (taken when first needed).
int renderWorkerCount(const ViewDisplayState& state);
