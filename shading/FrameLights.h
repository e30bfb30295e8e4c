#pragma once

#include <vector>

class LightShadowMap;
class LightX;
class SceneX;

// One light of a frame and the depth map the renderer made of the scene from it for that frame (null when the
// light casts no shadow in it). The renderer owns the map; the light is only read.
struct FrameLight {
    LightX* light = nullptr;
    const LightShadowMap* shadowMap = nullptr;
};

// The lights one frame is shaded with: the scene's visible lights in its order, gathered once by the renderer
// before its workers start, so that no sample walks up to the scene for them, their shadow maps of this frame,
// and whether those maps darken what they light. The shadow choice and the maps belong to the render (its
// display state's shadow setting), so two renders in one process never see each other's.
struct FrameLights {
    std::vector<FrameLight> lights;
    bool shadows = false;

    // The visible lights of the scene (none without a scene), without shadow maps.
    static FrameLights ofScene(SceneX* scene, bool shadows);
    // The entry of a light, null when the frame does not light with it.
    FrameLight* entryOf(const LightX* light);
};
