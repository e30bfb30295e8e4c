// VellObjectManager: whole styles for the selected extruded objects, and the conversion between vector and
// lathe objects.
#include "animation/VellTrackManager.h"
#include "app/ObjectPanels.h"
#include "app/ObjectSceneEdits.h"
#include "app/VellObjectManager.h"
#include "document/DefaultScene.h"
#include "document/MemberCopying.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/VellObjectPanels.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cstdio>
#include <unordered_set>

namespace kinds = setup_panels;

namespace {

// Gives whole styles to the selected extruded objects and converts such objects between the vector
// and lathe kinds. Each operation gathers its targets in one walk, records undo before touching
// them, changes them and then synchronises the selection. Objects take a style by name, so a new
// style is first made in the scene under a free name and only then assigned. Long extrusions are
// treated as lathe objects, which accept no whole style.
constexpr int kYes = 1;
constexpr const char* kLatheStyleMessage =
    "\rObject Styles cannot be applied to Lathe Objects. Only materials can be applied to Lathe Objects.";
constexpr const char* kNothingToConvert = "\rNothing to convert.\r\rSelect a Vector or Lathe object and try again.";
constexpr const char* kOnlyVectorAndLathe =
    "\rOnly Vector and Lathe objects can be converted.\r\rSelect a Vector or Lathe object and try again.";
constexpr const char* kTextNotConverted =
    "\rText objects cannot be converted.\r\rSelect a Vector or Lathe object and try again.";
constexpr const char* kConvertQuestion = "\rConverting to a different object type may cause the loss of some of your "
                                         "settings for the selected objects.\r\rContinue?";
constexpr const char* kOthersConverted =
    "\rText objects cannot be converted. The other non-text selected objects were converted.";

ObjectX* asExtruded(Object* object) {
    return object != nullptr && object->classCode() == 2 ? static_cast<ObjectX*>(object) : nullptr;
}

bool isGlyph(Object* object) {
    SceneTextBlock* block = nullptr;
    return object->getGlyphTextBlock(&block);
}

// A new style "<object>-style.1" (the number counting up while taken) copying the source, or the constructor's
// defaults without one; the object takes it.
ObjectXStyle* giveOwnStyle(ObjectX* object, ObjectXStyle* source) {
    SceneX* scene = object->scene();
    char base[256], name[256];
    // Cutting the object name at 240 characters leaves room for the suffix: 240 plus 8 plus the
    // terminator is 249 of the 256 bytes. An object named Star asks for Star-style.1.
    std::snprintf(base, sizeof base, "%.240s-style.1", object->name());
    freeMemberName(scene, base, name);
    // The style has to exist before the next line, because the object finds it by its name.
    auto* made = new ObjectXStyle(scene, name, source);
    object->setStyleByName(made->name());
    return made;
}

} // namespace

// True also covers a selection without vector objects, where there is nothing to style. False
// means no current object or scene, no style, a failed copy, or that all the vector objects
// already carry the style.
bool VellObjectManager::applyObjectStyleToSelection(ObjectXStyle* style, bool shared) {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) return false;
    DynArray<ObjectX*> vectorObjects;
    bool latheSeen = false;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        ObjectX* extruded = asExtruded(object);
        if (extruded == nullptr) continue;
        // Lathe objects are left out, but the vector objects beside them still get the style. The
        // message appears once, however many lathe objects there are.
        if (extruded->isLongExtrusion())
            latheSeen = true;
        else
            vectorObjects.append(extruded);
    }
    if (latheSeen) ovMessageBox(kLatheStyleMessage, nullptr);
    if (vectorObjects.isEmpty()) return true;
    if (style == nullptr) return false;
    // The style may come from another scene, so the objects are given this scene's copy of it.
    auto* copy = dynamic_cast<ObjectXStyle*>(copyMemberByOwnName(current, style));
    if (copy == nullptr) return false;
    // Not shared means independent of the source style, not one style per object: three selected
    // vector objects all take the same new style.
    ObjectXStyle* given = shared ? copy : new ObjectXStyle(current, copy, kCopyNew);
    DynArray<ObjectX*> changing;
    // Objects that already have the shared style drop out, so applying it twice makes no second
    // undo step. A newly made style is on no object yet, so then all of them change.
    for (ObjectX* object : vectorObjects)
        if (object->style() != given) changing.append(object);
    if (changing.isEmpty()) return false;
    DynArray<SceneMember*> recorded;
    collectSelectionWithStyles(current, recorded);
    recordMembersUndo(recorded, false);
    for (ObjectX* object : changing) object->setStyleByName(given->name());
    syncSelection(false);
    return true;
}

