// VellLayerList: building the row tree, numbering it and finding rows in it.
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectC.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

namespace {

// Whether the window is the row or one of the row's own controls.
bool belongsToRow(ovWindow* window, const VellLayer* row) {
    for (ovWindow* up = window; up != nullptr; up = up->parent())
        if (up == row) return true;
    return false;
}

// A row about to leave the tree lets go of the mouse, its drag and the keyboard first: nothing may be left
// pointing at it. Answers whether it held any of them.
bool releaseRow(VellLayer* row, ovWindow* focusTarget, ovWindow*& captured, ovWindow*& focused) {
    bool held = row->isDragging();
    row->cancelDrag();
    if (captured != nullptr && belongsToRow(captured, row)) {
        ReleaseCapture();
        captured = nullptr;
        held = true;
    }
    if (focused != nullptr && belongsToRow(focused, row)) {
        ovSetFocus(focusTarget);
        focused = nullptr;
        held = true;
    }
    return held;
}

void releaseRowTree(VellLayer* row, ovWindow* focusTarget) {
    DynArray<VellLayer*> subtree;
    row->collectSubtree(subtree);
    ovWindow* captured = ovWindowFromHandle(GetCapture());
    ovWindow* focused = ovFocusedWindow();
    for (VellLayer* each : subtree) releaseRow(each, focusTarget, captured, focused);
}

// The level a row of the track is placed at: a warp track's rows stand one level further in.
int levelOf(const VellLayer* row) {
    return row->isWarpTrack() ? row->depth() + 1 : row->depth();
}

// The depths of the nodes met so far on the way down to the last one. A track lists its objects parent first, so
// an object's depth is its parent's plus one, found without walking up to the root for every object.
class NestingDepths {
public:
    int depthOf(DAGNode* node) {
        if (node == nullptr) return 0;
        DAGNode* parent = node->parent();
        int depth = -1;
        if (parent == nullptr || parent->isRoot()) depth = 0;
        for (int level = chain_.count() - 1; depth < 0 && level >= 0; --level)
            if (chain_[level] == parent) depth = level + 1;
        if (depth < 0) depth = nestingDepth(node);
        if (depth >= kLevelsKept) return depth;
        // Levels not met on the way (the first object may lie deep) hold no node.
        while (chain_.count() < depth) chain_.append(nullptr);
        chain_.setCount(depth);
        chain_.append(node);
        return depth;
    }

private:
    static constexpr int kLevelsKept = 1024;
    DynArray<DAGNode*> chain_;
};

} // namespace

void VellLayerList::removeAllRows() {
    DynArray<VellLayer*> all;
    collectAllRows(all);
    bool renamed = false;
    for (VellLayer* row : all) {
        if (!row->isEditingName()) continue;
        row->commitNameEdit();
        renamed = true;
    }
    // A rename tells the owner, which may have rebuilt the rows already.
    if (renamed) {
        all.clear();
        collectAllRows(all);
    }
    rows_.clear();
    holder_->setSender(nullptr);
    // The application's main window takes the focus from a row that goes; the top-level window above the list
    // stands for it here.
    ovWindow* mainWindow = this;
    while (mainWindow->parent() != nullptr) mainWindow = mainWindow->parent();
    ovWindow* captured = ovWindowFromHandle(GetCapture());
    ovWindow* focused = ovFocusedWindow();
    // From the last row up, so that the first row of the tree is handed out first at the next build and the rows
    // deleted go last made first, which the window layer finds at the end of its list. A row that held the mouse,
    // the focus or a drag is deleted rather than kept.
    for (int i = all.count() - 1; i >= 0; --i) {
        if (i >= VellLayer::kRowsFetchedAhead) all[i - VellLayer::kRowsFetchedAhead]->prefetchFields();
        if (i >= VellLayer::kRowsFetchedAhead / 2) all[i - VellLayer::kRowsFetchedAhead / 2]->prefetchMemberName();
        VellLayer* row = all[i];
        const bool held = releaseRow(row, mainWindow, captured, focused);
        // Each row is kept or deleted by itself: none may take its children with it.
        row->children().setCount(0);
        if (held || !keepSpareRow(row)) delete row;
    }
}

