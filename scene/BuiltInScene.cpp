// BuiltInScene: the process-wide built-in scene: members the program itself draws with.
#include "scene/BuiltInScene.h"

#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"

namespace {

// Whoever owns the scene must install null before destroying it, since lookups follow this
// pointer.
SceneX* installed = nullptr;

} // namespace

void installBuiltInScene(SceneX* scene) {
    installed = scene;
}

SceneX* builtInScene() {
    return installed;
}

SceneMember* findBuiltInMember(const char* name) {
    if (!installed || !name) return nullptr;
    // The order decides between members of different kinds sharing a name: an object hides a
    // camera, then a light, then a material.
    if (SceneMember* object = installed->findObject(name)) return object;
    if (SceneMember* camera = installed->findCamera(name)) return camera;
    if (SceneMember* light = installed->findLight(name)) return light;
    return installed->findMaterial(name);
}
