// The scene manager's clean-ups of the whole document: releasing the textures of members nothing uses and
// deleting every object.
#include "document/DefaultScene.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/MaterialX.h"

namespace {

// Objects and tracks are the roots of the purge, and kept members count as used.
constexpr int kPurgeObjectRoots = 1;
// Objects, profiles, tracks and text blocks are the roots of the marking.
constexpr int kMarkObjectRoots = 1;

void deselectAll(const ObjectManagerHooks& objects, SceneX* scene) {
    if (objects.deselectAll)
        objects.deselectAll(scene);
    else
        scene->clearSelection(true);
}

void selectVisibleObjects(const ObjectManagerHooks& objects, SceneX* scene) {
    if (objects.selectAllObjects) {
        objects.selectAllObjects(scene, true);
        return;
    }
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object->isActiveAndVisible()) scene->addToSelection(object, {.notify = true});
    }
}

// The selection goes with one undo step; when that step cannot be recorded the history is already cleared and
// the deletion goes on (it is what the user confirmed).
void deleteSelectedObjects(const ObjectManagerHooks& objects, SceneX* scene) {
    if (objects.deleteSelection) {
        objects.deleteSelection(scene);
        return;
    }
    recordSelectionUndoAlt(scene);
    scene->deleteSelection(false);
}

} // namespace

void VellSceneManager::releaseUnusedTextures() {
    SceneX* scene = currentScene_;
    if (scene == nullptr) return;
    scene->purgeUnused(kPurgeObjectRoots, true);
    scene->markInUse(kMarkObjectRoots);
    for (int i = 0; i < scene->imageFileCount(); ++i) {
        auto* file = static_cast<ImageFile*>(scene->imageFileAt(i));
        if (!file->isMarked() && file->hasCachedTexture()) file->dropTexture();
    }
    for (int i = 0; i < scene->materialCount(); ++i) {
        auto* material = dynamic_cast<MaterialX*>(scene->materialAt(i));
        if (material == nullptr || material->isMarked()) continue;
        if (material->shaderTexture() != nullptr || material->reflectionTexture() != nullptr) material->dropTextures();
    }
}

void VellSceneManager::deleteAllObjects() {
    SceneX* scene = currentScene_;
    if (scene == nullptr) return;
    const ObjectManagerHooks& objects = panelHooks_.objects;
    deselectAll(objects, scene);
    selectVisibleObjects(objects, scene);
    if (objects.syncSelection) objects.syncSelection();
    deleteSelectedObjects(objects, scene);
    if (cameraManager_ != nullptr) cameraManager_->refreshCurrentView();
    if (objects.forgetCurrentObjectAndStyle) objects.forgetCurrentObjectAndStyle();
    if (panelHooks_.refreshPanel) {
        panelHooks_.refreshPanel(kPanelObjectStyleSwatches, false);
        panelHooks_.refreshPanel(kPanelLightingStyleSwatches, false);
    }
    applyDefaultLightSettings(scene, false);
    if (panelHooks_.lightEditorDropLight) panelHooks_.lightEditorDropLight();
    if (panelHooks_.refreshPanel) panelHooks_.refreshPanel(kPanelLightEditor, false);
}