VellLayer* VellLayerList::createRow(int kind) {
    const int y = VellLayer::kRowHeight * rows_.count();
    const ovRect place(0, y, 100, y + VellLayer::kRowHeight);
    if (VellLayer* spare = takeSpareRow(kind)) {
        // A made row is shown as a new row is, which the placing of its switches looks at, and is left where it
        // stood until the layout places it.
        if (!spare->isRealized())
            spare->setBounds(place);
        else
            spare->show();
        return spare;
    }
    // The new row is in no tree yet, so the numbers of the rows that are do not change: they are given again at
    // the next layout, as the rows' ids always are.
    return createLayerRow(place, holder_, 0, nullptr, kind);
}

void VellLayerList::appendRow(VellLayer* row) {
    if (row != nullptr) rows_.append(row);
}

void VellLayerList::removeRowAt(int index) {
    if (index < 0 || index >= rows_.count()) return;
    releaseRowTree(rows_[index], this);
    delete rows_[index];
    rows_.removeAt(index, 1);
}

void VellLayerList::renumberRows() {
    int next = 0;
    for (VellLayer* row : rows_) row->assignIds(next);
}

void VellLayerList::addTrackRows(SceneMember* node, const DynArray<SceneMember*>& members, bool trackHead,
                                 bool warpTrack, bool acceptsWarpBelow, bool objectTrack, int kind) {
    VellLayer* head = createRow(kind);
    if (kind == VellLayer::kTrackRow) head->setChildrenHidden(true);
    head->bindMember(node);
    head->setObjectTrack(objectTrack);
    head->setTrackHead(trackHead);
    head->setAcceptsWarpBelow(acceptsWarpBelow);
    head->setWarpTrack(warpTrack);
    if (node != nullptr && node->isSelected()) head->setRowSelected(true);
    appendRow(head);
    // The track's list may begin with its node, which has its row already.
    const int first = !members.isEmpty() && members[0] == node ? 1 : 0;
    layer_model::prefetchListedFields(members);

    DynArray<VellLayer*> stack;
    stack.append(head);
    VellLayer* last = head;
    int lastLevel = 1;
    NestingDepths depths;
    // The track's node heads the chain, so that its objects, which mostly hang below it, find their parent there.
    depths.depthOf(layer_model::nodeOf(node));
    for (int i = first; i < members.count(); ++i) {
        SceneMember* member = members[i];
        if (member == nullptr) continue;
        VellLayer* row = createRow(kind);
        row->bindMember(member);
        if (member->isSelected()) row->setRowSelected(true);
        if (layer_model::isCluster(layer_model::objectOf(member))) {
            row->setChildrenHidden(true);
            row->setExpanded(false);
        }
        row->setDepth(depths.depthOf(layer_model::nodeOf(member)));
        const int level = levelOf(row);
        if (lastLevel < level) {
            stack.append(last);
        } else if (lastLevel > level) {
            while (stack.count() > 1 && levelOf(stack[stack.count() - 1]) != level - 1)
                stack.removeAt(stack.count() - 1, 1);
        }
        // A track's objects are listed below its row without being moved under its node: opening the list
        // must not change the scene's hierarchy, nor what a save writes.
        stack[stack.count() - 1]->appendChildRow(row);
        last = row;
        lastLevel = level;
    }
    // The track's rows are read from the model now, while what they read is still at hand in the caches, rather
    // than in a second walk over every row when the batch closes.
    if (openBatches_ > 0) {
        head->refreshFromModel();
        return;
    }
    refreshAllRows();
    layoutRows();
    deleteSpareRows();
}

VellLayerList::RowBatch::~RowBatch() {
    if (--list_.openBatches_ > 0) return;
    list_.layoutRows();
    list_.deleteSpareRows();
}

// ---- queries

void VellLayerList::collectAllRows(DynArray<VellLayer*>& rows) const {
    for (VellLayer* row : rows_) row->collectSubtree(rows);
}

int VellLayerList::countRows(bool visibleOnly) const {
    if (!visibleOnly) return rows_.count();
    int count = 0;
    for (const VellLayer* row : rows_)
        if (!isWarpHidden(row)) count += row->countRows(true);
    return count;
}

