// Light: the scene node that lights the scene.
#include "shading/Light.h"

// Sets up a scene light as a camera node placed by its transform; the two copying constructors set
// neither rotation order nor mode and leave both to Camera.
Light::Light(SceneX* scene, const char* name) : Camera(scene, kMemberLight, name) {
    DAGNode::transform().setRotationOrder("zyx");
    setMode(kTransform);
}

Light::Light(SceneX* scene, const char* name, Light* source) : Camera(scene, kMemberLight, name, source) {}

Light::Light(SceneX* target, Light* source, int mode) : Camera(target, kMemberLight, source, mode) {}

int Light::memberKind() const {
    return kMemberLight;
}

void Light::setDefaults() {
    // Camera's defaults go first so that the light's own rotation order and mode have the last
    // word.
    Camera::setDefaults();
    DAGNode::transform().setRotationOrder("zyx");
    setMode(kTransform);
}
