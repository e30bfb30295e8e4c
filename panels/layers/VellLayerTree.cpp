// VellLayer: the row tree, walked depth first.
#include <cstdint>
#include <cstring>

#include "panels/layers/LayerRowModel.h"
#include "panels/layers/LayerRowText.h"
#include "panels/layers/VellLayer.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovMenu.h"

namespace {

constexpr int kSubmenuWidth = 143;
constexpr int kSubmenuHeight = 18;

// Gives the scene the same parent link as the rows. Rows without a node and two rows on one node
// are passed over. With reorder false a child already under the parent is left alone; with reorder
// true setParent is called on it again, which addChild relies on to carry the row order into the
// scene.
void reparentUnder(VellLayer* parentRow, VellLayer* child, bool reorder) {
    DAGNode* parentNode = parentRow->node();
    DAGNode* childNode = child->node();
    if (parentNode == nullptr || childNode == nullptr || childNode == parentNode) return;
    if (!reorder && childNode->parent() == parentNode) return;
    // A node never goes under its own descendant: the scene's tree stays a tree.
    if (parentNode->hasAncestorOrSelf(childNode)) return;
    childNode->setParent(parentNode->nameRef());
}

} // namespace

void VellLayer::addChild(VellLayer* row, int afterIndex) {
    if (row == nullptr) return;
    reparentUnder(this, row, false);
    if (afterIndex < 0) {
        children_.append(row);
    } else {
        // The index is clamped to the last row: with three children an afterIndex of 9 becomes 2.
        // With no children it becomes -1, the same value insertChildFirst passes to reach the
        // front.
        children_.insertAfter(row, afterIndex < children_.count() - 1 ? afterIndex : children_.count() - 1);
        // The object's children follow the rows' order.
        for (VellLayer* child : children_) reparentUnder(this, child, true);
    }
    placeExpandSwitch();
}

// Changes the rows only: unlike addChild, neither this nor insertChildFirst touches the scene's
// parent links.
void VellLayer::appendChildRow(VellLayer* row) {
    if (row == nullptr) return;
    children_.append(row);
    placeExpandSwitch();
}

void VellLayer::insertChildFirst(VellLayer* row) {
    if (row == nullptr) return;
    children_.insertAfter(row, -1);
    placeExpandSwitch();
}

// Deletes the row as well as unlisting it, so no pointer to it may be used afterwards. An index
// out of range is ignored.
void VellLayer::removeChildAt(int index) {
    if (index < 0 || index >= children_.count()) return;
    delete children_[index];
    children_.removeAt(index, 1);
}

// Detaches the row without deleting it; the caller still holds a live row and decides what becomes
// of it. This row itself is never matched, only those below it.
bool VellLayer::removeDescendant(VellLayer* row) {
    for (int i = 0; i < children_.count(); ++i) {
        if (children_[i] == row) {
            children_.removeAt(i, 1);
            return true;
        }
        if (children_[i]->removeDescendant(row)) return true;
    }
    return false;
}

// Returns the direct parent, with the row's place among that parent's children in index. On
// nullptr, which is also the answer for this row itself, index is left as it was.
VellLayer* VellLayer::parentRowOf(VellLayer* row, int* index) {
    for (int i = 0; i < children_.count(); ++i) {
        if (children_[i] == row) {
            if (index != nullptr) *index = i;
            return this;
        }
        if (VellLayer* found = children_[i]->parentRowOf(row, index)) return found;
    }
    return nullptr;
}

// The array handed out is the holder's own list, not a copy, so changes made through it change the
// tree.
bool VellLayer::findContainerOf(VellLayer* row, DynArray<VellLayer*>** array, int* index) {
    VellLayer* holder = parentRowOf(row, index);
    if (holder == nullptr) return false;
    if (array != nullptr) *array = &holder->children_;
    return true;
}

bool VellLayer::containsRow(const VellLayer* row) const {
    if (row == this) return true;
    for (const VellLayer* child : children_)
        if (child->containsRow(row)) return true;
    return false;
}

// The counter runs through the whole recursion, parent before children, and starts at 0 if this
// row is to be index 0. For A holding B and D, with C under B, the indexes are A 0, B 1, C 2, D 3.
VellLayer* VellLayer::rowAtIndex(int index, int& counter) {
    if (counter++ == index) return this;
    for (VellLayer* child : children_)
        if (VellLayer* found = child->rowAtIndex(index, counter)) return found;
    return nullptr;
}

