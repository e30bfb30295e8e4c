// VellLayerList: moving rows in the tree by drag and drop, and writing the rows' order into the tracks and the
// scene.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include "panels/layers/VellLayerListDetached.h"

namespace {

// The row's children's nodes stand under its node in the rows' order; nodes without rows keep their places
// before them. A node is only moved when the order differs, so an unchanged tree writes nothing.
void nestLikeRows(VellLayer* row) {
    DAGNode* parentNode = row->node();
    if (parentNode != nullptr && !parentNode->isRoot()) {
        bool inOrder = true;
        int next = 0;
        const int total = parentNode->childCount(false);
        for (VellLayer* child : row->children()) {
            DAGNode* childNode = child->node();
            if (childNode == nullptr) continue;
            while (next < total && parentNode->childAt(next) != childNode) {
                // A node between the rows' nodes that has a row of its own elsewhere breaks the order.
                ++next;
            }
            if (next >= total) {
                inOrder = false;
                break;
            }
            ++next;
        }
        if (!inOrder)
            for (VellLayer* child : row->children()) {
                DAGNode* childNode = child->node();
                if (childNode == nullptr || childNode == parentNode || parentNode->hasAncestorOrSelf(childNode))
                    continue;
                // A track lists objects that stand directly in the scene below its row; they stay there.
                DAGNode* own = childNode->parent();
                if (row->isTrackHead() && (own == nullptr || own->isRoot())) continue;
                childNode->setParent(parentNode->nameRef());
            }
    }
    for (VellLayer* child : row->children()) nestLikeRows(child);
}

} // namespace

SceneX* VellLayerList::scene() const {
    return host_ != nullptr ? host_->scene() : nullptr;
}

VellTrackManager* VellLayerList::trackManager() const {
    return host_ != nullptr ? host_->trackManager() : nullptr;
}

std::string VellLayerList::uniqueMemberName(const char* base) const {
    return layer_model::uniqueMemberName(scene(), base);
}

bool VellLayerList::isInTree(const VellLayer* row) const {
    for (const VellLayer* top : rows_)
        if (top->containsRow(row)) return true;
    return false;
}

VellLayerList::DetachedRows::~DetachedRows() {
    // Rows still out of the tree go back to the end of the top level: no row is lost or left without an owner.
    for (VellLayer* row : rows_)
        if (row != nullptr && !list_.isInTree(row)) list_.rows_.append(row);
}

void VellLayerList::detachRows(const DynArray<VellLayer*>& rows) {
    for (VellLayer* row : rows) {
        DynArray<VellLayer*>* array = nullptr;
        int index = -1;
        if (findContainerOf(row, &array, &index) && array != nullptr) array->removeAt(index, 1);
    }
}

void VellLayerList::insertRows(const DynArray<VellLayer*>& rows, VellLayer* target, bool above, bool into) {
    if (target != nullptr && into) {
        for (VellLayer* row : rows) target->addChild(row);
        return;
    }
    if (target == nullptr) {
        for (VellLayer* row : rows) rows_.append(row);
        return;
    }
    DynArray<VellLayer*>* array = nullptr;
    int index = -1;
    if (!findContainerOf(target, &array, &index) || array == nullptr) {
        // A target in no array: the rows go first.
        for (int i = rows.count() - 1; i >= 0; --i) rows_.insertAfter(rows[i], -1);
        return;
    }
    int after = above ? index - 1 : index;
    for (VellLayer* row : rows) array->insertAfter(row, after++);
}

void VellLayerList::dropSelectedRows(VellLayer* target, bool above, bool into, bool makeGroup) {
    if (target != nullptr && target->hasVanishedMember()) return;
    if (target != nullptr && target->kind() == VellLayer::kTrackRow) makeGroup = false;
    DynArray<VellLayer*> dragged;
    collectDraggedRows(dragged, false);
    if (dragged.isEmpty() || (makeGroup && target != nullptr && target->isTrackHead())) {
        MessageBeep(0);
        return;
    }
    if (target != nullptr && (mode_ == kTimeline || target->isSelected())) adjustDropTarget(target, above, into);
    if (target != nullptr) {
        const int code = validateDrop(dragged, target, above, into);
        if (code != kDropAllowed) {
            ovMessageBox(dropRefusalMessage(code), nullptr);
            return;
        }
    }
    const std::string groupName = makeGroup ? uniqueMemberName("Group.") : std::string();
    DetachedRows held(*this, dragged);
    detachRows(dragged);
    if (makeGroup && mode_ != kRenderQueue) {
        VellLayer* group =
            createLayerRow(ovRect(0, 0, 10, 10), holder_, 0, groupName.c_str(), VellLayer::kObjectRow, scene());
        held.add(group);
        for (VellLayer* row : dragged) group->addChild(row);
        group->setRowSelected(true);
        dragged.clear();
        dragged.append(group);
    }
    insertRows(dragged, target, above, into);
    // The scene takes the rows' nesting now, so that the poses taken after the drop see the new hierarchy.
    for (VellLayer* row : rows_) nestLikeRows(row);
}

void VellLayerList::applyRowOrderToTracks() {
    VellTrackManager* tracks = trackManager();
    for (VellLayer* row : rows_) nestLikeRows(row);
    if (tracks == nullptr) return;
    for (int i = 0; i < rows_.count(); ++i) {
        const std::string label = rows_[i]->label();
        const int at = tracks->findTrackIndexByNodeName(label.c_str());
        if (at < 0) continue;
        if (AnimTrack* track = tracks->track(at)) {
            for (int s = 0; s < track->segmentCount(); ++s) track->segment(s)->setSelected(false);
            track->setSelected(false);
        }
        // The timeline moves its row with the track; without one the track alone moves.
        if (at != i && tracks->timelineControl() != nullptr)
            tracks->moveTrackRow(at, i, false, false);
        else if (at != i)
            tracks->moveTrack(at, i);
    }
    int rowIndex = -1, trackIndex = -1, position = -1;
    for (VellLayer* row : rows_) row->applyOrderToTrack(nullptr, rowIndex, trackIndex, position, tracks);
    tracks->reevaluateTracks(-1);
}

void VellLayerList::onDropCommand(VellLayer* row, bool ctrl) {
    // The target's member went while the rows were dragged: there is nowhere to drop.
    if (row->hasVanishedMember()) return;
    if (mode_ != kRenderQueue && host_ != nullptr) host_->recordSelectionUndo();
    dropSelectedRows(row, row->dropAbove(), row->dropInto(), ctrl);
    VellTrackManager* tracks = trackManager();
    if (mode_ == kObjectList && tracks != nullptr) {
        VellTrackManager::PoseEdit edit;
        edit.camera = true;
        edit.showMessage = false;
        tracks->applyPoseEdit(edit);
    }
    tellOwner(kOrderChanged);
    if (mode_ == kObjectList && tracks != nullptr) {
        tracks->relinkSegments();
        tracks->removeEmptyTracks(false);
    }
    if (mode_ == kRenderQueue && host_ != nullptr) host_->saveRenderList();
}
