// HeldSceneCopies: the scene camera and lights saved into a holding scene and put back.
#include "document/HeldSceneCopies.h"

#include "document/MemberCopying.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

namespace heldcopies {

// Copies camera and light values to a holding scene and back through copyMemberIntoScene in mode
// kCopyInto, so an existing member of the same name and class is overwritten in place.
void saveSceneCamera(SceneX& scene, SceneX& holding) {
    if (scene.cameraCount() > 0) copyMemberIntoScene(&holding, scene.cameraAt(0), kCopyInto, nullptr);
}

void restoreSceneCamera(SceneX& scene, SceneX& holding) {
    if (scene.cameraCount() == 0) return;
    // Sought under the camera's present name: after a rename the save is not found and the camera
    // keeps its values.
    SceneMember* held = holding.findMember(scene.cameraAt(0)->name());
    if (held != nullptr) copyMemberIntoScene(&scene, held, kCopyInto, nullptr);
}

void saveSceneLights(SceneX& scene, SceneX& holding) {
    for (int i = 0; i < scene.lightCount() && i < kHeldLights; ++i)
        copyMemberIntoScene(&holding, scene.lightAt(i), kCopyInto, nullptr);
}

void restoreSceneLights(SceneX& scene, SceneX& holding) {
    // A held light whose name is gone from the scene is made there anew.
    for (int i = 0; i < holding.lightCount() && i < kHeldLights; ++i)
        copyMemberIntoScene(&scene, holding.lightAt(i), kCopyInto, nullptr);
}

} // namespace heldcopies
