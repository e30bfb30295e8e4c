// VellObjectManager: changing the selection and walking it.
#include "animation/VellTrackManager.h"
#include "app/ObjectSceneEdits.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

#include <unordered_set>

namespace {

// Changes the selection and provides the walks by which other operations visit it. A walk expands
// the raw selection once into a snapshot of name references kept in its cursor, then steps through
// that, so changes to the selection during the loop do not alter what is visited. An object is
// listed only if it selects as a unit, whereas a selected group brings in its direct children as
// they are. The quick lookup of the first object and the counting follow the same rules as the
// walk and have to be kept in step with it.
constexpr SelectionOptions kNotifyAndResolve{.notify = true, .useTarget = true, .expand = true};

Object* asObject(SceneMember* member) {
    return member != nullptr && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// The cast is unchecked, so the lists handled here may hold only references to scene members. An
// unresolved reference gives null.
SceneMember* memberOf(const NameRef& entry) {
    return static_cast<SceneMember*>(entry.target());
}

// The next entry of the walk that is a member; null (the cursor left in place) for an unresolved entry or at
// the end.
SceneMember* nextEntry(DynArray<NameRef>& snapshot, int& position) {
    // Because the position stays put, an unresolved entry ends the walk. With five entries and the
    // third unresolved, two are returned and each further call gives null for as long as it stays
    // unresolved.
    if (position >= snapshot.count()) return nullptr;
    SceneMember* member = memberOf(snapshot[position]);
    if (member != nullptr) ++position;
    return member;
}

} // namespace

void expandSelection(DynArray<NameRef>& out, Scene* scene, bool withDescendants) {
    // Cleared before the scene is checked, so a null scene leaves an empty list rather than old
    // entries.
    out.setCount(0);
    if (scene == nullptr) return;
    // Objects already listed, so that a descendant selected beside its ancestor still comes once.
    std::unordered_set<SceneMember*> listed;
    DynArray<DAGNode*> descendants;
    for (int i = 0; i < scene->selectionCount(); ++i) {
        SceneMember* member = scene->selectionAt(i);
        if (member == nullptr) continue;
        if (Object* object = asObject(member)) {
            descendants.setCount(0);
            descendants.append(object);
            if (withDescendants) object->collectDescendants(descendants, true);
            for (DAGNode* node : descendants) {
                Object* candidate = asObject(node);
                // An object that does not select as a unit is left out itself, but its descendants
                // are still examined when they were asked for.
                if (candidate == nullptr || !candidate->hasObjectFlag(kObjectSelectsAsUnit)) continue;
                // With a parent and its child both selected, the parent's turn lists both when
                // descendants are included; on the child's own turn the insert fails and nothing
                // is added again.
                if (listed.insert(candidate).second) out.append(candidate->nameRef());
            }
        } else if (member->memberKind() == kMemberGroup) {
            auto* group = static_cast<Group*>(member);
            // The group itself is listed ahead of its direct children. These are not tested for
            // the unit flag, and nothing deeper is added.
            out.append(group->nameRef());
            for (int c = 0; c < group->childCount(false); ++c)
                if (DAGNode* child = group->childAt(c)) out.append(child->nameRef());
        }
    }
}

// Unlike a walk, which stops at an unresolved entry, this skips it and carries on with the rest.
void expandSelectionToObjects(DynArray<SceneMember*>& out, Scene* scene, bool withDescendants) {
    DynArray<NameRef> names;
    expandSelection(names, scene, withDescendants);
    out.setCount(0);
    for (const NameRef& entry : names)
        if (SceneMember* member = memberOf(entry)) out.append(member);
}

// The manager's current object and style are cleared even when there is no scene.
void VellObjectManager::deselectAll() {
    if (SceneX* current = scene()) current->clearSelection(true);
    clearCurrent();
}

// Replaces the selection with the objects whose inherited visibility equals the argument, so false
// picks the hidden ones. The result is the scene's object count, not the number selected.
int VellObjectManager::selectAllObjects(bool visible, bool includeTopLevel) {
    SceneX* current = scene();
    deselectAll();
    if (current == nullptr) return 0;
    VellTrackManager* tracks = trackManager();
    for (int i = 0; i < current->objectCount(); ++i) {
        Object* object = current->objectAt(i);
        if (object == nullptr) return 0;
        if (!includeTopLevel && (object->isTopLevel() || isTextBlockNullObject(object))) continue;
        if (tracks != nullptr) {
            // With tracks present, lock state 1 is the only one that lets an object be selected.
            // The drawn test applies only when visible objects are wanted, as hidden ones would
            // fail it.
            if (tracks->objectLockState(object) != 1) continue;
            if (visible && !tracks->isObjectDrawn(object)) continue;
        }
        if (object->isVisibleInherited() != visible) continue;
        if (object->isLocked(true)) continue;
        current->addToSelection(object, kNotifyAndResolve);
    }
    return current->objectCount();
}

// Returns false for an unknown name or an object whose track lock state is not 1, in both cases
// before the selection is touched.
bool VellObjectManager::selectObjectByName(const char* name, bool additive) {
    SceneX* current = scene();
    Object* object = current != nullptr ? current->findObject(name) : nullptr;
    if (object == nullptr) return false;
    if (VellTrackManager* tracks = trackManager(); tracks != nullptr && tracks->objectLockState(object) != 1)
        return false;
    // Additive use toggles the object. Otherwise an object already in the selection becomes the
    // primary one without dropping the rest, and any other replaces the selection.
    if (additive)
        current->toggleSelected(object, true);
    else if (object->isSelected())
        current->makePrimarySelected(object);
    else
        current->selectOnly(object, true);
    return true;
}

void VellObjectManager::selectWithDescendants(Object* object, bool clearFirst) {
    if (object == nullptr) return;
    // The object's own scene is used here, not the manager's.
    SceneX* current = object->scene();
    if (clearFirst) {
        current->clearSelection(true);
        clearCurrent();
    }
    DynArray<DAGNode*> descendants;
    object->collectDescendants(descendants, true);
    for (DAGNode* node : descendants) current->addToSelection(node, kNotifyAndResolve);
}

// Adds the remaining characters of each text block that has one selected. With two of five
// characters selected, three are added and the result is true; a repeated call adds none and
// returns false.
bool VellObjectManager::extendSelectionToTextBlocks() {
    SceneX* current = scene();
    if (current == nullptr) return false;
    std::unordered_set<SceneTextBlock*> blocks;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block) && block != nullptr) blocks.insert(block);
    }
    if (blocks.empty()) return false;
    bool added = false;
    for (int i = 0; i < current->objectCount(); ++i) {
        Object* object = current->objectAt(i);
        SceneTextBlock* block = nullptr;
        // The block is filled in by the first test, so the lookup in the set has to come after it.
        if (!object->getGlyphTextBlock(&block) || blocks.count(block) == 0 || object->isSelected()) continue;
        current->addToSelection(object, kNotifyAndResolve);
        added = true;
    }
    return added;
}

