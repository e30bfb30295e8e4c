// VellLayer: the switches, which mirror the model, the selection, and reading the row back from the model.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/LayerRowWindows.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "render/RenderItemUnit.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

namespace {

void setSwitch(ovPictureButton* button, bool on) {
    // A refresh reads every row again; a switch already showing the state is not drawn again.
    if (button == nullptr || button->isOn() == on) return;
    if (on)
        button->setOn();
    else
        button->setOff();
}

void setTriSwitch(ovTriPictureButton* button, int state) {
    if (button != nullptr && button->state() != state) button->setState(state);
}

// Tri-state switches: 0 neither, 1 solo, 2 ghost.
int soloState(bool solo, bool ghost) {
    return ghost ? 2 : (solo ? 1 : 0);
}

void writeSolo(DAGNode* node, uint32_t soloBit, uint32_t ghostBit, bool solo, bool ghost) {
    if (node == nullptr) return;
    node->setNodeFlag(soloBit, solo && !ghost);
    node->setNodeFlag(ghostBit, ghost);
}

} // namespace

void VellLayer::setExpanded(bool on) {
    setSwitch(expand_, on);
    if (DAGNode* n = node()) n->setHierarchyOpen(on);
}

int VellLayer::modelSwitchState(int control) const {
    const bool objectSwitches = kind_ == kObjectRow || kind_ == kTrackRow;
    DAGNode* n = node();
    switch (control) {
    // A new switch is on until a refresh reads the model, and the expand switch is read only for a row with rows
    // below it.
    case kExpand:
        return objectSwitches &&
               (n == nullptr || children_.isEmpty() || layer_model::isCluster(object()) || n->isHierarchyOpen(false));
    case kVisibility: return !objectSwitches || n == nullptr || n->isVisible(false);
    case kLock: return objectSwitches && n != nullptr && n->isLocked(false);
    case kTrackSolo: return kind_ == kTrackRow && n != nullptr ? soloState(n->isSolo(false), n->isSoloGhost(false)) : 0;
    case kEditorVisibility: return kind_ != kObjectRow || n == nullptr || n->isEditorVisible(false);
    case kEditorSolo:
        return kind_ == kObjectRow && n != nullptr ? soloState(n->isEditorSolo(false), n->isEditorSoloGhost(false)) : 0;
    default: return 0;
    }
}

bool VellLayer::isExpanded() const {
    if (!realized_) return !childrenHidden_ && modelSwitchState(kExpand) != 0;
    return expand_ != nullptr && !childrenHidden_ && expand_->isOn();
}

void VellLayer::setVisibility(bool on) {
    setSwitch(visibility_, on);
    if (DAGNode* n = node()) n->setVisible(on);
}

bool VellLayer::isVisible() const {
    if (!realized_) return modelSwitchState(kVisibility) != 0;
    return visibility_ == nullptr || visibility_->isOn();
}

void VellLayer::setLocked(bool on) {
    setSwitch(lock_, on);
    DAGNode* n = node();
    if (n == nullptr) return;
    n->setLocked(on);
    if (kind_ != kTrackRow || !on) return;
    // A locked track takes no part in the timeline's selection.
    if (AnimTrack* track = trackOfMember()) {
        track->setSelected(false);
        for (int i = 0; i < track->segmentCount(); ++i) track->segment(i)->setSelected(false);
    }
}

bool VellLayer::isLocked() const {
    if (!realized_) return modelSwitchState(kLock) != 0;
    return lock_ != nullptr && lock_->isOn();
}

void VellLayer::setTrackSoloGhost(bool solo, bool ghost) {
    if (trackSolo_ != nullptr) trackSolo_->setState(soloState(solo, ghost));
    writeSolo(node(), kNodeSolo, kNodeSoloGhost, solo, ghost);
}

bool VellLayer::isTrackSolo() const {
    if (!realized_) return modelSwitchState(kTrackSolo) == 1;
    return trackSolo_ != nullptr && trackSolo_->state() == 1;
}

