// The light library.
#include "document/VellLightManager.h"

#include "document/MemberCopying.h"
#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightStyle.h"
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"

// Supplies the light-specific parts of the shared swatch manager and handles drops on the light
// panels. The overrides tell the base which scene holds the lights, how to make a record and how
// to find or merge a light. A swatch added from a light owns a copy in the light-bin scene, so
// removing the swatch destroys that light too. The panels' lightEditor pointer may name a record
// outside the bins, which is why dropSwatch treats the editor's record apart from the others.
VellLightManager::VellLightManager(SwatchLibraries& libraries) : VellSwatchManager(libraries, kSwatchLight, kColumns) {}

SceneX* VellLightManager::libraryScene() {
    return libraries_.sceneManager().lightBinScene();
}

VellStyle* VellLightManager::makeEmptyRecord(SceneX* scene) {
    return new VellLightStyle(scene);
}

SceneMember* VellLightManager::kindMember(SceneX* scene, const char* name) {
    return scene != nullptr ? scene->findLight(name) : nullptr;
}

SceneMember* VellLightManager::readMemberOf(SceneX& scene) {
    return scene.lightCount() > 0 ? scene.lightAt(0) : nullptr;
}

bool VellLightManager::mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) {
    MergeRule rule;
    rule.className = "LightX";
    rule.namesakeMatches = true;
    // Both modes use kCopyNew, so the merge flag does not change how the light is copied.
    rule.mergeMode = kCopyNew;
    rule.plainMode = kCopyNew;
    return mergeMemberSwatch(read, readScene, name, merge, matched, rule);
}

VellLightStyle* VellLightManager::addLightSwatch(LightX* light, int row, int column) {
    if (light == nullptr) return nullptr;
    auto* record = static_cast<VellLightStyle*>(adopt(new VellLightStyle(libraryScene(), light, kCopyNew)));
    // The record already exists when the list is asked, so a refused bin means deleting it here.
    if (!list().add(record, row, column)) {
        delete record;
        return nullptr;
    }
    return record;
}

void VellLightManager::clearList() {
    // The editor may point at a record of the list, so its pointer is dropped before the list is
    // cleared.
    libraries_.panels().lightEditor = nullptr;
    list().clear();
}

void VellLightManager::removeOne(VellStyle* record, bool withFiles) {
    // The light is fetched first because the record may be gone after the base call.
    SceneMember* light = record->member();
    VellSwatchManager::removeOne(record, withFiles);
    if (light != nullptr && light->scene() != nullptr) light->scene()->destroyMember(light);
}

void VellLightManager::prepareExportScene() {
    // This is the library scene itself and not a copy, so freeing it after an export would take
    // the library's lights with it.
    temporaryScene_ = libraryScene();
}

bool VellLightManager::dropSwatch(SwatchControl& source, SwatchControl* target) {
    if (source.kind != SwatchControl::kLight || (target != nullptr && target->kind != SwatchControl::kLight))
        return false;
    SwatchPanelModel& panels = libraries_.panels();
    if (!panels.isOpen(9)) return false;
    VellStyle* dragged = source.record;
    if (dragged == nullptr || (target != nullptr && target->record == dragged)) return false;
    VellStyle* editorRecord = panels.lightEditor;
    VellStyle* created = nullptr;
    auto* editorLight = editorRecord != nullptr ? dynamic_cast<LightX*>(editorRecord->member()) : nullptr;
    // A drop counts as on the editor with no target, on an editor control, or on a swatch that is
    // itself the editor's record.
    const bool onEditor =
        target == nullptr || target->isEditor() || (target->record != nullptr && target->record == editorRecord);
    if (target != nullptr && target->record != nullptr && !onEditor && target->hasBin()) {
        // An editor record without a bin cannot be moved, so a new swatch is made from its light
        // and takes its place in the drag. If that fails, the drop still counts as handled.
        if (dragged == editorRecord && !dragged->hasBin()) {
            if (editorLight == nullptr) return true;
            dragged = created = addLightSwatch(editorLight, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
            if (dragged == nullptr) return true;
        }
        insertInFrontOf(dragged, target->record);
    } else if (!onEditor) {
        // The target has no binned swatch to insert before. The editor's light becomes a new
        // swatch at the target's row and column; another swatch moves there itself, after a copy
        // is made if copyFlag is set.
        if (dragged == editorRecord) {
            created = addLightSwatch(editorLight, target->row, target->column);
        } else {
            if (source.copyFlag) created = list().makeCopy(dragged, true);
            list().add(dragged, target->row, target->column);
        }
        libraries_.refreshPanel(10);
    } else if (editorRecord != nullptr && dynamic_cast<LightX*>(dragged->member()) != nullptr) {
        static_cast<VellLightStyle*>(dragged)->applyTo(*editorRecord);
        libraries_.refreshPanel(9);
        libraries_.refreshPanel(1);
    }
    if (target != nullptr && !target->isEditor())
        list().select(target->record, false);
    else
        list().select(nullptr, false);
    list().compact();
    refreshPanels();
    // A plain move passes null and true; a drop that made a swatch passes that record and false.
    store(created, created == nullptr);
    return true;
}
