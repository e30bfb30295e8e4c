// KinemoraPlug: the scene camera and lights kept in a holding scene while the composition's drive them.
#include "plugin/effect/KinemoraPlug.h"

#include "app/OrvalisApp.h"
#include "document/HeldSceneCopies.h"
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"

// Keeps copies of the current scene's camera and lights in a separate scene, so that they can be
// put back after other values were driven into the live one. A project read saves both, and
// flattening restores both before and after. Without an application or a current scene, saving and
// restoring do nothing.
KinemoraPlug::KinemoraPlug(int mode) : OrvalisPlug(mode) {}

// Defined here, where SceneX is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
KinemoraPlug::~KinemoraPlug() = default;

SceneX* KinemoraPlug::heldScene() {
    const OrvalisApp* app = plugApp();
    if (app == nullptr) return nullptr;
    // A new application (a project read again) starts with nothing held.
    if (!held_ || heldFor_ != app) {
        held_ = std::make_unique<SceneX>("HostPushPop");
        // Remembers the owner, so a different application pointer replaces the holding scene on
        // its next use.
        heldFor_ = app;
    }
    return held_.get();
}

namespace {

SceneX* currentSceneOf(const OrvalisApp* app) {
    return app != nullptr ? const_cast<OrvalisApp*>(app)->sceneManager().currentScene() : nullptr;
}

} // namespace

void KinemoraPlug::saveHeldCamera() {
    SceneX* scene = currentSceneOf(plugApp());
    // The scene is tested first, so no holding scene is made when there is nothing to copy.
    if (SceneX* held = scene != nullptr ? heldScene() : nullptr) heldcopies::saveSceneCamera(*scene, *held);
}

void KinemoraPlug::restoreHeldCamera() {
    SceneX* scene = currentSceneOf(plugApp());
    if (SceneX* held = scene != nullptr ? heldScene() : nullptr) heldcopies::restoreSceneCamera(*scene, *held);
}

void KinemoraPlug::saveHeldLights() {
    SceneX* scene = currentSceneOf(plugApp());
    if (SceneX* held = scene != nullptr ? heldScene() : nullptr) heldcopies::saveSceneLights(*scene, *held);
}

void KinemoraPlug::restoreHeldLights() {
    SceneX* scene = currentSceneOf(plugApp());
    if (SceneX* held = scene != nullptr ? heldScene() : nullptr) heldcopies::restoreSceneLights(*scene, *held);
}

int KinemoraPlug::afterProjectRead(MemCmdIO&) {
    saveHeldCamera();
    saveHeldLights();
    return 0;
}

int KinemoraPlug::beforeFlatten() {
    restoreHeldCamera();
    restoreHeldLights();
    return 0;
}

int KinemoraPlug::afterFlatten() {
    return beforeFlatten();
}