// Unlike applyObjectStyleToSelection, this makes a separate style for each object, lathe objects
// included. The source is either the object's own style or the scene's default style.
void VellObjectManager::applyStyleCopyToSelection(bool fromOwnStyle) {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) return;
    DynArray<ObjectX*> extruded;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        ObjectX* candidate = asExtruded(object);
        // Copying an object's own style requires it to have one; a reset to the default also takes
        // objects without a style.
        if (candidate != nullptr && (!fromOwnStyle || candidate->style() != nullptr)) extruded.append(candidate);
    }
    if (extruded.isEmpty()) return;
    DynArray<SceneMember*> recorded;
    collectSelectionWithStyles(current, recorded);
    recordMembersUndo(recorded, false);
    // May be null when the scene has no such style; giveOwnStyle then falls back on the
    // constructor's defaults.
    auto* defaults = dynamic_cast<ObjectXStyle*>(current->findObjectStyle(kDefaultStyleName));
    for (ObjectX* object : extruded) {
        giveOwnStyle(object, fromOwnStyle ? object->style() : defaults);
        if (fromOwnStyle) syncSelection(false);
    }
    if (!fromOwnStyle) syncSelection(false);
}

// Afterwards no two of the treated objects share a style, even if they did before.
void VellObjectManager::makeSelectedStylesUnique() {
    applyStyleCopyToSelection(true);
}

// Each object gets its own copy of the default, so editing one later leaves the others alone.
void VellObjectManager::resetSelectedStylesToDefault() {
    applyStyleCopyToSelection(false);
}

// Returns kDone only after converting at least one object. Text is left out, and an empty or
// unsuitable selection or a refused question gives kFailed with nothing changed.
int VellObjectManager::convertSelectedObjects() {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) {
        ovMessageBox(kNothingToConvert, nullptr);
        return kFailed;
    }
    DynArray<ObjectX*> collected;
    bool textSeen = false, anySelected = false;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        anySelected = true;
        // The glyph test comes first, so that a character which is also an extruded object counts
        // as text and is not converted.
        if (isGlyph(object))
            textSeen = true;
        else if (ObjectX* extruded = asExtruded(object))
            collected.append(extruded);
    }
    // Text alone passes this check and gets its own message below. Text together with a vector
    // object passes both checks, and the user hears about the text after the conversion.
    if (!anySelected || (collected.isEmpty() && !textSeen)) {
        ovMessageBox(kOnlyVectorAndLathe, nullptr);
        return kFailed;
    }
    if (collected.isEmpty()) {
        ovMessageBox(kTextNotConverted, nullptr);
        return kFailed;
    }
    if (ovAlert(nullptr, kConvertQuestion, "Yes", "No", nullptr, 4, nullptr) != kYes) return kFailed;
    // Tracks, objects and styles are recorded before any style is split off or any object turned,
    // so that undo covers both steps.
    DynArray<SceneMember*> recorded, members;
    if (VellTrackManager* tracks = trackManager()) tracks->collectTracks(recorded, false);
    for (ObjectX* object : collected) members.append(object);
    collectExtrudedObjectsWithStyles(members, recorded);
    recordMembersUndo(recorded, false);
    Profile* bevel = ensureLibraryProfile(current, builtInProfileIndex(kDefaultBevelName));
    // Each object turns by the kind it had: one that shares its style with another converted object gets a copy of
    // its own before anything turns, or the shared style, turned once, would be turned back.
    std::unordered_set<ObjectXStyle*> styles;
    for (ObjectX* object : collected) {
        ObjectXStyle* style = object->style();
        // With three objects on one style, the first keeps it and the other two get copies. This
        // loop must finish before the conversion loop starts.
        if (style != nullptr && !styles.insert(style).second) giveOwnStyle(object, style);
    }
    for (ObjectX* object : collected) object->convertExtrusionKind(bevel);
    syncSelection(false);
    // The edge style menu is refreshed only if its panel is open, and only after the
    // synchronisation.
    if (auto* panel = findOpenPanel<VellObjectPanel>(kinds::kObjectControls)) panel->refreshEdgeStyleMenu(false, false);
    if (textSeen) ovMessageBox(kOthersConverted, nullptr);
    return kDone;
}
