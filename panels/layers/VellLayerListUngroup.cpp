// VellLayerList: the Ungroup command, which moves the selected rows up one level, and the pruning of rows whose
// members were deleted; the Group-Nulls either leaves empty are deleted.
#include "animation/VellTrackManager.h"
#include "foundation/NameRef.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

namespace {

void markOnce(DynArray<VellLayer*>& marked, VellLayer* row) {
    if (marked.indexOf(row) < 0) marked.append(row);
}

// The member's node goes under the row's node, keeping its world placement.
void nestUnder(VellLayer* parentRow, VellLayer* row) {
    DAGNode* parentNode = parentRow->node();
    DAGNode* node = row->node();
    if (parentNode == nullptr || node == nullptr || parentNode->hasAncestorOrSelf(node)) return;
    node->setParent(parentNode->nameRef());
}

} // namespace

void VellLayerList::deleteMembersWithoutQuestion(const DynArray<SceneMember*>& members) {
    SceneX* current = scene();
    if (current == nullptr || members.isEmpty()) return;
    current->clearSelection(true);
    for (SceneMember* member : members) current->addToSelection(member, {.notify = true});
    // The delete takes the whole selection: it must hold exactly these members, or nothing is deleted.
    bool exact = current->selectionCount() == members.count();
    for (int i = 0; exact && i < current->selectionCount(); ++i) exact = members.indexOf(current->selectionAt(i)) >= 0;
    if (!exact) {
        current->clearSelection(true);
        MessageBeep(0);
        return;
    }
    refreshAllRows();
    // The rows are laid out by the operation that asked for the delete, once it is done.
    if (host_ != nullptr) host_->deleteSelectedObjects();
    tellOwner(kSelectionChanged);
}

void VellLayerList::ungroupSelectedRows() {
    VellTrackManager* tracks = trackManager();
    const double frame = tracks != nullptr ? tracks->currentFrame() : 0.0;
    if (tracks != nullptr) tracks->setCurrentTime(frame, true, 1, true);
    DynArray<VellLayer*> chosen;
    collectDraggedRows(chosen, true);
    for (int i = chosen.count() - 1; i >= 0; --i)
        if (i < chosen.count()) chosen[i]->removeDescendantsFrom(chosen);
    // By name: a member may be deleted on the way (an empty group among them, pruned).
    DynArray<NameRef> reselected;
    for (VellLayer* row : chosen) {
        DynArray<VellLayer*> below;
        row->collectDescendants(below);
        for (VellLayer* each : below)
            if (each->member() != nullptr) reselected.append(NameRef(each->member()->nameRef()));
    }
    // The rows whose Group-Nulls go, kept as rows: their places change while the others move.
    DynArray<VellLayer*> emptied;
    bool skipped = false;
    for (int x = chosen.count() - 1; x >= 0; --x) {
        VellLayer* row = chosen[x];
        int at = -1;
        VellLayer* parentRow = row->isTrackHead() ? nullptr : parentRowOf(row, &at);
        if (parentRow == nullptr) {
            skipped = true;
            continue;
        }
        if (row->childCount() == 0) {
            int parentAt = -1;
            VellLayer* grandparentRow = parentRowOf(parentRow, &parentAt);
            if (parentRow->isTrackHead() || grandparentRow == nullptr) {
                skipped = true;
                continue;
            }
            parentRow->children().removeAt(at, 1);
            nestUnder(grandparentRow, row);
            grandparentRow->children().insertAfter(row, parentAt);
            if (parentRow->childCount() == 0 && layer_model::isGroupNull(parentRow->object()))
                markOnce(emptied, parentRow);
            continue;
        }
        if (layer_model::isGroupNull(row->object())) markOnce(emptied, row);
        // The children take the row's level, in their order, right after it.
        for (int c = row->childCount() - 1; c >= 0; --c) {
            VellLayer* child = row->childAt(c);
            row->children().removeAt(c, 1);
            nestUnder(parentRow, child);
            parentRow->children().insertAfter(child, at);
        }
    }
    if (tracks != nullptr) {
        VellTrackManager::PoseEdit edit;
        edit.showMessage = false;
        tracks->applyPoseEdit(edit);
    }
    if (!emptied.isEmpty()) {
        refreshAllRows();
        tellOwner(kOrderChanged);
        DynArray<SceneMember*> doomed;
        for (VellLayer* row : emptied)
            if (row->member() != nullptr) doomed.append(row->member());
        deleteMembersWithoutQuestion(doomed);
        pruneDeadRows();
        SceneX* current = scene();
        for (const NameRef& name : reselected)
            if (auto* member = static_cast<SceneMember*>(name.target()); member != nullptr && current != nullptr)
                current->addToSelection(member, {.notify = true});
    }
    if (skipped) MessageBeep(0);
    if (tracks != nullptr) tracks->setCurrentTime(frame, true, 0, true);
}

void VellLayerList::ungroupSelection(bool recordUndo) {
    SceneTextBlock* block = nullptr;
    if (findSelectedGlyph(scene(), false, &block)) {
        ovMessageBox("\rYou cannot ungroup text objects.", nullptr);
        return;
    }
    if (recordUndo && host_ != nullptr) host_->recordSelectionUndo();
    ungroupSelectedRows();
    refreshAllRows();
    // The rows are laid out once, at the end: the owner's answer to the new order needs no places.
    tellOwner(kOrderChanged);
    if (host_ != nullptr) {
        host_->refreshAfterObjectChange();
        host_->syncSelection();
    }
    layoutRows();
    invalidate();
}

bool VellLayerList::pruneDeadRows() {
    // The delete a prune asks for refreshes the panels, which may ask for a prune again: that one waits.
    if (mode_ == kRenderQueue || pruning_) return false;
    pruning_ = true;
    struct EndOfPrune {
        bool& flag;
        ~EndOfPrune() { flag = false; }
    } endOfPrune{pruning_};
    DynArray<SceneMember*> deadGroups;
    bool changed = false;
    const auto removeEmptyTopRows = [this, &changed] {
        for (int t = rows_.count() - 1; t >= 0; --t)
            if (rows_[t]->member() == nullptr && rows_[t]->childCount() == 0) {
                removeRowAt(t);
                changed = true;
            }
    };
    // Every top-level row's subtree is pruned, whatever the rows before it changed.
    for (int t = rows_.count() - 1; t >= 0; --t)
        if (rows_[t]->pruneDeadChildren(deadGroups)) changed = true;
    removeEmptyTopRows();
    if (!deadGroups.isEmpty()) {
        refreshAllRows();
        tellOwner(kOrderChanged);
        deleteMembersWithoutQuestion(deadGroups);
        // The rows of the deleted groups are unbound and empty now.
        DynArray<SceneMember*> none;
        for (VellLayer* row : rows_) row->pruneDeadChildren(none);
        removeEmptyTopRows();
        changed = true;
    }
    return changed;
}
