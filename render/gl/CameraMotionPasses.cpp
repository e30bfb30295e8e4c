// A blurred frame's passes with a camera that brings its own places over the shutter.
#include "render/gl/CameraMotionPasses.h"

#include "shading/Camera.h"

void placeCameraForMotionPass(DAGNode* node, int pass) {
    auto* camera = dynamic_cast<Camera*>(node);
    if (camera == nullptr || pass < 0 || pass >= camera->motionTransforms().count()) return;
    // Outside the TRANSFORM mode the camera rebuilds its transform from its own values on every request.
    if (camera->mode() != Camera::kTransform) return;
    camera->transform() = camera->motionTransforms()[pass];
}
