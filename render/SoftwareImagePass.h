#pragma once

#include "render/gl/ViewDisplayState.h"

class BusyCursor;
class ImageBuffer;
class RasterScene;
class SceneX;
struct FrameLights;
struct ShadeSample;

// One frame of the software renderer: the target image, the scene and the frame's own copy of the display state.
struct FrameWork {
    ImageBuffer* image = nullptr;
    SceneX* scene = nullptr;
    ViewDisplayState state;
    // The lights the frame is shaded with.
    const FrameLights* lights = nullptr;
};

// Renders the frame's pixels: builds the camera's raster scene (the camera named in the display state, else the
// scene's first camera), shades its buckets into the image on the worker threads and applies the camera's
// depth of field. Pixels without a surface are not written. Answers 0, or -1 when aborted. A scene without any
// camera throws RasterSceneError with a message for the user.
int renderSceneBuckets(FrameWork& work);

// The part of the image pass's parallel region that one worker runs. depthPicture is null without depth of
// field; transparent reports a written pixel with alpha below 1; thread 0 steps the cursor when there is one,
// before each bucket (a serial core also before each of its rows).
void renderImageBuckets(FrameWork& work, RasterScene& raster, const ShadeSample& prototype, ImageBuffer* depthPicture,
                        BusyCursor* cursor, bool& transparent);
