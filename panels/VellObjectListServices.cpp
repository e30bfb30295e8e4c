// What other panels and the track manager ask of the Object List: the parenting choices of its rows, whether it
// shows an object, the rows of a rebuilt cluster's members, the tracks' order for the render drivers, and the
// rebuild a new frame defers to the next idle pass.
#include "panels/VellObjectPanels.h"

#include "animation/VellTrackManager.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "scene/Object.h"
#include "toolkit/ovMenu.h"

namespace {

// The class code of a cluster object (a flag), whose members are built by the cluster itself.
constexpr int kClusterClassCode = 3;

} // namespace

void VellObjectListPanel::rebuildObjectSubRows(Object* object) {
    if (!list_ || object == nullptr) return;
    VellLayer* row = list_->findRowOfMember(object);
    if (row == nullptr) return;
    while (row->childCount() > 0) row->removeChildAt(row->childCount() - 1);
    for (int i = 0; i < object->childCount(false); ++i) {
        VellLayer* child = list_->createRow(row->kind());
        child->bindMember(object->childAt(i));
        row->appendChildRow(child);
    }
    if (object->classCode() == kClusterClassCode) {
        for (int i = 0; i < row->childCount(); ++i) row->childAt(i)->hideSubtree();
        row->setChildrenHidden(true);
        row->setExpanded(false);
    }
    list_->refreshAllRows();
    list_->layoutRows();
    list_->updateScrollBar();
    list_->invalidate();
}

DynArray<SceneMember*> VellObjectListPanel::fillParentMenu(ovMenu* menu, const AnimTrack* excluded) const {
    DynArray<SceneMember*> members;
    if (menu == nullptr) return members;
    menu->clear();
    menu->addItem("No Parent", kNoParentItem);
    menu->addSeparator();
    menu->addItem("Camera", kCameraItem);
    menu->addSeparator();
    if (!list_) return members;
    int next = kFirstParentItem;
    for (int i = 0; i < list_->countRows(false); ++i) {
        VellLayer* row = list_->topRowAt(i);
        if (row == nullptr || !row->isObjectTrack()) continue;
        if (excluded != nullptr && row->trackOfMember() == excluded) continue;
        row->appendParentMenuItems(menu, 0, next, &members);
    }
    return members;
}

bool VellObjectListPanel::listsObject(const SceneMember* object) const {
    return list_ && object != nullptr && list_->findRowOfMember(object) != nullptr;
}

bool VellObjectListPanel::isObjectShown(const SceneMember* object) const {
    if (!list_ || object == nullptr) return false;
    const VellLayer* row = list_->findRowOfMember(object);
    if (row == nullptr) return false;
    return row->visibilitySwitch() == nullptr || row->isVisible();
}

void VellObjectListPanel::syncTrackOrder() {
    VellTrackManager* tracks = applicationTrackManager();
    if (!list_ || tracks == nullptr) return;
    // Every drag hands its order to the tracks at once; only tracks changed behind the list's back are put in
    // its order, so that a render leaves the timeline's selection alone.
    bool inOrder = true;
    for (int i = 0; i < list_->countRows(false) && inOrder; ++i)
        if (VellLayer* row = list_->topRowAt(i)) inOrder = tracks->findTrackIndexByNodeName(row->label().c_str()) == i;
    if (!inOrder) list_->applyRowOrderToTracks();
}

void VellObjectListPanel::onTimeChanged() {
    VellTrackManager* tracks = applicationTrackManager();
    // Only a per-segment track animates other objects from one segment to the next.
    if (tracks != nullptr && tracks->hasPerSegmentTrack()) rowsPending_ = true;
}

void VellObjectListPanel::onIdle() {
    VellPanelStandIn::onIdle();
    if (!rowsPending_) return;
    rowsPending_ = false;
    if (host_) host_->syncSelection();
    rebuildTrackRows();
}
