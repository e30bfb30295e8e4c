// The flag unit manager: the current pair, building a pinned and placed cloth, and preparing a flag scene.
#include "effects/VellFlagUnitManager.h"

#include "effects/FlagUnit.h"
#include "effects/ovFlag.h"
#include "scene/MemberRegistry.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

namespace {

constexpr const char* kDefaultCameraName = "dflt_cam";
constexpr const char* kFlagMaterialNames[] = {"FlagMaterial", "FlagPoleMaterial"};

// Cameras, lights and materials belong to the shading library above this one: they are made by class name.
void createByClassName(SceneX* scene, const char* className, const char* name) {
    if (const MemberClass* kind = MemberRegistry::find(className); kind && kind->create) kind->create(scene, name);
}

} // namespace

VellFlagUnitManager::VellFlagUnitManager() {
    keywordTable();
}

VellFlagUnitManager::~VellFlagUnitManager() {
    delete ownedCloth_;
}

void VellFlagUnitManager::setCurrent(FlagUnit* unit, ovFlag* cloth) {
    currentUnit_ = unit;
    currentCloth_ = cloth;
    // Whoever names a pair keeps its cloth; the one the manager built last now belongs to its caller.
    ownedCloth_ = nullptr;
}

void VellFlagUnitManager::forget(const FlagUnit* unit, const ovFlag* cloth) {
    if (unit != nullptr && currentUnit_ == unit) currentUnit_ = nullptr;
    if (cloth != nullptr && currentCloth_ == cloth) currentCloth_ = nullptr;
}

ovFlag* VellFlagUnitManager::buildCloth(FlagUnit* unit) {
    if (ownedCloth_ != nullptr) {
        if (currentCloth_ == ownedCloth_) currentCloth_ = nullptr;
        delete ownedCloth_;
        ownedCloth_ = nullptr;
    }
    if (unit == nullptr) unit = currentUnit_;
    if (unit == nullptr) return nullptr;
    auto* cloth = new ovFlag(*unit);
    cloth->applyLocks();
    currentCloth_ = ownedCloth_ = cloth;
    return cloth;
}

void VellFlagUnitManager::prepareFlagScene(SceneX* scene) {
    if (scene == nullptr) return;
    if (scene->cameraCount() == 0) createByClassName(scene, "CameraX", kDefaultCameraName);
    while (scene->objectCount() > 0) {
        Object* last = scene->objectAt(scene->objectCount() - 1);
        const int before = scene->objectCount();
        scene->destroyMember(last);
        // An object the scene does not destroy itself leaves the list by hand, so the loop always ends.
        if (scene->objectCount() == before) scene->removeMember(last, last->memberKind());
    }
    for (const char* name : kFlagMaterialNames)
        if (scene->findMaterial(name) == nullptr) createByClassName(scene, "MaterialX", name);
    while (scene->lightCount() > 0) {
        auto* last = static_cast<SceneMember*>(scene->lightAt(scene->lightCount() - 1));
        const int before = scene->lightCount();
        scene->destroyMember(last);
        if (scene->lightCount() == before) scene->removeMember(last, last->memberKind());
    }
}
