// VellLayer: renaming in place, rows dropped onto a row, and the row order written into the tracks.
#include <cstring>
#include <string>

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "foundation/NameTable.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"

namespace {

// A drop this close to a row's top or bottom edge goes above or below it; between, into it.
constexpr int kEdgeBand = 5;
// Names of the scene's own members begin with this.
constexpr char kBuiltInNameMark = '|';

VellLayerListHost* hostOf(VellLayerList* list) {
    return list != nullptr ? list->host() : nullptr;
}

} // namespace

bool VellLayer::isObjectLocked() const {
    DAGNode* n = node();
    return n != nullptr && n->isLocked(true);
}

// ---- renaming in place

bool VellLayer::isEditingName() const {
    return editField_ != nullptr && !editField_->isHidden();
}

void VellLayer::beginNameEdit() {
    realize();
    if (editField_ == nullptr) return;
    editField_->setText(label().c_str());
    editField_->show();
    editField_->setBounds(ovRect(expandLeft() + 13, 0, nameRight(), kRowHeight));
    ovSetFocus(editField_);
    editField_->invalidate();
}

void VellLayer::commitNameEdit() {
    if (!isEditingName()) return;
    // The field takes longer texts than a name may be: the name is what fits the field's 64 characters.
    char text[kLongestName + 1] = {};
    editField_->getText(text, sizeof text);
    // Hidden first: the focus loss that hiding brings commits nothing a second time.
    editField_->hide();
    rename(text);
}

void VellLayer::rename(const char* text) {
    if (text == nullptr) return;
    if (kind_ == kRenderRow) {
        itemLabel_ = text;
        return;
    }
    SceneMember* bound = member();
    if (bound == nullptr || text[0] == '\0' || std::strcmp(text, bound->name()) == 0) return;
    // The scene's own members ("|ExtMap1") are named so; a typed name must not take their place.
    if (text[0] == kBuiltInNameMark) {
        MessageBeep(0);
        return;
    }
    char newName[256] = {};
    std::strncpy(newName, text, sizeof newName - 1);
    SceneX* scene = bound->scene();
    if (scene != nullptr && scene->nameTable().contains(newName, true, true) != 0) scene->makeUniqueName(newName);
    const std::string oldName = bound->name();
    AnimTrack* track = trackHead_ ? trackOfMember() : nullptr;
    if (track != nullptr)
        track->renameWithNode(newName);
    else
        bound->rename(newName);
    member_ = NameRef(bound->nameRef());
    trackMemo_.forget();
    if (VellLayerListHost* host = hostOf(list())) host->recordRenameUndo(oldName.c_str(), bound->name());
    invalidate();
    passToList(id(), 0);
}

// ---- dropping rows on this row

bool VellLayer::acceptsDragOf(VellLayer* source) const {
    if (source == nullptr || source->dragKind() != kDragKind || dragKind() != kDragKind) return false;
    if (!source->draggable_ || !draggable_) return false;
    return !source->isObjectLocked() && !isObjectLocked();
}

bool VellLayer::placeDrop(VellLayer* source, const ovEvent& event) {
    const int h = kRowHeight;
    const int y = event.position.y();
    bool above = false, into = false;
    bool accepted = true;
    if (event.position.x() < nameLeft()) {
        accepted = false;
    } else if (source->trackHead_) {
        above = y <= h / 2;
        if (!trackHead_ || (warpTrack_ && !source->warpTrack_)) accepted = false;
        if (source->objectTrack_ && !objectTrack_ && above) accepted = false;
    } else if (trackHead_) {
        into = true;
        if (source->objectTrack_ && !objectTrack_) accepted = false;
    } else if (y <= kEdgeBand) {
        above = true;
    } else if (y < h - kEdgeBand) {
        into = true;
    }
    if (kind_ == kRenderRow) into = false;
    setDropState(accepted, accepted && above, accepted && into);
    return accepted;
}

bool VellLayer::dragEnter(ovDragCtl* source, ovEvent& event) {
    auto* row = dynamic_cast<VellLayer*>(source);
    if (!acceptsDragOf(row)) return false;
    placeDrop(row, event);
    return true;
}

void VellLayer::dragLeave(ovDragCtl*, ovEvent&) {
    setDropState(false, false, false);
}

void VellLayer::dragOver(ovDragCtl* source, ovEvent& event, bool&) {
    auto* row = dynamic_cast<VellLayer*>(source);
    if (!acceptsDragOf(row)) {
        setDropState(false, false, false);
        return;
    }
    placeDrop(row, event);
}

void VellLayer::drop(ovDragCtl* source, ovEvent& event) {
    if (source == this) {
        setDropState(false, false, false);
        return;
    }
    VellLayerList* owner = list();
    VellLayerListHost* host = hostOf(owner);
    if (kind_ == kObjectRow && event.position.x() < nameLeft()) {
        setDropState(false, false, false);
        if (host != nullptr) host->newObjectTrackFromTimeline();
        return;
    }
    // A drop that broke the rules left no highlight; one into a selected row is no drop, nor one onto a row whose
    // member was deleted meanwhile (by another panel or a script).
    const bool dropping = dropHighlight_ && !(dropInto_ && isSelected()) && !hasVanishedMember();
    if (source != nullptr) source->invalidate();
    invalidate();
    const bool objectRows = kind_ != kRenderRow;
    Watch watch(this);
    if (dropping) {
        // The list reads where the rows go from this row's flags.
        dropHighlight_ = false;
        passToList(id(), dropInto_ ? kDroppedInto : kDroppedBeside);
    }
    if (!watch.gone()) setDropState(false, false, false);
    // The panels follow; the rows may be built again from the tracks, this one with them.
    if (objectRows && host != nullptr) host->refreshAfterObjectChange();
}

// ---- the row order in the tracks

void VellLayer::applyOrderToTrack(VellLayer* parentRow, int& rowIndex, int& trackIndex, int& position,
                                  VellTrackManager* tracks) {
    ++rowIndex;
    if (trackHead_) {
        ++trackIndex;
        // The track's node is its first object.
        position = 0;
    } else {
        ++position;
        SceneMember* bound = member();
        AnimTrack* control = tracks != nullptr ? tracks->track(trackIndex) : nullptr;
        if (control != nullptr && bound != nullptr) {
            const double frame = tracks->currentFrame();
            const int at = control->indexOfObject(bound, frame);
            if (at < 0) {
                if (tracks->trackIndexOfObject(bound) >= 0) {
                    DynArray<SceneMember*> moved;
                    moved.append(bound);
                    DynArray<VellLayer*> below;
                    collectDescendants(below);
                    for (VellLayer* row : below)
                        if (row->member() != nullptr) moved.append(row->member());
                    DynArray<SceneMember*> targetObjects;
                    control->collectObjects(targetObjects, frame);
                    SceneMember* after =
                        position >= 1 && position - 1 < targetObjects.count() ? targetObjects[position - 1] : nullptr;
                    tracks->moveObjectsToTrack(trackIndex, moved, after, true, true);
                }
            } else if (at != position) {
                tracks->moveObjectWithinTrack(trackIndex, at, position);
            }
            // The element moves with the parent row's object; under the track's own row, with the track's node.
            SceneMember* parentMember = parentRow != nullptr && !parentRow->trackHead_ ? parentRow->member() : nullptr;
            control->setObjectElementParent(bound, parentMember, frame);
        }
    }
    for (VellLayer* child : children_) child->applyOrderToTrack(this, rowIndex, trackIndex, position, tracks);
}
