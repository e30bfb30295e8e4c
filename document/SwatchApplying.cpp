// Applying material and object-style swatches to objects.
#include "document/SwatchApplying.h"

#include "document/MemberCopying.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <cstring>

namespace {

// Puts a material or an object style on one object or on the selected objects of a scene. A hook
// installed in the object manager takes the whole request; otherwise the arguments are checked,
// the affected objects collected, an undo step recorded and the change made, in that order.
// extrusionKind reads the kind of an extrusion's style, or -1 when there is no extrusion or no
// style, and the two predicates decide from it.
int extrusionKind(Object* object) {
    auto* extruded = dynamic_cast<ObjectX*>(object);
    ObjectXStyle* style = extruded != nullptr ? extruded->style() : nullptr;
    return style != nullptr ? style->kind() : -1;
}

} // namespace

// A text object is recognised by its class name alone; an ObjectX must also have a bevelled style,
// so one without a style is refused.
bool takesObjectStyles(Object* object) {
    if (object == nullptr) return false;
    if (std::strcmp(object->className(), "ObjectT") == 0) return true;
    return dynamic_cast<ObjectX*>(object) != nullptr && extrusionKind(object) == ObjectXStyle::kBevelled;
}

bool isLatheObject(Object* object) {
    return dynamic_cast<ObjectX*>(object) != nullptr && extrusionKind(object) == ObjectXStyle::kLong;
}

bool applyMaterialToObject(VellSceneManager& manager, Object* object, int part, const char* material) {
    ObjectManagerHooks& hooks = manager.panelHooks().objects;
    // The hook gets the arguments unchecked and its answer is final; no undo step is recorded here
    // for it.
    if (hooks.applyMaterialToObject) return hooks.applyMaterialToObject(object, part, material);
    if (object == nullptr || part < 0 || material == nullptr) return false;
    // Recorded before the assignment, while the object still has its old material.
    recordMemberUndo(object, false);
    object->assignMaterial(part, material, true);
    object->markChanged(kObjectChangedMaterials);
    return true;
}

bool applyMaterialToSelection(VellSceneManager& manager, Object* hit, int part, const char* material) {
    ObjectManagerHooks& hooks = manager.panelHooks().objects;
    if (hooks.applyMaterialToSelection) return hooks.applyMaterialToSelection(hit, part, material);
    // The hit object only supplies the scene. It gets the material itself only if it is among the
    // selected objects.
    SceneX* scene = hit != nullptr ? hit->scene() : nullptr;
    if (scene == nullptr || part < 0 || material == nullptr) return false;
    DynArray<SceneMember*> objects;
    for (int i = 0; i < scene->selectionCount(); ++i)
        if (scene->selectionAt(i)->kindCode() == kMemberObject) objects.append(scene->selectionAt(i));
    // Leaving here keeps a selection without objects from recording an undo step that changes
    // nothing.
    if (objects.count() == 0) return false;
    recordMembersUndo(objects, false);
    for (SceneMember* member : objects) {
        // The cast needs no check because only members of kind kMemberObject were collected.
        auto* object = static_cast<Object*>(member);
        object->assignMaterial(part, material, true);
        object->markChanged(kObjectChangedMaterials);
    }
    return true;
}

bool applyObjectStyleToSelection(VellSceneManager& manager, SceneX* scene, SceneMember* style, bool share) {
    ObjectManagerHooks& hooks = manager.panelHooks().objects;
    if (hooks.applyObjectStyleToSelection) return hooks.applyObjectStyleToSelection(scene, style, share);
    if (scene == nullptr || style == nullptr) return false;
    DynArray<SceneMember*> objects;
    for (int i = 0; i < scene->selectionCount(); ++i) {
        SceneMember* member = scene->selectionAt(i);
        if (member->kindCode() == kMemberObject && takesObjectStyles(static_cast<Object*>(member)))
            objects.append(member);
    }
    // Tested before the copy is made, so a selection that takes no styles does not leave an unused
    // copy in the scene.
    if (objects.count() == 0) return false;
    SceneMember* used = share ? style : copyMemberIntoScene(scene, style, kCopyNewLinked, nullptr);
    if (used == nullptr) return false;
    recordMembersUndo(objects, false);
    // The objects share one style, given by name: the original with share, else the single copy.
    // The cast is still needed because takesObjectStyles also accepts objects by class name.
    for (SceneMember* member : objects)
        if (auto* extruded = dynamic_cast<ObjectX*>(member)) extruded->setStyleByName(used->name());
    return true;
}
