// The visible lights of a scene, gathered for one frame.
#include "shading/FrameLights.h"

#include "scene/MemberKind.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"

// Collects a scene's visible lights, in scene order, into a frame whose shadow maps start out
// null.
FrameLights FrameLights::ofScene(SceneX* scene, bool shadows) {
    FrameLights frame;
    frame.shadows = shadows;
    const int count = scene ? scene->lightCount() : 0;
    for (int i = 0; i < count; ++i) {
        DAGNode* node = scene->lightAt(i);
        if (node == nullptr || node->kindCode() != kMemberLight || !node->isVisibleInherited()) continue;
        frame.lights.push_back(FrameLight{static_cast<LightX*>(node), nullptr});
    }
    return frame;
}

// The pointer leads into the vector, so adding lights afterwards can leave it dangling.
FrameLight* FrameLights::entryOf(const LightX* light) {
    for (FrameLight& entry : lights)
        if (entry.light == light) return &entry;
    return nullptr;
}
