// The material library.
#include "document/VellMaterialManager.h"

#include "document/MemberCopying.h"
#include "document/SceneMerging.h"
#include "document/ScenePicking.h"
#include "document/SwatchApplying.h"
#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/UndoSteps.h"
#include "document/VellMaterialStyle.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/MaterialX.h"

#include <cstdio>
#include <cstring>

namespace {

// Runs the material swatches of the current scene: finding and merging them, moving them between
// bins, docks and editor, and putting their materials on objects. A record is either binned or
// hidden, a hidden one having kNoBin as its position. The docks and the edited record live in the
// shared panel model, so removing and importing consult it before letting go of a material. A
// material's keep flag holds it in the scene without a user, and several methods clear it for a
// while to learn whether anything else needs the material.
constexpr int kPurgeUnusedObjects = 1;
constexpr const char* kMaterialClash =
    "\rDuring this load operation there has been a name conflict! Some incoming (new) materials have the same name "
    "as existing (old) materials.";

// Gives the scene manager's search the plain function form that the merge rule takes.
SceneMember* equivalentMaterial(VellSceneManager& manager, SceneMember* read) {
    return manager.findEquivalentMaterial(read);
}

} // namespace

VellMaterialManager::VellMaterialManager(SwatchLibraries& libraries)
    : VellSwatchManager(libraries, kSwatchMaterial, kColumns) {}

SceneX* VellMaterialManager::libraryScene() {
    return libraries_.currentScene();
}

VellStyle* VellMaterialManager::makeEmptyRecord(SceneX* scene) {
    return new VellMaterialStyle(scene);
}

// Looks among materials alone, so a member of another kind with the same name is not returned.
SceneMember* VellMaterialManager::kindMember(SceneX* scene, const char* name) {
    return scene != nullptr ? scene->findOfKind(name, kMemberMaterial) : nullptr;
}

// Returns the first material with another name than defaultMtl. With defaultMtl and Gold it
// returns Gold, with defaultMtl alone that one, and with no materials null.
SceneMember* VellMaterialManager::readMemberOf(SceneX& scene) {
    // A scene made for reading may hold the default material besides the swatch's.
    SceneMember* fallback = nullptr;
    for (int i = 0; i < scene.materialCount(); ++i) {
        SceneMember* material = scene.materialAt(i);
        if (std::strcmp(material->name(), "defaultMtl") != 0) return material;
        fallback = material;
    }
    return fallback;
}

// Holds only what is particular to materials, as a rule; the merging itself is done by
// mergeMemberSwatch, which also counts the matches.
bool VellMaterialManager::mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) {
    MergeRule rule;
    rule.namesakeAlways = true;
    rule.className = "MaterialX";
    rule.equivalent = equivalentMaterial;
    rule.firstBin = true;
    return mergeMemberSwatch(read, readScene, name, merge, matched, rule);
}

// Puts the material on the list without a bin. If the list refuses the new record, that record is
// deleted and the one already listed for the material is returned, which can be null.
VellMaterialStyle* VellMaterialManager::addHiddenSwatch(MaterialX* material) {
    if (material == nullptr) return nullptr;
    auto* record = static_cast<VellMaterialStyle*>(adopt(new VellMaterialStyle(libraryScene(), material, kCopyReuse)));
    if (!list().add(record, VellStyle::kNoBin, VellStyle::kNoBin)) {
        delete record;
        return findSwatchOfMaterial(material);
    }
    return record;
}

VellMaterialStyle* VellMaterialManager::findSwatchOfMaterial(MaterialX* material) {
    if (material == nullptr) return nullptr;
    // Records are matched by the identity of the name entry, not by comparing text. Empty
    // references are passed over, so a record without a name entry cannot match.
    NameEntry* entry = material->nameRef().entry();
    for (int i = 0; i < list().count(); ++i) {
        VellStyle* record = list().at(i);
        if (!record->memberRef().isEmpty() && record->memberRef().entry() == entry)
            return static_cast<VellMaterialStyle*>(record);
    }
    return nullptr;
}

