// The lighting-style library.
#include "document/VellLightingStyleManager.h"

#include "document/MemberCopying.h"
#include "document/SceneMerging.h"
#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/UndoSteps.h"
#include "document/VellLightingStyle.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

#include <cstring>

namespace {

// Keeps the lighting styles of the current scene in a one-column list, brings in styles that were
// read or imported, and sets the scene's lights from a chosen style. Records being loaded go
// through mergeLoaded and imported ones through placeImported, and neither puts the read record
// itself into the list. A drop ends either in applyToScene or in a change to the list, after which
// the panels are refreshed and the library is stored.
constexpr const char* kLightingStyleClash =
    "\rDuring this load operation there has been a name conflict! Some incoming (new) lighting styles have the same "
    "name as existing (old) lighting styles.";

} // namespace

VellLightingStyleManager::VellLightingStyleManager(SwatchLibraries& libraries)
    : VellSwatchManager(libraries, kSwatchLightingStyle, 1) {}

SceneX* VellLightingStyleManager::libraryScene() {
    return libraries_.currentScene();
}

VellStyle* VellLightingStyleManager::makeEmptyRecord(SceneX* scene) {
    return new VellLightingStyle(scene);
}

// Tries names against the list until one is free there, the scene making each new candidate.
// Without a scene the record's own name is used as it is. The buffer cuts names at 255 characters.
VellStyle* VellLightingStyleManager::copyWithOwnName(VellStyle& record, SceneX* scene) {
    char name[256];
    std::snprintf(name, sizeof name, "%s", record.name());
    while (scene != nullptr && list().findByName(name) != nullptr) scene->makeUniqueName(name);
    return adopt(record.copyOn(scene, name, kCopyNew));
}

bool VellLightingStyleManager::mergeLoaded(VellStyle& read, SceneX&, const char* name, bool merge, int& matched) {
    auto& style = static_cast<VellLightingStyle&>(read);
    if (style.lightingScene() == nullptr) return false;
    SceneX* library = libraryScene();
    if (library == nullptr) return false;
    SceneMember* namesake = merge ? library->findMember(name) : nullptr;
    // A swatch already listed under this name wins: it goes to the front and counts as matched,
    // and the read style is not copied.
    if (VellStyle* swatch = list().findByName(name)) {
        if (namesake != nullptr) renameLibraryNamesakeAside(namesake);
        list().addAtFront(swatch);
        ++matched;
        return true;
    }
    if (namesake != nullptr) renameLibraryNamesakeAside(namesake);
    // When merging, the namesake has been moved out of the way by now, so the copy can have the
    // name itself.
    list().addAtFront(adopt(style.copyOn(library, name, kCopyReuse)));
    return true;
}

void VellLightingStyleManager::startImport() {
    VellSwatchManager::startImport();
}

void VellLightingStyleManager::placeImported(VellStyle& incoming, int rowOffset) {
    if (!incoming.hasBin()) return;
    // With an offset of 4, a style from row 1 is meant for row 5; the column is not shifted.
    int row = incoming.binRow() + rowOffset, column = incoming.binColumn();
    if (VellStyle* old = list().findByName(incoming.name())) {
        const int answer = askOnce(clashAnswer_, kLightingStyleClash);
        if (answer & kClashIgnoreNew) return;
        if (answer & kClashReplaceOld) {
            // The old bin has to be read while the record is still there. Once the old record is
            // out of the list, its name no longer counts as taken when the copy is named below.
            row = old->binRow(), column = old->binColumn();
            libraries_.panels().forget(old);
            list().remove(old);
        }
    }
    // "Rename new" keeps both: the copy takes a name of its own in the list.
    VellStyle* copy = copyWithOwnName(incoming, libraryScene());
    if (!list().add(copy, row, column)) delete copy;
}

bool VellLightingStyleManager::applyToScene(VellLightingStyle* style, SceneX* scene) {
    if (style == nullptr || scene == nullptr || style->lightingScene() == nullptr) return false;
    SceneX* lights = style->lightingScene();
    DynArray<SceneMember*> remembered;
    for (int i = 0; i < scene->lightCount(); ++i) {
        if (i >= lights->lightCount()) return false;
        DAGNode* sceneLight = scene->lightAt(i);
        DAGNode* styleLight = lights->lightAt(i);
        remembered.append(sceneLight);
        if (std::strcmp(styleLight->name(), sceneLight->name()) == 0) continue;
        // Another of the style's lights may hold the wanted name. With scene lights Key, Fill and
        // style lights Fill, Key, the style's Key is renamed aside before its Fill becomes Key.
        if (SceneMember* holder = lights->findMember(sceneLight->name())) renameAside(holder);
        styleLight->rename(sceneLight->name());
    }
    // The undo step has to hold the lights as they were, so it is recorded before the copying
    // below changes them.
    recordMembersUndo(remembered, false);
    for (int i = 0; i < scene->lightCount() && i < lights->lightCount(); ++i)
        copyMemberIntoScene(scene, lights->lightAt(i), kCopyInto, nullptr);
    libraries_.refreshPanel(9);
    libraries_.refreshPanel(1);
    return true;
}

bool VellLightingStyleManager::dropSwatch(SwatchControl& source, SwatchControl* target) {
    if (source.kind != SwatchControl::kLightingStyle) return false;
    if (target != nullptr && target->kind != SwatchControl::kLightingStyle) return false;
    VellStyle* dragged = source.record;
    if (dragged == nullptr) return false;
    VellStyle* created = nullptr;
    if (target == nullptr) {
        applyToScene(static_cast<VellLightingStyle*>(dragged), libraries_.currentScene());
        list().select(nullptr, false);
    } else if (target->record != nullptr && target->record != dragged && target->hasBin()) {
        if (source.copyFlag) {
            // The copy becomes the dragged record, so the steps below place the copy and leave the
            // original where it is.
            created = copyWithOwnName(*dragged, dragged->scene());
            list().add(created, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
            dragged = created;
        }
        insertInFrontOf(dragged, target->record);
        list().select(dragged, false);
    } else if (target != &source) {
        if (source.copyFlag) {
            created = copyWithOwnName(*dragged, dragged->scene());
            list().add(created, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
            dragged = created;
        }
        list().add(dragged, target->row, target->column);
        list().select(target->record, false);
    } else {
        list().select(dragged, false);
    }
    list().compact();
    refreshPanels();
    // A new copy is handed over by itself; without one no record is named and the second argument
    // is true.
    store(created, created == nullptr);
    return true;
}