bool VellLayer::isTrackGhost() const {
    if (!realized_) return modelSwitchState(kTrackSolo) == 2;
    return trackSolo_ != nullptr && trackSolo_->state() == 2;
}

void VellLayer::setEditorVisibility(bool on) {
    setSwitch(editorVisibility_, on);
    if (DAGNode* n = node()) n->setEditorVisible(on);
}

bool VellLayer::isEditorVisible() const {
    if (!realized_) return modelSwitchState(kEditorVisibility) != 0;
    return editorVisibility_ == nullptr || editorVisibility_->isOn();
}

void VellLayer::setEditorSolo(bool solo, bool ghost) {
    if (editorSolo_ != nullptr) editorSolo_->setState(soloState(solo, ghost));
    writeSolo(node(), kNodeEditorSolo, kNodeEditorSoloGhost, solo, ghost);
}

bool VellLayer::isEditorSolo() const {
    if (!realized_) return modelSwitchState(kEditorSolo) == 1;
    return editorSolo_ != nullptr && editorSolo_->state() == 1;
}

bool VellLayer::isEditorGhost() const {
    if (!realized_) return modelSwitchState(kEditorSolo) == 2;
    return editorSolo_ != nullptr && editorSolo_->state() == 2;
}

void VellLayer::copyToggleFrom(int control, const VellLayer& source) {
    switch (control) {
    case kVisibility: setVisibility(source.isVisible()); break;
    case kLock: setLocked(source.isLocked()); break;
    case kTrackSolo: setTrackSoloGhost(source.isTrackSolo(), source.isTrackGhost()); break;
    case kEditorVisibility: setEditorVisibility(source.isEditorVisible()); break;
    case kEditorSolo: setEditorSolo(source.isEditorSolo(), source.isEditorGhost()); break;
    default: break;
    }
}

// ---- selection

bool VellLayer::isSelected() const {
    if (kind_ == kTrackRow) {
        AnimTrack* track = trackOfMember();
        return track != nullptr && track->isSelected();
    }
    return rowSelected_;
}

void VellLayer::setRowSelected(bool on) {
    rowSelected_ = on;
    if (renderItem_ != nullptr) renderItem_->Selected = on;
}

void VellLayer::setSelected(bool on, bool syncScene) {
    SceneMember* bound = member();
    if (syncScene && bound != nullptr && bound->scene() != nullptr) {
        if (on && !bound->isSelected()) bound->scene()->addToSelection(bound, {.notify = true});
        if (!on && bound->isSelected()) bound->scene()->toggleSelected(bound, true);
    }
    setRowSelected(on);
}

void VellLayer::deselectSubtree() {
    SceneMember* bound = member();
    if (bound != nullptr && bound->scene() != nullptr && bound->isSelected())
        bound->scene()->toggleSelected(bound, true);
    setRowSelected(false);
    for (VellLayer* child : children_) child->deselectSubtree();
}

bool VellLayer::isMemberSelected(bool recurse, bool* descendantSelected) const {
    bool selected = false;
    if (kind_ == kObjectRow) {
        SceneMember* bound = member();
        selected = bound != nullptr && bound->isSelected();
    } else {
        selected = isSelected();
    }
    if (recurse && descendantSelected != nullptr) {
        *descendantSelected = false;
        for (VellLayer* child : children_) {
            bool below = false;
            if (child->isMemberSelected(true, &below) || below) {
                *descendantSelected = true;
                break;
            }
        }
    }
    return selected;
}

bool VellLayer::isAnySelected() const {
    bool below = false;
    return isMemberSelected(true, &below) || below;
}

VellLayer* VellLayer::firstSelectedRow() {
    if (isSelected()) return this;
    if (!isExpanded()) return nullptr;
    for (VellLayer* child : children_)
        if (VellLayer* found = child->firstSelectedRow()) return found;
    return nullptr;
}

