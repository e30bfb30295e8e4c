// The object-style library.
#include "document/VellObjectStyleManager.h"

#include "document/MemberCopying.h"
#include "document/SceneMerging.h"
#include "document/ScenePicking.h"
#include "document/SwatchApplying.h"
#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/UndoSteps.h"
#include "document/VellObjectStyle.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <cstring>

namespace {

// Runs the object-style library on the document's current scene: it supplies the swatch manager
// base with records, members and clash answers, and puts styles on objects. A loaded swatch passes
// through readMemberOf and mergeLoaded, while answerClash decides between members of the same
// name. Styles reach objects by three paths: dropSwatch without a target, applyToSelectionAt for
// the selection, and applyToObjectAt for the one object under the point.
constexpr int kPurgeUnusedObjects = 1;
constexpr const char* kStyleClash =
    "\rDuring this load operation there has been a name conflict! Some incoming (new) object styles have the same "
    "name as existing (old) object styles.";
constexpr const char* kStyleMaterialClash =
    "\rName conflicts! Some of the materials in the incoming object style have the same name as existing materials.";
constexpr const char* kLatheRefusal =
    "\rObject Styles cannot be applied to Lathe Objects. Only materials can be applied to Lathe Objects.";

// Wraps the scene manager's member function as a plain function, the form in which mergeLoaded
// puts it into its MergeRule.
SceneMember* equivalentStyle(VellSceneManager& manager, SceneMember* read) {
    return manager.findEquivalentObjectStyle(read);
}

// A camera that was passed in wins over the scene's "dflt_cam". The result is still null when
// there is neither, so both callers test it before picking.
Camera* cameraOrDefault(Camera* camera, SceneX* scene) {
    if (camera != nullptr || scene == nullptr) return camera;
    return dynamic_cast<Camera*>(scene->findCamera("dflt_cam"));
}

} // namespace

VellObjectStyleManager::VellObjectStyleManager(SwatchLibraries& libraries)
    : VellSwatchManager(libraries, kSwatchObjectStyle, 1) {}

SceneX* VellObjectStyleManager::libraryScene() {
    return libraries_.currentScene();
}

VellStyle* VellObjectStyleManager::makeEmptyRecord(SceneX* scene) {
    return new VellObjectStyle(scene);
}

SceneMember* VellObjectStyleManager::kindMember(SceneX* scene, const char* name) {
    return scene != nullptr ? scene->findOfKind(name, kMemberObjectStyle) : nullptr;
}

// The first style not named "defaultObjXStyle" wins, wherever the default stands: a scene with the
// default and then "Brushed" answers "Brushed". The default is answered only when it is alone, and
// null when the scene has no styles.
SceneMember* VellObjectStyleManager::readMemberOf(SceneX& scene) {
    SceneMember* fallback = nullptr;
    for (int i = 0; i < scene.objectStyleCount(); ++i) {
        SceneMember* style = scene.objectStyleAt(i);
        if (std::strcmp(style->name(), "defaultObjXStyle") != 0) return style;
        fallback = style;
    }
    return fallback;
}

bool VellObjectStyleManager::mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge,
                                         int& matched) {
    MergeRule rule;
    rule.className = "ObjectXStyle";
    rule.equivalent = equivalentStyle;
    return mergeMemberSwatch(read, readScene, name, merge, matched, rule);
}

void VellObjectStyleManager::markStyleForUpdate(const char* name) {
    if (VellObjectStyle* record = findByText(name)) record->setNeedsUpdate(true);
}

VellObjectStyle* VellObjectStyleManager::findByText(const char* name) {
    // The unchecked cast relies on the list holding only VellObjectStyle records, the class
    // makeEmptyRecord creates.
    return static_cast<VellObjectStyle*>(list().findByName(name));
}

void VellObjectStyleManager::afterRemoving() {
    if (SceneX* scene = libraries_.currentScene()) {
        // The undo history goes before the purge, so no earlier step remains that could refer to a
        // purged member. Removing a swatch therefore also ends undo for everything done before it.
        clearUndoHistory(scene);
        scene->purgeUnused(kPurgeUnusedObjects, true);
    }
}

void VellObjectStyleManager::prepareExportScene() {
    // The unique_ptr owns the scene and temporaryScene_ only points at it, so the two must be set
    // together. Records without a member are passed over below.
    ownedTemporaryScene_ = std::make_unique<SceneX>("ObjectStyleLib");
    temporaryScene_ = ownedTemporaryScene_.get();
    for (int i = 0; i < list().count(); ++i)
        if (SceneMember* style = list().at(i)->member())
            copyMemberIntoScene(temporaryScene_, style, kCopyReuse, nullptr);
}

void VellObjectStyleManager::startImport() {
    VellSwatchManager::startImport();
    // Materials have an answer of their own beside the one for styles; resetting it keeps a choice
    // made in one import from deciding the next.
    materialClashAnswer_ = 0;
}

