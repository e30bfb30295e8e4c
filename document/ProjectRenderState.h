#pragma once

#include "render/VellSceneRenderer.h"

class AnimGlobals;
class VellSceneManager;
class VellSceneRenderer;
struct RenderSettingsRecord;

// The renderer's output settings take every setting the project carries: size, pixel aspect, method, fields,
// anti-aliasing, alpha, shadows, ambient occlusion and background, and the scene's motion blur (passes and
// shutter) when the scene has a timing block. A final render that starts from the output settings so renders
// what the project file says, whatever the panels showed last.
void applyProjectRenderSettings(const RenderSettingsRecord& record, const AnimGlobals* timing,
                                VellSceneRenderer& renderer);

// The display state of one final frame of the project at width x height, looking through the named camera:
// the output settings as above, prepared by the renderer for a final render.
ViewDisplayState projectFrameState(const RenderSettingsRecord& record, const AnimGlobals* timing,
                                   VellSceneRenderer& renderer, const char* cameraName, int width, int height);

// The current scene's timing block (frame range, work area, motion blur), or null without a scene.
AnimGlobals* projectTiming(const VellSceneManager& scenes);