bool VellLayer::isCurrentObject(const Object* current) const {
    return current != nullptr && object() == current;
}

void VellLayer::collectSelected(DynArray<VellLayer*>& rows, bool descendIntoSelected, const Object* currentObject) {
    const bool taken = isSelected() && !partlySelected_;
    if (taken) {
        if (isCurrentObject(currentObject))
            rows.insertAfter(this, -1);
        else
            rows.append(this);
        if (!descendIntoSelected) return;
    }
    for (VellLayer* child : children_) child->collectSelected(rows, descendIntoSelected, currentObject);
}

VellLayer* VellLayer::lastUnselectedChild() {
    for (int i = children_.count() - 1; i >= 0; --i) {
        VellLayer* child = children_[i];
        if (child->kind_ == kTrackRow && child->trackOfMember() == nullptr) return child;
        if (!child->isSelected()) return child;
    }
    return nullptr;
}

void VellLayer::refreshSelectionFlags(bool recurse) {
    SceneMember* bound = member();
    if (bound != nullptr) {
        setRowSelected(bound->isSelected());
    } else if (!isMemberSelected(false, nullptr)) {
        setRowSelected(false);
    }
    bool below = false;
    isMemberSelected(true, &below);
    partlySelected_ = !isSelected() && below;
    if (recurse)
        for (VellLayer* child : children_) child->refreshSelectionFlags(true);
}

// ---- reading the model back

void VellLayer::showOwnSwitchesFromModel() {
    // A row not made yet has no switches to show: its getters read the model when asked.
    if (!realized_) return;
    DAGNode* n = node();
    if (n == nullptr) return;
    if (expand_ != nullptr) {
        if (childrenHidden_ || children_.isEmpty() || layer_model::isCluster(object())) {
            layer_row_windows::hideControl(expand_);
        } else {
            layer_row_windows::showControl(expand_);
            setSwitch(expand_, n->isHierarchyOpen(false));
        }
    }
    setSwitch(visibility_, n->isVisible(false));
    setSwitch(lock_, n->isLocked(false));
    if (trackSolo_ != nullptr) setTriSwitch(trackSolo_, soloState(n->isSolo(false), n->isSoloGhost(false)));
    if (editorVisibility_ != nullptr) setSwitch(editorVisibility_, n->isEditorVisible(false));
    if (editorSolo_ != nullptr)
        setTriSwitch(editorSolo_, soloState(n->isEditorSolo(false), n->isEditorSoloGhost(false)));
}

void VellLayer::refreshFromModel() {
    refreshSubtreeFromModel();
}

bool VellLayer::refreshSubtreeFromModel() {
    // The member is looked up once for everything the refresh reads of it: a refresh visits every row.
    const layer_model::MemberNodes bound = layer_model::nodesOf(member());
    DAGNode* n = bound.node;
    if (n == nullptr) return isAnySelected();
    showOwnSwitchesFromModel();
    // What is locked cannot stay selected.
    bool memberSelected = n->isSelected();
    if (memberSelected && n->isLocked(true) && n->scene() != nullptr) {
        n->scene()->toggleSelected(n, true);
        memberSelected = n->isSelected();
    }
    setRowSelected(memberSelected);
    // The rows below answer whether any of them is selected as they are read, so that the subtree is walked once.
    bool below = false;
    for (VellLayer* child : children_)
        if (child->refreshSubtreeFromModel()) below = true;
    partlySelected_ = !isSelected() && below;
    showAnimationChoices(bound.object);
    const bool selected = kind_ == kObjectRow ? memberSelected : isSelected();
    return selected || below;
}

void VellLayer::showAnimationChoices() {
    showAnimationChoices(object());
}