VellLayer* VellLayerList::topRowAt(int index) const {
    return index >= 0 && index < rows_.count() ? rows_[index] : nullptr;
}

VellLayer* VellLayerList::rowAtIndex(int n) const {
    if (n < 0) return nullptr;
    int counter = 0;
    for (VellLayer* row : rows_)
        if (VellLayer* found = row->rowAtIndex(n, counter)) return found;
    return nullptr;
}

VellLayer* VellLayerList::rowAtVisibleIndex(int n) const {
    if (n < 0) return nullptr;
    int counter = 0;
    for (VellLayer* row : rows_) {
        if (isWarpHidden(row)) continue;
        if (VellLayer* found = row->rowAtVisibleIndex(n, counter)) return found;
    }
    return nullptr;
}

int VellLayerList::visibleIndexOf(const VellLayer* row) const {
    int counter = 0;
    for (const VellLayer* top : rows_) {
        if (isWarpHidden(top)) continue;
        const int found = top->visibleIndexOf(row, counter);
        if (found >= 0) return found;
    }
    return -1;
}

int VellLayerList::indexOfRow(const VellLayer* row) const {
    DynArray<VellLayer*> all;
    collectAllRows(all);
    for (int i = 0; i < all.count(); ++i)
        if (all[i] == row) return i;
    return -1;
}

VellLayer* VellLayerList::findRowOfMember(const SceneMember* member) const {
    if (member == nullptr) return nullptr;
    DynArray<VellLayer*> all;
    collectAllRows(all);
    for (VellLayer* row : all)
        if (row->member() == member) return row;
    return nullptr;
}

bool VellLayerList::hasTopRowForMember(const SceneMember* member) const {
    if (member == nullptr) return false;
    for (const VellLayer* row : rows_)
        if (row->member() == member) return true;
    return false;
}

VellLayer* VellLayerList::firstSelectedRow() const {
    for (VellLayer* row : rows_) {
        if (isWarpHidden(row)) continue;
        if (VellLayer* found = row->firstSelectedRow()) return found;
    }
    return nullptr;
}

VellLayer* VellLayerList::parentRowOf(VellLayer* row, int* index) const {
    for (int i = 0; i < rows_.count(); ++i) {
        if (rows_[i] == row) {
            if (index != nullptr) *index = i;
            return nullptr;
        }
        if (VellLayer* found = rows_[i]->parentRowOf(row, index)) return found;
    }
    if (index != nullptr) *index = -1;
    return nullptr;
}

bool VellLayerList::findContainerOf(VellLayer* row, DynArray<VellLayer*>** array, int* index) {
    for (int i = 0; i < rows_.count(); ++i) {
        if (rows_[i] == row) {
            if (array != nullptr) *array = &rows_;
            if (index != nullptr) *index = i;
            return true;
        }
        if (rows_[i]->findContainerOf(row, array, index)) return true;
    }
    return false;
}

void VellLayerList::collectDescendantsOf(VellLayer* row, DynArray<VellLayer*>& rows) const {
    rows.clear();
    for (VellLayer* top : rows_)
        if (top->collectDescendantsOf(row, rows)) return;
}

void VellLayerList::deselectAllRows() {
    for (VellLayer* row : rows_) row->deselectSubtree();
}

bool findSelectedGlyph(SceneX* scene, bool requireParentUnselected, SceneTextBlock** textBlock) {
    if (scene == nullptr) return false;
    constexpr int kClassExtruded = 2;
    for (int i = 0; i < scene->selectionCount(); ++i) {
        Object* object = layer_model::objectOf(scene->selectionAt(i));
        if (object == nullptr || object->classCode() != kClassExtruded) continue;
        SceneTextBlock* block = nullptr;
        if (!object->getGlyphTextBlock(&block) || block == nullptr) continue;
        if (textBlock != nullptr) *textBlock = block;
        DAGNode* parent = object->parent();
        DAGNode* grandparent = parent != nullptr ? parent->parent() : nullptr;
        const bool parentSelected = parent != nullptr && parent->isSelected();
        const bool grandparentSelected = grandparent != nullptr && grandparent->isSelected();
        if (parentSelected && grandparentSelected) continue;
        if (requireParentUnselected && parentSelected) continue;
        return true;
    }
    return false;
}