// Numbers rows as rowAtIndex does but skips what lies under a closed row: if A holds B and D, and
// C is under a closed B, then D is 2 instead of 3.
VellLayer* VellLayer::rowAtVisibleIndex(int index, int& counter) {
    if (counter++ == index) return this;
    if (!isExpanded()) return nullptr;
    for (VellLayer* child : children_)
        if (VellLayer* found = child->rowAtVisibleIndex(index, counter)) return found;
    return nullptr;
}

// The inverse of rowAtVisibleIndex when both start from the same counter. A row under a closed
// ancestor gives -1, as does one not in this subtree.
int VellLayer::visibleIndexOf(const VellLayer* row, int& counter) const {
    if (row == this) return counter;
    ++counter;
    if (!isExpanded()) return -1;
    for (const VellLayer* child : children_) {
        const int found = child->visibleIndexOf(row, counter);
        if (found >= 0) return found;
    }
    return -1;
}

int VellLayer::countRows(bool onlyExpanded) const {
    int count = 1;
    // Whether a row is open matters only when it has rows below it; asking reads the model.
    if (children_.isEmpty() || (onlyExpanded && !isExpanded())) return count;
    for (const VellLayer* child : children_) count += child->countRows(onlyExpanded);
    return count;
}

void VellLayer::prefetchFields() const {
    constexpr uintptr_t kLine = 64;
    // The window's own first line (its class, handle and parent), then the row's fields, which lie together at
    // the end: the window's texts between are never read by those walks. Addresses as numbers, a line at a time:
    // a prefetch never reads what it asks for.
    __builtin_prefetch(this);
    // The range starts at member_, so a field declared before it is not covered by this loop.
    const auto first = reinterpret_cast<uintptr_t>(&member_);
    const auto end = reinterpret_cast<uintptr_t>(this) + sizeof(VellLayer);
    for (uintptr_t at = first; at < end; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(at));
}

void VellLayer::prefetchMemberName() const {
    member_.prefetchEntry();
}

void VellLayer::collectSubtree(DynArray<VellLayer*>& rows) {
    rows.append(this);
    collectDescendants(rows);
}

// Appends in display order, each parent ahead of its children, and does not clear the array first.
void VellLayer::collectDescendants(DynArray<VellLayer*>& rows) {
    for (VellLayer* child : children_) child->collectSubtree(rows);
}

// True means the row was found, even when it has no children and nothing was appended; that is
// what stops the search.
bool VellLayer::collectDescendantsOf(const VellLayer* row, DynArray<VellLayer*>& rows) {
    if (row == this) {
        collectDescendants(rows);
        return true;
    }
    for (VellLayer* child : children_)
        if (child->collectDescendantsOf(row, rows)) return true;
    return false;
}

void VellLayer::removeDescendantsFrom(DynArray<VellLayer*>& rows) const {
    // Goes backwards so that a removal shifts only entries already checked. containsRow also
    // accepts this row itself, hence the separate test that keeps it in the list.
    for (int i = rows.count() - 1; i >= 0; --i)
        if (rows[i] != this && containsRow(rows[i])) rows.removeAt(i, 1);
}

bool VellLayer::containsName(const char* text) const {
    const std::string own = member_.isEmpty() ? label() : std::string(name());
    if (text != nullptr && own == text) return true;
    for (const VellLayer* child : children_)
        if (child->containsName(text)) return true;
    return false;
}

void VellLayer::hideSubtree() {
    hide();
    for (VellLayer* child : children_) child->hideSubtree();
}

// The flag turns true only when the row's own object is a text null, not when an ancestor is. The
// result can be nullptr in either case.
TextBlock* VellLayer::textBlockOf(bool* isTextNull) const {
    if (isTextNull != nullptr) *isTextNull = false;
    Object* bound = object();
    if (bound == nullptr || bound->scene() == nullptr) return nullptr;
    SceneX* scene = bound->scene();
    const auto blockOfTextNull = [scene](Object* object) {
        // A text null stands for the block whose official name is its own.
        SceneTextBlock* block = scene->findTextBlockByOfficialName(object->name());
        return static_cast<TextBlock*>(block != nullptr ? block : scene->findTextBlock(object->name()));
    };
    if (layer_model::isTextNull(bound)) {
        if (isTextNull != nullptr) *isTextNull = true;
        return blockOfTextNull(bound);
    }
    // Up through the ancestors that are objects, to the first that stands for or lies in a text block.
    for (DAGNode* up = bound->parent(); up != nullptr && !up->isRoot(); up = up->parent()) {
        Object* ancestor = layer_model::objectOf(up);
        // The climb ends at the first ancestor that is not an object, even if a text block lies
        // further up.
        if (ancestor == nullptr) break;
        if (layer_model::isTextNull(ancestor)) return blockOfTextNull(ancestor);
        SceneTextBlock* glyphBlock = nullptr;
        if (ancestor->getGlyphTextBlock(&glyphBlock) && glyphBlock != nullptr)
            return static_cast<TextBlock*>(glyphBlock);
    }
    return nullptr;
}