// The incoming member's kind decides, or the existing one's when there is no incoming member.
// Styles and materials each have their own question and kept answer, so settling one does not
// settle the other. A profile replaces the old one without a question; other kinds, and a call
// with two nulls, rename the new member.
int VellObjectStyleManager::answerClash(SceneMember* existing, SceneMember* incoming) {
    const SceneMember* member = incoming != nullptr ? incoming : existing;
    if (member == nullptr) return kClashRenameNew;
    switch (member->kindCode()) {
    case kMemberObjectStyle: return askOnce(clashAnswer_, kStyleClash);
    case kMemberMaterial: return askOnce(materialClashAnswer_, kStyleMaterialClash);
    case kMemberProfile: return kClashReplaceOld;
    default: return kClashRenameNew;
    }
}

// Without a target the style goes to the selected objects, and only there does share matter. With
// a target the swatch is moved, or copied when the source's copyFlag is set and the target is not
// an occupied bin. False means that a kind did not fit or the source was empty, and nothing was
// changed.
bool VellObjectStyleManager::dropSwatch(SwatchControl& source, SwatchControl* target, bool share) {
    if (source.kind != SwatchControl::kObjectStyle ||
        (target != nullptr && target->kind != SwatchControl::kObjectStyle))
        return false;
    VellStyle* dragged = source.record;
    if (dragged == nullptr) return false;
    VellStyle* created = nullptr;
    SceneX* scene = libraries_.currentScene();
    if (target == nullptr) {
        applyObjectStyleToSelection(libraries_.sceneManager(), scene, dragged->member(), share);
        list().select(nullptr, false);
    } else if (target->record != nullptr && target->hasBin()) {
        // One column: a swatch dropped on one of its own row stays where it is.
        if (target->record != dragged && dragged->binRow() != target->record->binRow())
            insertInFrontOf(dragged, target->record);
        list().select(target->record, false);
    } else if (!(target == &source && target->record == dragged)) {
        if (source.copyFlag) {
            // The copy first joins the list without a bin; the add after this block then gives it
            // the target's row and column. If the list refuses the copy, it is deleted and the
            // dragged record itself is placed instead.
            created = adopt(dragged->copyOn(dragged->scene(), dragged->name(), kCopyNew));
            if (!list().add(created, VellStyle::kNoBin, VellStyle::kNoBin)) {
                delete created;
                created = nullptr;
            } else {
                dragged = created;
            }
        }
        list().add(dragged, target->row, target->column);
        list().select(target->record, false);
    } else {
        list().select(target->record, false);
    }
    list().compact();
    refreshPanels();
    libraries_.refreshPanel(1);
    // created is set only when a copy was made and accepted, so a move or an application passes
    // null and true.
    store(created, created == nullptr);
    return true;
}

bool VellObjectStyleManager::applyToSelectionAt(const ViewDisplayState* view, VellStyle* record, int width, int height,
                                                int x, int y, bool share, Camera* camera) {
    SceneX* scene = libraries_.currentScene();
    if (record == nullptr || scene == nullptr) return false;
    camera = cameraOrDefault(camera, scene);
    // The point can only veto: a hit on an unselected object stops here, while empty space, no
    // view or no camera lets the style go to the selection.
    if (view != nullptr && camera != nullptr) {
        Object* hit = pickObjectAt(*view, camera, width, height, x, y, PickOptions{});
        if (hit != nullptr && !scene->isSelected(hit)) return false;
    }
    return applyObjectStyleToSelection(libraries_.sceneManager(), scene, record->member(), share);
}

void VellObjectStyleManager::applyToObjectAt(const ViewDisplayState& view, VellStyle* record, int width, int height,
                                             int x, int y, bool share, Camera* camera) {
    SceneX* scene = libraries_.currentScene();
    if (record == nullptr || scene == nullptr || record->member() == nullptr) return;
    camera = cameraOrDefault(camera, scene);
    if (camera == nullptr) return;
    Object* hit = pickObjectAt(view, camera, width, height, x, y, PickOptions{});
    // Asked before the silent exits below, so that the user is told why a lathe object does not
    // take the style.
    if (isLatheObject(hit)) {
        libraries_.tell(kLatheRefusal);
        return;
    }
    auto* object = dynamic_cast<ObjectX*>(hit);
    if (object == nullptr || !takesObjectStyles(object)) return;
    // The scene's own style of the record's name is preferred; the record's member is copied in
    // only when the scene has none.
    SceneMember* style = scene->findObjectStyle(record->name());
    if (style == nullptr) style = copyMemberByClass(scene, record->member(), record->name());
    if (style == nullptr) return;
    // Recorded before the style is set, so that the step holds the object's earlier state.
    recordMemberUndo(object, false);
    // With share the object uses the found style itself, in common with its other users; without
    // it the object gets a linked copy. The copy's own name is then set, as it need not equal the
    // record's.
    if (!share) style = copyMemberIntoScene(scene, style, kCopyNewLinked, nullptr);
    if (style != nullptr) object->setStyleByName(style->name());
}