void VellObjectManager::setSelectionVisible(bool visible) {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) return;
    // Only objects whose own visible flag differs are gathered, and an undo step is made only if
    // there are some. The inherited state plays no part.
    DynArray<Object*> changing;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk))
        if (object->hasNodeFlag(kNodeVisible) != visible) changing.append(object);
    if (changing.isEmpty()) return;
    DynArray<SceneMember*> recorded;
    collectSelectionWithStyles(current, recorded);
    recordMembersUndo(recorded, false);
    for (Object* object : changing) object->setVisible(visible);
}

// Each walk needs a fresh cursor, as the snapshot is taken on the first call only. A cursor must
// not be shared with nextSelectedStyle, which expands without descendants.
Object* VellObjectManager::nextSelectedObject(SelectionCursor& cursor) {
    if (!cursor.started_) {
        expandSelection(cursor.snapshot_, scene(), true);
        cursor.position_ = 0;
        cursor.started_ = true;
    }
    // Groups are in the snapshot too and are passed over here, since only objects are returned.
    while (SceneMember* member = nextEntry(cursor.snapshot_, cursor.position_))
        if (Object* object = asObject(member)) return object;
    return nullptr;
}

Object* VellObjectManager::firstSelectedObject() {
    // What a fresh walk yields first, found without expanding the whole selection: the synchronisation asks for
    // it after every edit.
    SceneX* current = scene();
    if (current == nullptr) return nullptr;
    DynArray<DAGNode*> descendants;
    for (int i = 0; i < current->selectionCount(); ++i) {
        SceneMember* member = current->selectionAt(i);
        if (Object* object = asObject(member)) {
            // Same order as expandSelection: the object itself, then its first descendant that
            // selects as a unit, and for a group the first child object without that test. A
            // change there has to be repeated here, or the two would disagree on the first object.
            if (object->hasObjectFlag(kObjectSelectsAsUnit)) return object;
            descendants.setCount(0);
            object->collectDescendants(descendants, true);
            for (DAGNode* node : descendants)
                if (Object* candidate = asObject(node);
                    candidate != nullptr && candidate->hasObjectFlag(kObjectSelectsAsUnit))
                    return candidate;
        } else if (member != nullptr && member->memberKind() == kMemberGroup) {
            auto* group = static_cast<Group*>(member);
            for (int c = 0; c < group->childCount(false); ++c)
                if (Object* child = asObject(group->childAt(c))) return child;
        }
    }
    return nullptr;
}