bool VellMaterialManager::offerToKeepMaterial(VellStyle* record) {
    SceneMember* material = record != nullptr ? record->member() : nullptr;
    if (material == nullptr || record->binRow() != VellStyle::kNoBin) return false;
    // The flag has to be off before isNeeded is asked, or the keeping itself could count as a
    // need. It stays off when the method returns false from here on, which leaves an unwanted
    // material open to a later purge.
    material->setKeep(0);
    SceneX* scene = libraries_.currentScene();
    if (scene == nullptr || scene->isNeeded(material)) return false;
    char message[600];
    std::snprintf(message, sizeof message,
                  "\rDo you want to save the material (%s) in the editor? If not it will be permanently removed.",
                  record->name());
    // Only the first button, Yes, goes on to place the record in a bin chosen by the list and
    // store it.
    if (libraries_.ask(message, "Yes", "No", nullptr) != 1) return false;
    list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    libraries_.refreshPanel(8);
    store(record, false);
    return true;
}

// Callers compare the result with the record they passed to learn whether a copy was made. A copy
// is not on the list yet, so the caller has to add it.
VellStyle* VellMaterialManager::copyIfBinned(VellStyle* record) {
    VellStyle* binned = record != nullptr ? list().findByName(record->name()) : nullptr;
    if (binned == nullptr || !binned->hasBin()) return record;
    char message[600];
    std::snprintf(message, sizeof message,
                  "\rA swatch of this material (%s) is already in the bin.  Would you like to make a copy?",
                  record->name());
    if (libraries_.ask(message, "Yes", "No", nullptr) != 1) return record;
    return adopt(record->copyOn(record->scene(), record->name(), kCopyNew));
}

void VellMaterialManager::selectUnusedSwatches() {
    list().select(nullptr, false);
    SceneX* scene = libraries_.currentScene();
    SwatchPanelModel& panels = libraries_.panels();
    for (int i = 0; i < list().count(); ++i) {
        VellStyle* record = list().at(i);
        SceneMember* material = record->member();
        // Docked and edited materials are in use by the panels even when no object has them, so
        // they are not offered as unused.
        if (material == nullptr || scene == nullptr || panels.dockOf(record) >= 0 || record == panels.materialEditor)
            continue;
        // The flag is off only for the question and is then put back. A material with flag 1 that
        // no object uses is selected and has flag 1 again afterwards.
        const uint8_t kept = material->keep();
        material->setKeep(0);
        if (!scene->isNeeded(material)) list().select(record, true);
        material->setKeep(kept);
    }
}

void VellMaterialManager::refreshMaterialDocks() {
    libraries_.refreshPanel(7);
}

void VellMaterialManager::removeOne(VellStyle* record, bool withFiles) {
    SwatchPanelModel& panels = libraries_.panels();
    const bool edited = record == panels.materialEditor;
    // The record itself is removed only while panel 7 is open and neither a dock nor the editor
    // shows it. Otherwise it just loses its bin and lives on as a hidden record, so the panels'
    // pointers to it stay valid.
    const bool kept = !panels.isOpen(7) || panels.dockOf(record) >= 0 || edited;
    if (!kept) {
        VellSwatchManager::removeOne(record, withFiles);
        return;
    }
    record->setBinPosition(VellStyle::kNoBin, VellStyle::kNoBin);
    if (!panels.isOpen(6) || edited) {
        // With its bin gone, the record still relies on its material, so the flag is set to hold
        // it through the purge that follows removing.
        if (SceneMember* material = record->member()) material->setKeep(1);
        if (withFiles) deleteSwatchFile(*record);
    }
    if (record->displayState() != VellStyle::kNotSelected) list().select(record, true);
}

// The editor's material is no longer held while a replacing import merges its namesakes in; whatever record the
// editor shows afterwards (the one that replaced its own, perhaps) keeps its material in the scene.
void VellMaterialManager::beforeImportMerge(bool replaceAll) {
    // Reset before the early returns, so that a flag left from an earlier import cannot make
    // afterImport act.
    editorReleased_ = false;
    if (!replaceAll) return;
    VellStyle* edited = libraries_.panels().materialEditor;
    if (edited == nullptr || edited->member() == nullptr) return;
    edited->member()->setKeep(0);
    editorReleased_ = true;
}

void VellMaterialManager::afterImport() {
    if (!editorReleased_) return;
    // Cleared at once, so a second call without a new release does nothing. The editor's record is
    // looked up afresh, not remembered from before the merge.
    editorReleased_ = false;
    VellStyle* edited = libraries_.panels().materialEditor;
    if (edited != nullptr && edited->member() != nullptr) edited->member()->setKeep(1);
}

void VellMaterialManager::afterRemoving() {
    if (SceneX* scene = libraries_.currentScene()) {
        // The history goes first, so that no undo step is left referring to a member the purge
        // takes out. Removing swatches therefore also ends the undoing of earlier steps.
        clearUndoHistory(scene);
        scene->purgeUnused(kPurgeUnusedObjects, true);
    }
}