// Only the first child is examined; the row itself must have no member.
bool VellLayer::isTextGroupRow() const {
    return member() == nullptr && !children_.isEmpty() && layer_model::isTextCharacter(children_[0]->object());
}

bool VellLayer::isCompleteTextGroup() const {
    if (!isTextGroupRow()) return false;
    SceneTextBlock* glyphBlock = nullptr;
    children_[0]->object()->getGlyphTextBlock(&glyphBlock);
    auto* block = static_cast<TextBlock*>(glyphBlock);
    if (block == nullptr) return true;
    DynArray<Object*> characters;
    block->collectGlyphObjects(characters);
    // Compares counts, not identities: five glyph objects with four rows is incomplete. A block
    // that reports no glyph objects counts as complete.
    return characters.isEmpty() || characters.count() == children_.count();
}

bool VellLayer::pruneDeadChildren(DynArray<SceneMember*>& deadGroups) {
    bool changed = false;
    for (int i = children_.count() - 1; i >= 0; --i) {
        VellLayer* child = children_[i];
        // Children are pruned before the test below, so a group that has just lost its member in
        // the recursion is removed in this same pass. Counting down keeps the remaining indexes
        // valid after removeChildAt.
        if (child->pruneDeadChildren(deadGroups)) changed = true;
        if (child->member() == nullptr && child->children_.isEmpty()) {
            removeChildAt(i);
            changed = true;
        }
    }
    // Only a group left truly empty goes: a text block's null is a Group-Null too, and one whose glyphs have no
    // rows (or a group whose members the rows do not list) still holds what the user made.
    Object* bound = object();
    if (layer_model::isGroupNull(bound) && !layer_model::isTextNull(bound) && children_.isEmpty() &&
        bound->childCount(false) == 0) {
        // The object is only collected here, not deleted. Unbinding leaves this row without a
        // member, which is what makes the caller's loop one level up remove it.
        deadGroups.append(bound);
        bindMember(nullptr);
        changed = true;
    }
    return changed;
}

void VellLayer::appendParentMenuItems(ovMenu* menu, int depth, int& nextId, DynArray<SceneMember*>* members) {
    Object* bound = object();
    if (menu == nullptr) return;
    // Each item takes one id and one entry in members, even a null one, so the two stay in step:
    // starting from id 100 and an empty array, item 102 belongs to members[2].
    const auto addOwnItem = [&](ovMenu* into) {
        into->addItem(indentMenuText(name(), depth).c_str(), nextId++);
        if (members != nullptr) members->append(member());
    };
    if (children_.isEmpty()) {
        addOwnItem(menu);
        return;
    }
    // A top-level object with children becomes a submenu, where indentation starts again at 0. The
    // submenu takes no id itself, while nextId runs on through its items, keeping ids unique
    // across menus.
    if (bound != nullptr && bound->isTopLevel()) {
        auto* submenu = new ovMenu(ovRect(-100, -100, -100 + kSubmenuWidth, -100 + kSubmenuHeight), menu->parent(), 0,
                                   0, nullptr, false);
        submenu->hide();
        for (VellLayer* child : children_) child->appendParentMenuItems(submenu, 0, nextId, members);
        menu->addSubmenu(name(), submenu);
        return;
    }
    // A text null gets no item and uses no id, yet its children are still indented one level
    // deeper.
    if (!layer_model::isTextNull(bound)) addOwnItem(menu);
    for (VellLayer* child : children_) child->appendParentMenuItems(menu, depth + 1, nextId, members);
}

void VellLayer::dump(std::FILE* stream, int depth) const {
    if (stream == nullptr) return;
    std::string line;
    dumpInto(stream, depth, line);
}

// One string serves the whole walk; its text is written out before the children reuse it.
void VellLayer::dumpInto(std::FILE* stream, int depth, std::string& line) const {
    writeDumpLine(line, name(), depth);
    std::fwrite(line.data(), 1, line.size(), stream);
    for (const VellLayer* child : children_) child->dumpInto(stream, depth + 1, line);
}
