#include "render/RenderCamera.h"

#include "render/ViewDisplayState.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

DAGNode* renderCamera(SceneX& scene, const ViewDisplayState& state) {
    DAGNode* camera = state.cameraName.length() > 0 ? scene.findCamera(state.cameraName.cString()) : nullptr;
    if (camera == nullptr && scene.cameraCount() > 0) camera = scene.cameraAt(0);
    return camera;
}