void VellMaterialManager::prepareExportScene() {
    // The unique pointer owns the scene and temporaryScene_ only points at it, so both have to be
    // set together. Hidden records and records without a material are left out of the export.
    ownedTemporaryScene_ = std::make_unique<SceneX>("MaterialLib");
    temporaryScene_ = ownedTemporaryScene_.get();
    for (int i = 0; i < list().count(); ++i)
        if (list().at(i)->hasBin() && list().at(i)->member() != nullptr)
            copyMemberIntoScene(temporaryScene_, list().at(i)->member(), kCopyReuse, nullptr);
}

int VellMaterialManager::answerClash(SceneMember* existing, SceneMember* incoming) {
    const SceneMember* member = incoming != nullptr ? incoming : existing;
    // Clashes over other kinds of members are settled without a question by renaming the incoming
    // one. Only materials reach the user's choice.
    if (member == nullptr || member->kindCode() != kMemberMaterial) return kClashRenameNew;
    return askOnce(clashAnswer_, kMaterialClash);
}

bool VellMaterialManager::dropSwatch(SwatchControl& source, SwatchControl* target) {
    if (source.kind != SwatchControl::kMaterial || (target != nullptr && target->kind != SwatchControl::kMaterial))
        return false;
    VellStyle* dragged = source.record;
    // Dropping a record on a control that already shows it changes nothing and counts as not
    // handled.
    if (target != nullptr && dragged != nullptr && target->record == dragged) return false;
    SwatchPanelModel& panels = libraries_.panels();
    SceneX* scene = libraries_.currentScene();
    VellStyle* written = nullptr;
    if (target != nullptr && target->record != nullptr && target->hasBin()) {
        if (dragged == nullptr) return false;
        // A hidden record needs a bin before it can be moved in front of another. Having entered
        // the bins, it is also the record to store.
        if (!dragged->hasBin()) {
            list().add(dragged, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
            written = dragged;
        }
        insertInFrontOf(dragged, target->record);
        list().select(dragged, false);
    } else {
        if (scene != nullptr) recordSelectionUndo(scene);
        VellStyle* shown = nullptr;
        // A missing target, as after a double click, counts as the editor.
        const bool toEditor = target == nullptr || target->isEditor();
        if (source.isDock() && target != nullptr && target->isDock() && panels.isOpen(7) &&
            panels.docks[source.dockNumber()] != nullptr) {
            VellStyle* docked = panels.docks[source.dockNumber()];
            if (source.copyFlag) {
                panels.docks[target->dockNumber()] = list().makeCopy(docked, false);
            } else {
                // Moving from dock 0 to dock 2 sets dock 2 and empties dock 0. The emptied source
                // is what later tells a move from a copy.
                panels.docks[target->dockNumber()] = docked;
                panels.docks[source.dockNumber()] = nullptr;
            }
        } else if (dragged != nullptr) {
            // With the copy flag the editor keeps its own record, and only that record's material
            // and thumbnail are changed. Without the flag the editor switches to the dragged
            // record.
            if (source.copyFlag && toEditor) {
                if (panels.materialEditor != nullptr)
                    static_cast<VellMaterialStyle*>(dragged)->applyTo(*panels.materialEditor);
                libraries_.refreshPanel(6);
            } else if (toEditor && !source.isEditor()) {
                panels.open[6] = true;
                shown = dragged;
            } else if (source.isEditor()) {
                if (target->isDock()) {
                    panels.docks[target->dockNumber()] = dragged;
                } else if (target->hasBin()) {
                    VellStyle* placed = copyIfBinned(dragged);
                    if (list().add(placed, target->row, target->column)) written = placed;
                    // The editor follows the copy, so further edits go to the swatch just placed
                    // and not to the one binned earlier.
                    if (placed != dragged) panels.materialEditor = placed;
                    libraries_.refreshPanel(6);
                }
            } else if (target->isDock()) {
                VellStyle* docked = dragged;
                if (!source.copyFlag) {
                    docked = adopt(dragged->copyOn(scene, dragged->name(), kCopyNew));
                    // If the list refuses the hidden copy, the copy is deleted and the dock shows
                    // the dragged record itself.
                    if (!list().add(docked, VellStyle::kNoBin, VellStyle::kNoBin)) {
                        delete docked;
                        docked = dragged;
                    }
                }
                panels.docks[target->dockNumber()] = docked;
            } else if (target->hasBin()) {
                VellStyle* placed = dragged;
                if (source.isDock())
                    placed = copyIfBinned(dragged);
                else if (source.copyFlag)
                    placed = adopt(dragged->copyOn(dragged->scene(), dragged->name(), kCopyNew));
                if (list().add(placed, target->row, target->column)) {
                    written = placed;
                } else if (placed != dragged) {
                    // Only a copy made for this drop may be deleted; when placed is still the
                    // dragged record, it belongs to the library and stays.
                    delete placed;
                    placed = dragged;
                }
                libraries_.refreshPanel(6);
                if (placed != dragged && source.isDock()) panels.docks[source.dockNumber()] = placed;
            }
        }
        if (target == nullptr)
            list().select(source.record, false);
        else if (target->isEditor())
            list().select(nullptr, false);
        else
            list().select(target->record, false);
        // The editor's record is switched only after the selection has been changed.
        if (shown != nullptr) panels.materialEditor = shown;
    }
    list().compact();
    // A dock that took or gave up a record hands it on to the selected objects' part at once.
    if (target != nullptr && target->isDock() && panels.applyDock) {
        // Worked out from the docks as they are now. The target part is applied first and the
        // source part cleared after it.
        const bool moved = source.isDock() && !source.copyFlag && panels.docks[source.dockNumber()] == nullptr;
        panels.applyDock(target->dockNumber(), panels.docks[target->dockNumber()]);
        if (moved) panels.applyDock(source.dockNumber(), nullptr);
    }
    refreshPanels();
    store(written, written == nullptr);
    return true;
}

void VellMaterialManager::dropOnView(const ViewDisplayState& view, VellStyle* record, int width, int height, int x,
                                     int y, bool share, Camera* camera) {
    SceneX* scene = libraries_.currentScene();
    if (record == nullptr || scene == nullptr) return;
    if (camera == nullptr) camera = dynamic_cast<Camera*>(scene->findCamera("dflt_cam"));
    if (camera == nullptr) return;
    VellStyle* applied = record;
    std::unique_ptr<VellStyle> copy;
    if (!share) {
        // Without sharing, a temporary record makes a material of its own for the drop, so later
        // edits to the swatch do not reach the object.
        copy.reset(record->copyOn(scene, record->name(), kCopyNew));
        applied = copy.get();
    }
    SceneMember* material = applied->member();
    if (material == nullptr) return;
    Object* hit = nullptr;
    const int part = pickMaterialPartAt(view, camera, width, height, x, y, PickOptions{}, &hit);
    if (part >= 0 && hit != nullptr) {
        bool done = false;
        // A hit on a selected object stands for the whole selection; a hit on an unselected one
        // leaves the selection's materials alone.
        if (scene->isSelected(hit) && scene->selectionCount() > 0)
            done = applyMaterialToSelection(libraries_.sceneManager(), hit, part, material->name());
        else
            done = applyMaterialToObject(libraries_.sceneManager(), hit, part, material->name());
        if (done) refreshMaterialDocks();
        ObjectManagerHooks& hooks = libraries_.sceneManager().panelHooks().objects;
        if (hooks.syncSelection) hooks.syncSelection();
    }
    // The copy's material stays in the scene for the objects that took it.
    copy.reset();
    // Has to come after the copy is destroyed, because the record's destructor sets the same flag
    // to 0. The material pointer was taken beforehand for this reason.
    material->setKeep(1);
}

void VellMaterialManager::applyDocksToObject(Object* object) {
    SwatchPanelModel& panels = libraries_.panels();
    SceneX* scene = libraries_.currentScene();
    if (object == nullptr || scene == nullptr || !panels.isOpen(7)) return;
    for (int i = 0; i < SwatchPanelModel::kDockCount; ++i) {
        VellStyle* docked = panels.docks[i];
        // A dock takes part only if it is filled and its record is selected.
        if (docked == nullptr || docked->displayState() == VellStyle::kNotSelected) continue;
        VellStyle* copy = adopt(docked->copyOn(scene, docked->name(), kCopyNew));
        if (!list().add(copy, VellStyle::kNoBin, VellStyle::kNoBin)) {
            delete copy;
            continue;
        }
        // The dock's index is the part number: dock 3 goes to part 3. The copy's own name is
        // passed, as it can differ from the docked record's.
        object->assignMaterial(i, copy->name(), true);
    }
}
