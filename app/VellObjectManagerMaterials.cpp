// VellObjectManager: materials dropped on the docks and material splits applied to the whole selection.
#include "app/ObjectPanels.h"
#include "app/ObjectSceneEdits.h"
#include "app/StyleSettingEdit.h"
#include "app/UiStrings.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/VellObjectPanels.h"
#include "scene/MaterialStack.h"
#include "scene/ObjectP.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cstdio>

namespace kinds = setup_panels;

namespace {

// Puts a material on one part of the selected objects, reads a part's material back, and spreads a
// single style setting over the selected styles. Extruded objects, those with class code 2, carry
// their materials in a style, while the others take them directly, so the code branches on that
// class code. Parts are indexes from 0 to 5 throughout. Undo recording, where asked for, comes
// before the first change, and each style handled is then passed to markStyleForUpdate.
constexpr int kHighestPart = 5;
constexpr int kReplaceMaterialQuestion = 250;
// The ovAlert result that lets the change go ahead; any other result counts as a refusal.
constexpr int kYes = 1;

// The cast is valid only for class code 2, so that test has to come first. Null means a null
// object, one that is not extruded, or an extruded one without a style.
ObjectXStyle* styleOf(Object* object) {
    return object != nullptr && object->classCode() == 2 ? static_cast<ObjectX*>(object)->style() : nullptr;
}

// Whether the two objects carry the same materials: the same or an equal style for extruded objects, equal
// material stacks for the others.
bool haveSameMaterials(Object* a, Object* b) {
    // One extruded object is enough to compare styles: a styled extruded object beside a plain one
    // compares a style with null, and the two differ.
    if (a->classCode() == 2 || b->classCode() == 2) {
        ObjectXStyle *sa = styleOf(a), *sb = styleOf(b);
        return sa == sb || (sa != nullptr && sb != nullptr && sa->isEquivalentTo(sb));
    }
    return Object::sameMaterialStacks(a, b);
}

// The nearest ancestor-or-self object that selects as a unit, walking up through objects only; the object itself
// when the walk meets something else.
Object* unitOwner(Object* object) {
    // The walk starts at the object itself, so an object that already selects as a unit is its own
    // owner. A group or any other non-object parent ends it.
    for (Object* owner = object; owner != nullptr;) {
        if (owner->hasObjectFlag(kObjectSelectsAsUnit)) return owner;
        DAGNode* parent = owner->parent();
        owner = parent != nullptr && parent->memberKind() == kMemberObject ? static_cast<Object*>(parent) : nullptr;
    }
    return object;
}

} // namespace

// Returns true once the walk has met an object, and false for a part outside 0 to 5, a missing
// scene, a refused question or a selection without objects.
bool VellObjectManager::applyMaterialToSelection(int part, const NameRef& material, bool recordUndo, bool confirm) {
    if (part > kHighestPart || part < 0) return false;
    SceneX* current = scene();
    if (current == nullptr) return false;
    // The first object that is not a null object becomes the reference for the others. The
    // question comes up at the first difference and at most once, since Yes leaves the loop and
    // anything else leaves the method.
    if (confirm) {
        Object* reference = nullptr;
        SelectionCursor walk;
        while (Object* object = nextSelectedObject(walk)) {
            if (isNullObject(object)) continue;
            if (reference == nullptr) {
                reference = object;
                continue;
            }
            if (haveSameMaterials(reference, object)) continue;
            char question[256];
            const char* format = applicationUiString(kReplaceMaterialQuestion);
            // Users count parts from 1, so part 0 is shown as 1 and part 5 as 6. Without a string
            // to format, the question is just that number.
            std::snprintf(question, sizeof question, format != nullptr ? format : "%d", part + 1);
            if (ovAlert(nullptr, question, "Yes", "No", nullptr, 0, nullptr) == kYes) break;
            // Nothing has been recorded or assigned yet, so a refusal only needs to notify the
            // material docks.
            tellSelectionChanged(kinds::kMaterialDocks, 0);
            return false;
        }
    }
    DynArray<SceneMember*> recorded;
    collectSelectionWithStyles(current, recorded);
    if (recordUndo) recordMembersUndo(recorded, false);
    auto* splits = findOpenPanel<VellProfilePanel>(kinds::kMaterialSplits);
    auto* drawing = findOpenPanel<VellObjectEditorPanel>(kinds::kObjectDrawing);
    // Kept because the loop below switches the drawing panel to the current style; the panel gets
    // this one back when the walk is done.
    ObjectXStyle* remembered = splits != nullptr ? splits->shownStyle() : nullptr;
    bool any = false;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        any = true;
        Object* owner = unitOwner(object);
        if (object->classCode() == 2) {
            ObjectXStyle* style = styleOf(object);
            if (style == nullptr) continue;
            if (splits != nullptr) {
                splits->assignPartMaterial(style, part, material);
                object->markAllChanged();
            }
            if (drawing != nullptr) drawing->setStyle(currentStyle_);
            markStyleForUpdate(style);
        } else {
            owner->assignMaterial(part, material.name(), true);
        }
        owner->markChanged(1);
    }
    if (drawing != nullptr) drawing->setStyle(remembered);
    return any;
}