// Covers the selected objects and the children of selected groups, not other descendants. Two
// objects sharing a style yield it twice, so the work done in the loop must bear repeating.
ObjectXStyle* VellObjectManager::nextSelectedStyle(SelectionCursor& cursor) {
    if (!cursor.started_) {
        expandSelection(cursor.snapshot_, scene(), false);
        cursor.position_ = 0;
        cursor.started_ = true;
    }
    while (SceneMember* member = nextEntry(cursor.snapshot_, cursor.position_)) {
        Object* object = asObject(member);
        if (object != nullptr && object->classCode() == 2) return static_cast<ObjectX*>(object)->style();
    }
    return nullptr;
}

int VellObjectManager::countSelectedObjects() {
    SelectionCursor walk;
    expandSelection(walk.snapshot_, scene(), true);
    int count = 0;
    for (const NameRef& entry : walk.snapshot_) {
        SceneMember* member = memberOf(entry);
        // Stops where a walk would stop, so that the count matches what nextSelectedObject
        // returns.
        if (member == nullptr) break;
        if (asObject(member) != nullptr) ++count;
    }
    return count;
}

void VellObjectManager::expandToUnitsAndMembers(DynArray<NameRef>& out, const DynArray<SceneMember*>& objects) {
    std::unordered_set<SceneMember*> listed;
    // What the caller already put in the list is kept and not added again.
    for (const NameRef& entry : out) listed.insert(memberOf(entry));
    auto add = [&](SceneMember* member) {
        if (member != nullptr && listed.insert(member).second) out.append(member->nameRef());
    };
    DynArray<DAGNode*> descendants;
    for (SceneMember* member : objects) {
        if (Object* object = asObject(member)) {
            descendants.setCount(0);
            // Here descendants are added whether or not they select as units, and they come before
            // their object; a group comes before its children.
            object->collectDescendants(descendants, false);
            for (DAGNode* node : descendants) add(node);
            add(object);
        } else if (member != nullptr && member->memberKind() == kMemberGroup) {
            auto* group = static_cast<Group*>(member);
            add(group);
            for (int c = 0; c < group->childCount(false); ++c) add(group->childAt(c));
        }
    }
}
