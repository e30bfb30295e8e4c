// Selection operations of SceneX: an ordered list whose first entry is the primary selection, kept in expanded
// form (whole linked texts, whole nodes that link their children).
#include "scene/Object.h"
#include "scene/Root.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

namespace {

// Gives null both for a null member and for any kind other than an object, so callers can test the
// result alone. The cast rests on the kind code.
Object* asObject(SceneMember* member) {
    return member && member->kindCode() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// Finds the first entry only. It compares pointers and never follows them, so the member asked
// about may already be destroyed.
int indexIn(DynArray<SceneMember*>& list, SceneMember* member) {
    for (int i = 0; i < list.count(); ++i) {
        if (list[i] == member) return i;
    }
    return -1;
}

// A walk up the parents is bounded so that a corrupted chain cannot loop.
constexpr int kMaxWalk = 1 << 24;

} // namespace

bool SceneX::isSelected(SceneMember* member) {
    return indexIn(selection_, member) >= 0;
}

// Looks through each list that allLists hands out. Since only pointers are compared,
// deleteSelection can ask about a member that may already be gone.
bool SceneX::holdsMember(SceneMember* member) {
    DynArray<SceneMember*>* lists[kListCount];
    allLists(lists);
    for (DynArray<SceneMember*>* list : lists) {
        if (indexIn(*list, member) >= 0) return true;
    }
    return false;
}

// Climbs from the object towards the root and returns the nearest node, itself included, that
// selects as a unit. Without one the object stands for itself. The climb ends at a parent that is
// not an object, and members of other kinds, null included, come back unchanged.
SceneMember* SceneX::selectionTargetOf(SceneMember* member) {
    Object* object = asObject(member);
    if (object == nullptr) return member;
    DAGNode* node = object;
    for (int steps = 0; steps < kMaxWalk; ++steps) {
        Object* current = asObject(node);
        if (current == nullptr) break;
        if (current->hasObjectFlag(kObjectSelectsAsUnit)) return current;
        node = current->parent();
        if (node == nullptr) break;
    }
    return object;
}

// A null member leaves the selection empty. The notify argument reaches only onSelected; the
// entries being dropped are always told with true. A member that was already selected therefore
// hears a deselection followed by a new selection.
void SceneX::selectOnly(SceneMember* member, bool notify) {
    SceneMember* target = selectionTargetOf(member);
    for (int i = 0; i < selection_.count(); ++i) {
        if (Object* object = asObject(selection_[i])) object->onDeselected(true);
    }
    selection_.setCount(0);
    if (target != nullptr) {
        selection_.append(target);
        if (Object* object = asObject(target)) object->onSelected(notify);
    }
    expandSelection();
}

// The lookup uses the selection target, so toggling a part of a unit switches the whole unit. Only
// the branch that adds an entry expands the list afterwards.
void SceneX::toggleSelected(SceneMember* member, bool notify) {
    SceneMember* target = selectionTargetOf(member);
    int index = indexIn(selection_, target);
    if (index >= 0) {
        if (Object* object = asObject(target)) object->onDeselected(true);
        selection_.removeAt(index, 1, false);
        return;
    }
    if (target != nullptr) {
        selection_.append(target);
        if (Object* object = asObject(target)) object->onSelected(notify);
    }
    expandSelection();
}

// Works on the member exactly as given, without going to its selection target, and does nothing if
// it is not listed.
void SceneX::deselectMember(SceneMember* member, bool notify) {
    int index = indexIn(selection_, member);
    if (index < 0) return;
    if (Object* object = asObject(member)) object->onDeselected(notify);
    // moveToFront may have listed the member twice; a destroyed member must leave no entry behind.
    int kept = index;
    // Closes the gaps in place and keeps the order of the rest. With [A, M, B, M] and M leaving,
    // kept starts at 1, B moves to slot 1, the second M is passed over and the count becomes 2:
    // [A, B].
    for (int i = index + 1; i < selection_.count(); ++i) {
        if (selection_[i] != member) selection_[kept++] = selection_[i];
    }
    selection_.setCount(kept);
}

void SceneX::addToSelection(SceneMember* member, const SelectionOptions& options) {
    if (options.useTarget) member = selectionTargetOf(member);
    // A member already listed is not told again that it is selected, but the caller's wish to
    // expand still holds.
    if (indexIn(selection_, member) >= 0) {
        if (options.expand) expandSelection();
        return;
    }
    if (member != nullptr) {
        selection_.append(member);
        if (Object* object = asObject(member)) object->onSelected(options.notify);
    }
    if (options.expand) expandSelection();
}

void SceneX::makePrimarySelected(SceneMember* member) {
    SceneMember* target = selectionTargetOf(member);
    int index = indexIn(selection_, target);
    // A target outside the list replaces the whole selection; one inside it only changes place,
    // and the other entries stay selected without any notification.
    if (index < 0) {
        selectOnly(target, true);
    } else {
        // Shifts the entries ahead of the target one place back, from the rear so that none is
        // overwritten: [A, B, C] with C at index 2 becomes [C, A, B].
        for (int i = index; i > 0; --i) selection_[i] = selection_[i - 1];
        selection_[0] = target;
    }
    expandSelection();
}

// Without notify the entries are dropped silently: no object hears that it was deselected.
void SceneX::clearSelection(bool notify) {
    if (notify) {
        for (int i = 0; i < selection_.count(); ++i) {
            if (Object* object = asObject(selection_[i])) object->onDeselected(true);
        }
    }
    selection_.setCount(0);
}

void SceneX::moveToFront(SceneMember* member) {
    int index = indexIn(selection_, member);
    if (index >= 0) {
        for (int i = index; i > 0; --i) selection_[i] = selection_[i - 1];
        selection_[0] = member;
        return;
    }
    // The search above was for the member itself, while its selection target goes in here. A
    // target already listed further back then has two entries, which deselectMember and
    // deleteSelection both allow for. The new entry gets no onSelected call.
    selection_.insertAfter(selectionTargetOf(member), -1);
}

void SceneX::expandSelection() {
    SceneMember* first = selection_.count() > 0 ? selection_[0] : nullptr;
    SceneMember* primary = first;
    // Remembered before the loop, because the loop may take the first entry out of the list.
    bool firstIsLinkedGlyph = false;
    if (Object* object = asObject(first)) {
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block)) {
            primary = block ? findObject(block->officialName()) : nullptr;
            firstIsLinkedGlyph = block && block->isLinked();
        } else if (object->hasObjectFlag(kObjectIsFragment)) {
            primary = object->parent();
        }
    }

    // The count is read anew on each pass, so members appended during the expansion are visited by
    // the same loop.
    for (int i = 0; i < selection_.count(); ++i) {
        Object* object = asObject(selection_[i]);
        if (object == nullptr) continue;
        DAGNode* replacement = nullptr;
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block)) {
            if (block && block->isLinked()) replacement = findObject(block->officialName());
        } else if (object->hasObjectFlag(kObjectIsFragment)) {
            DAGNode* parent = object->parent();
            if (parent && parent->hasNodeFlag(kNodeLinkChildren)) replacement = parent;
        }
        // This test also ends the expansion: once a text or parent is listed, its own glyphs or
        // fragments met later find it there and stay as they are.
        if (replacement == nullptr || indexIn(selection_, replacement) >= 0) continue;

        selection_.removeAt(i, 1, false);
        DynArray<DAGNode*> members;
        members.append(replacement);
        replacement->collectDescendants(members, true);
        for (int k = 0; k < members.count(); ++k) {
            if (indexIn(selection_, members[k]) < 0) selection_.append(members[k]);
        }
    }

    // Replacements are appended at the end, so a glyph that was primary would lose that rank to
    // another entry. Its text object is brought to the front instead: [glyph, A] ends with the
    // text first.
    if (firstIsLinkedGlyph && primary != nullptr) moveToFront(primary);
}

