// VellLayerList: the Group command, which puts the selected rows' objects under a new Group-Null at the centre
// of their box.
#include <algorithm>
#include <string>

#include "animation/VellTrackManager.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListDetached.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"

namespace {

constexpr int kCharacterByCharacter = 5;
constexpr int kCancel = 2;
constexpr int kAlertStyle = 4;

// Linear search by pointer. It answers -1 when the member is not in the object list, which the
// caller tests before it moves anything.
int objectIndexOf(SceneX* scene, SceneMember* member) {
    for (int i = 0; i < scene->objectCount(); ++i)
        if (scene->objectAt(i) == member) return i;
    return -1;
}

// The member's box in its parent's space: its own box carried by its placement under the parent.
Bounds3 boxInParentSpace(DAGNode* node) {
    // All eight corners are carried over, not just the lowest and highest: under a rotation any of
    // them can become an extreme of the new box.
    Vector3 corners[8];
    node->localBounds(0).corners(corners);
    const Matrix4& place = node->transform().matrix();
    Bounds3 box;
    for (const Vector3& corner : corners) box.extendByPoint(place.transformPoint(corner));
    return box;
}

// The centre of the members' boxes, each in its parent's space.
Vector3 centreOfBoxes(const DynArray<SceneMember*>& members) {
    // The box starts inside out, so the first member with a node replaces both ends. If none has a
    // node, low stays above high, which is how the empty case is told below.
    Vector3 low{1e20, 1e20, 1e20}, high{-1e20, -1e20, -1e20};
    for (SceneMember* member : members) {
        DAGNode* node = layer_model::nodeOf(member);
        if (node == nullptr) continue;
        const Bounds3 box = boxInParentSpace(node);
        low = {std::min(low.x, box.xmin), std::min(low.y, box.ymin), std::min(low.z, box.zmin)};
        high = {std::max(high.x, box.xmax), std::max(high.y, box.ymax), std::max(high.z, box.zmax)};
    }
    if (low.x > high.x) return {0.0, 0.0, 0.0};
    // This is the middle of the joint box, not the mean of the centres: boxes spanning 0 to 2 and
    // 6 to 10 in x give 5, where the mean would be 4.5.
    return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
}

} // namespace

