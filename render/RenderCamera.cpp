// The camera a final render looks through, chosen alike by the software and the OpenGL roads.
#include "render/RenderCamera.h"

#include "render/gl/ViewDisplayState.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

DAGNode* renderCamera(SceneX& scene, const ViewDisplayState& state) {
    DAGNode* camera = state.camera.name.length() > 0 ? scene.findCamera(state.camera.name.cString()) : nullptr;
    if (camera == nullptr && scene.cameraCount() > 0) camera = scene.cameraAt(0);
    return camera;
}