void VellLayer::showAnimationChoices(Object* bound) {
    // The defaults the Animation Settings menu shows are written to the model whether or not the row's menu is made.
    if (kind_ != kObjectRow || bound == nullptr) return;
    const bool hasChildren = bound->childCount(false) > 0;
    const bool textNull = layer_model::isTextNull(bound);
    // Without the menu only a text block or a group below the top level has a default to write; the walk up to
    // the top level is left for the rows that need it.
    if (animationMenu_ == nullptr && !textNull && !hasChildren) return;
    const auto choose = [this](int item) {
        if (animationMenu_ != nullptr) animationMenu_->selectItem(item);
    };
    if (animationMenu_ != nullptr) choose(bound->hasObjectFlag(kObjectTrackSwitch) ? 1 : 2);
    if (bound->isTopLevel()) {
        // Only the menu shows the track's grouping: without it there is nothing to look up.
        if (animationMenu_ == nullptr) return;
        if (AnimTrack* track = trackOfMember()) choose(track->animType() + 2);
    } else if (textNull) {
        bool isTextNull = false;
        if (TextBlock* block = textBlockOf(&isTextNull)) {
            // A block that never chose animates by character.
            if (block->animateByMode() == 0) block->setAnimateByMode(5);
            choose(block->animateByMode() + 2);
        }
    } else if (hasChildren) {
        if (bound->hasObjectFlag(kObjectHasFragments)) {
            choose(bound->hasObjectFlag(kObjectAnimateFragments) ? 4 : 3);
        } else {
            // A group that never chose is a hard group.
            if (bound->groupType() == 0) bound->setGroupType(1);
            choose(bound->groupType() + 2);
        }
    }
}

// ---- reuse

void VellLayer::clearForReuse() {
    forgetPlacement();
    // The block stays for the children of the next build.
    children_.setCount(0);
    member_.release();
    trackMemo_.forget();
    renderItem_.reset();
    itemLabel_.clear();
    depth_ = 0;
    rowSelected_ = false;
    partlySelected_ = false;
    trackHead_ = false;
    acceptsWarpBelow_ = true;
    objectTrack_ = true;
    draggable_ = true;
    dropHighlight_ = false;
    dropAbove_ = false;
    dropInto_ = false;
    pressHandled_ = false;
    pressX_ = 0;
    pressY_ = 0;
    // Numbered as a new row is until the next layout numbers it: an old id could name another row.
    setControlId(0);
    setId(0);
    assignedBase_ = 0;
    setWarpTrack(false);
    setChildrenHidden(false);
    const ovRect hiddenPlace(kHiddenPlace, kHiddenPlace, kHiddenPlace + 10, kHiddenPlace + 10);
    if (!realized_) {
        setBounds(hiddenPlace);
        return;
    }
    numberControls(0);
    setSwitch(expand_, true);
    setSwitch(visibility_, true);
    setSwitch(lock_, false);
    setTriSwitch(trackSolo_, 0);
    setSwitch(editorVisibility_, true);
    setTriSwitch(editorSolo_, 0);
    // Binding a member shows the link switch and the menu as the member asks; a new row has them hidden.
    if (link_ != nullptr) {
        setSwitch(link_, true);
        link_->setToolTip("Link/Unlink Text Characters");
        if (!link_->isHidden()) link_->hide();
    }
    if (selectChildren_ != nullptr) {
        selectChildren_->enable();
        if (!selectChildren_->isHidden()) selectChildren_->hide();
    }
    if (animationMenu_ != nullptr && !animationMenu_->isHidden()) animationMenu_->hide();
    if (editField_ != nullptr && !editField_->isHidden()) editField_->hide();
    // A made row stays where it is, hidden: a rebuild of the same tree puts it back at the same place, and a
    // window left where it is is not moved or drawn again.
    if (!isHidden()) hide();
}

// ---- the row's own switches

void VellLayer::passToList(int commandId, int value) {
    auto* holder = dynamic_cast<VellLayerHolder*>(parent());
    if (holder == nullptr) return;
    // The list checks that the id it decodes still names this row: ids last only until the next layout.
    holder->setSender(this);
    holder->sendCommand(commandId, value, ovControl::kNotifyKind);
}