// Works in four stages: check the rows and the parent, create the group through the host, move
// nodes and rows under it, then rebuild the selection and the tracks. The checks that beep come
// before any change. It records no undo step itself; groupSelection does that first. Null means no
// group was made.
Object* VellLayerList::groupSelectedRows() {
    SceneX* current = scene();
    if (current == nullptr || current->selectionCount() == 0 || host_ == nullptr) {
        MessageBeep(0);
        return nullptr;
    }
    DynArray<VellLayer*> dragged;
    collectDraggedRows(dragged, false);
    // Walks backwards so that a removal does not shift the rows still to be tested. Track heads
    // and rows without a member cannot be grouped.
    for (int i = dragged.count() - 1; i >= 0; --i)
        if (dragged[i]->isTrackHead() || dragged[i]->member() == nullptr) dragged.removeAt(i, 1);
    if (dragged.isEmpty()) {
        MessageBeep(0);
        return nullptr;
    }
    VellLayer* first = dragged[0];
    // A top-level row has no parent row, so grouping one ends in the beep below.
    VellLayer* parentRow = parentRowOf(first, nullptr);
    DAGNode* parentNode = parentRow != nullptr ? parentRow->node() : nullptr;
    Matrix4 inverse;
    // A parent whose placement cannot be undone (a zero scale) would give the members no placement under the
    // group: nothing is changed.
    if (parentNode == nullptr || Matrix4::inverse(inverse, parentNode->worldMatrix()) != 0) {
        MessageBeep(0);
        return nullptr;
    }
    // The members are copied out now because the selection is about to change: the host's plain
    // createGroupNull leaves only the new group selected.
    DynArray<SceneMember*> members;
    for (VellLayer* row : dragged) {
        members.append(row->member());
        row->setRowSelected(false);
    }
    VellTrackManager* tracks = trackManager();
    // The frame is remembered here and set again at the end, so the command finishes at the time
    // it began.
    const double frame = tracks != nullptr ? tracks->currentFrame() : 0.0;
    if (tracks != nullptr) tracks->setCurrentTime(frame, true, 1, true);
    deselectAllRows();
    current->selectOnly(members[0], true);

    Object* group = host_->createGroupNull();
    if (group == nullptr) return nullptr;
    // The list may already have a row for the new group; one is made only when it has not, so the
    // group never gets two.
    VellLayer* groupRow = findRowOfMember(group);
    if (groupRow == nullptr) {
        groupRow = createRow(VellLayer::kObjectRow);
        groupRow->bindMember(group);
    }
    DynArray<VellLayer*> detached;
    detached.append(groupRow);
    // The guard is given the rows before detachRows takes them out of the tree; the grouped rows
    // are added to it in the same order further down.
    DetachedRows held(*this, detached);
    detachRows(detached);

    // The group stands under the first member's parent at the centre of the members' box; the members keep their
    // world placements under it.
    const Vector3 centre = centreOfBoxes(members);
    group->setParent(parentNode->nameRef());
    Matrix4 place;
    place.makeTranslation(centre);
    // The placement is set after the group has its parent, because it is relative to that parent,
    // and before the members join, because a later move of the group would carry them along.
    group->transform().setMatrix(place);
    // A node that is the group itself or stands above it is passed over: putting it under the
    // group would close a loop in the hierarchy.
    for (SceneMember* member : members)
        if (DAGNode* node = layer_model::nodeOf(member); node != nullptr && !group->hasAncestorOrSelf(node))
            node->setParent(group->nameRef());
    // In the scene's object list the group takes the first member's place.
    const int firstAt = objectIndexOf(current, members[0]);
    if (firstAt >= 0) {
        current->removeMember(group, kMemberObject);
        // The index is looked up again because taking the group out can shift it: with the group
        // at 2 and the member at 5, the member is at 4 after the removal.
        current->insertMember(group, kMemberObject, objectIndexOf(current, members[0]));
    }

    DynArray<VellLayer*> grouped;
    for (SceneMember* member : members)
        if (VellLayer* row = findRowOfMember(member)) grouped.append(row);
    int place0 = -1;
    DynArray<VellLayer*>* home = nullptr;
    // The first row's container and index must be read before the rows are detached, when it still
    // has a place in the tree.
    findContainerOf(grouped[0], &home, &place0);
    for (VellLayer* row : grouped) held.add(row);
    detachRows(grouped);
    groupRow->setExpanded(true);
    if (home != nullptr)
        home->insertAfter(groupRow, std::min(place0, home->count()) - 1);
    else
        rows_.append(groupRow);
    for (VellLayer* row : grouped) {
        groupRow->addChild(row);
        row->setRowSelected(true);
    }
    groupRow->setRowSelected(true);

    current->clearSelection(true);
    current->addToSelection(group, {.notify = true, .useTarget = true, .expand = true});
    for (SceneMember* member : members)
        current->addToSelection(member, {.notify = true, .useTarget = true, .expand = true});
    if (tracks != nullptr) {
        DynArray<SceneMember*> children;
        // The children are read back from the group, so a member passed over above is not reported
        // to the tracks as its child.
        for (int i = 0; i < group->childCount(false); ++i) children.append(group->childAt(i));
        tracks->insertGroupNode(group, children);
        tracks->setCurrentTime(frame, true, 0, true);
    }
    return group;
}

// Wraps groupSelectedRows with the question, the undo step and the refreshes. Cancel returns null
// before anything is recorded or changed.
Object* VellLayerList::groupSelection() {
    SceneX* current = scene();
    SceneTextBlock* glyphBlock = nullptr;
    const bool glyph = findSelectedGlyph(current, true, &glyphBlock);
    auto* block = static_cast<TextBlock*>(glyphBlock);
    // Modes 0 and 5 go ahead without the question; another mode, such as 2, would be lost by the
    // switch, so the user is asked.
    if (glyph && block != nullptr && block->animateByMode() != 0 && block->animateByMode() != kCharacterByCharacter) {
        const std::string question = std::string("\rThis will revert ") + block->officialName() +
                                     " to Animate By Character.\r\rNo existing groups will be removed.";
        if (ovAlert(nullptr, question.c_str(), "OK", "Cancel", nullptr, kAlertStyle, "") == kCancel) return nullptr;
    }
    // The undo step comes before the first change, the text block's mode included.
    if (host_ != nullptr) host_->recordSelectionUndo();
    VellTrackManager* tracks = trackManager();
    if (block != nullptr) {
        block->setAnimateByMode(kCharacterByCharacter);
        if (tracks != nullptr && current != nullptr)
            if (Object* textGroup = current->findObject(block->officialName()))
                tracks->updateObjectGrouping(textGroup, false);
    }
    Object* group = groupSelectedRows();
    // The refresh runs even when no group was made, since the text block's mode may have changed
    // by then.
    refreshAllRows();
    layoutRows();
    tellOwner(kOrderChanged);
    if (tracks != nullptr) {
        tracks->setCurrentTime(tracks->currentFrame(), true, 0, true);
        VellTrackManager::PoseEdit edit;
        edit.camera = true;
        edit.showMessage = false;
        tracks->applyPoseEdit(edit);
    }
    if (host_ != nullptr) host_->refreshAfterObjectChange();
    layoutRows();
    invalidate();
    if (tracks != nullptr) tracks->setCurrentTime(tracks->currentFrame(), true, 0, true);
    return group;
}