// Gathers everything to destroy in a list of its own before the first member goes, so the loop
// does not depend on what destruction does to the selection.
void SceneX::deleteSelection(bool all) {
    DynArray<SceneMember*> doomed;
    for (int i = 0; i < selection_.count(); ++i) {
        SceneMember* member = selection_[i];
        Object* object = asObject(member);
        DAGNode* parent = object ? object->parent() : nullptr;
        // Descendants go along when all is set or when the object hangs directly under the root;
        // otherwise only the selected member itself is listed.
        if (object && (all || parent == static_cast<DAGNode*>(root_))) {
            DynArray<DAGNode*> descendants;
            object->DAGNode::collectDescendants(descendants, false);
            for (int k = 0; k < descendants.count(); ++k) {
                // A selected descendant is left out here because its own selection entry adds it.
                if (!isSelected(descendants[k])) doomed.append(descendants[k]);
            }
        }
        doomed.append(member);
    }

    // A member can stand in the list twice, or be destroyed as a group's child before its own entry comes up;
    // every destroyed member is struck from the rest of the list so that no entry is used after it is gone.
    auto destroyAndStrike = [&](SceneMember* member) {
        for (int k = 0; k < doomed.count(); ++k) {
            if (doomed[k] == member) doomed[k] = nullptr;
        }
        destroyMember(member);
    };
    // Descendants were listed ahead of their ancestor, so walking backwards reaches the ancestor
    // first. Descendants that went with it then fail the holdsMember test, which must come before
    // kindCode reads the member.
    for (int i = doomed.count() - 1; i >= 0; --i) {
        SceneMember* member = doomed[i];
        // A cluster destroys its members with itself: an entry that no list holds any more is gone.
        if (member == nullptr || !holdsMember(member)) continue;
        // For a group it is the children that are destroyed here, not the group entry. Members
        // that are neither group nor object pass through untouched.
        if (member->kindCode() == kMemberGroup) {
            auto* group = static_cast<DAGNode*>(member);
            for (int c = group->childCount(false) - 1; c >= 0; --c) {
                // Destroying one child can shorten the list by more than one. If three children
                // drop to one after c = 2, index 1 no longer exists and is skipped before index 0
                // is taken.
                if (c >= group->childCount(false)) continue;
                if (DAGNode* child = group->childAt(c)) destroyAndStrike(child);
            }
        } else if (member->kindCode() == kMemberObject) {
            destroyAndStrike(member);
        }
    }
    selection_.clear();
}