// Gives the first material in the part's stack on the representative object, or an empty NameRef
// when there is no object, stack or material, or the part is out of range.
NameRef VellObjectManager::currentPartMaterial(int part) {
    Object* object = currentRepresentativeObject();
    if (object == nullptr || part < 0 || part > kHighestPart) return NameRef();
    MaterialStack* stack = object->ensureMaterialStack(part, true);
    SceneMaterial* first = stack != nullptr ? stack->firstMaterial() : nullptr;
    return first != nullptr ? first->nameRef() : NameRef();
}

// Material indexes are taken from the current style, intervals from the open splits panel's view,
// so without that panel or a current object and style nothing happens.
void VellObjectManager::applyStyleSettingToSelection(const StyleSettingEdit& edit) {
    auto* splits = findOpenPanel<VellProfilePanel>(kinds::kMaterialSplits);
    ProfileViewState* view = splits != nullptr ? splits->profileViewState() : nullptr;
    if (view == nullptr || currentObject_ == nullptr || currentStyle_ == nullptr) return;
    const bool interval =
        edit.kind == StyleSettingEdit::kPerimeterInterval || edit.kind == StyleSettingEdit::kHoleInterval;
    const bool perimeter = edit.kind == StyleSettingEdit::kPerimeterInterval;
    ProfileProperty::ShapeIntervals* element = nullptr;
    if (interval) {
        element = view->findElement(perimeter, edit.index);
        // An element the view does not have, or an interval it does not hold, changes nothing.
        if (element == nullptr || edit.interval < 0 || edit.interval >= element->intervals.count()) return;
    } else if (edit.kind != StyleSettingEdit::kFrontMaterialIndex &&
               edit.kind != StyleSettingEdit::kBackMaterialIndex) {
        return;
    }
    // Recorded only after the edit has passed its checks, so a rejected edit leaves no undo step.
    if (edit.recordUndo) recordExtrudedObjectsUndo();
    DynArray<MtlInterval> intervals;
    if (element != nullptr) {
        // The whole list goes to each style with one entry replaced. With three intervals and
        // edit.interval 1, entry 1 takes the new material and entries 0 and 2 stay as the view has
        // them.
        intervals = element->intervals;
        intervals[edit.interval].material = edit.material;
    }
    SelectionCursor walk;
    while (ObjectXStyle* style = nextSelectedStyle(walk)) {
        if (edit.kind == StyleSettingEdit::kFrontMaterialIndex)
            style->setFrontMtlidx(currentStyle_->frontMtlidx());
        else if (edit.kind == StyleSettingEdit::kBackMaterialIndex)
            style->setBackMtlidx(currentStyle_->backMtlidx());
        else if (perimeter)
            style->setPerimIntervals(edit.index, intervals);
        else
            style->setHoleIntervals(edit.index, intervals);
        markStyleForUpdate(style);
    }
}
