// VellLayer: the commands of the row and its controls, linking and the Animation Settings menu.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinUser.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

namespace {

// A command with id 0 and a value below this is left unhandled by the row, unless it is the start
// of a change. The row's own values, such as -100 to -108, lie above it and are handled.
constexpr int kLowestRowValue = -1000;
// The Animation Settings menu's second group.
constexpr int kPerTrackGrouping = 3;
// In the second group the same id is read by the kind of object: 4 is per-segment grouping for a
// top-level object's track, animate-by mode 2 for a text null, and the fragments choice for an
// object with fragments.
constexpr int kPerSegmentGrouping = 4;
constexpr int kAnimateOn = 1;
constexpr int kFirstAnimateBy = 3;
constexpr int kAnimateFragments = 4;
constexpr int kYes = 1;
constexpr int kAlertStyle = 4;

constexpr const char* kPerTrackQuestion =
    "\rThis option will remove any Per-Segment Grouping\ryou have created.\rEach track segment will be given the "
    "current hierarchy,\rwhich may change your animation.\r\rContinue?";
constexpr const char* kPerSegmentNotice =
    "\rPer-Segment Grouping is now on.\r\rYou may change the hierarchy of each segment for this track.";

// The null check lets callers pass a control that has not been made, since a row makes its
// controls late.
void setSwitch(ovPictureButton* button, bool on) {
    if (button == nullptr) return;
    if (on)
        button->setOn();
    else
        button->setOff();
}

void enableButton(ovPictureButton* button, bool on) {
    if (button == nullptr) return;
    if (on)
        button->enable();
    else
        button->disable();
}

} // namespace

// The list is the parent of the row's parent window, not the parent itself. The result is null
// when the row sits elsewhere, so every caller has to check it.
VellLayerList* VellLayer::list() const {
    ovWindow* holder = parent();
    return holder != nullptr ? dynamic_cast<VellLayerList*>(holder->parent()) : nullptr;
}

// Goes through the list so that a rename open in another row ends as well; a row without a list
// can end only its own.
void VellLayer::endEditsOfList() {
    if (VellLayerList* owner = list())
        owner->commitNameEdits();
    else
        commitNameEdit();
}

void VellLayer::selectAllChildren() {
    VellLayerList* owner = list();
    if (owner != nullptr && owner->host() != nullptr && object() != nullptr) owner->host()->selectDescendants(object());
}

// The row's object is only a condition here and is not passed on: what the host deletes is the
// selection.
void VellLayer::deleteSelectedObjects() {
    VellLayerList* owner = list();
    if (owner != nullptr && owner->host() != nullptr && object() != nullptr)
        owner->host()->deleteSelectedObjectsUndoably();
}

bool VellLayer::onCommand(ovEvent& event) {
    const int value = event.value;
    if (event.commandId == 0 && value < kLowestRowValue && value != ovControl::kChangeStarts) return false;
    // The remainder is taken twice because % keeps the sign of a negative difference. With row id
    // 100, command 103 gives 3, the visibility switch; command 97 gives -3, which becomes 13
    // instead of matching no case.
    const int control = ((event.commandId - id()) % idBlockSize() + idBlockSize()) % idBlockSize();
    // The start of a change goes to the list unchanged: the list's owner takes its undo record then. The name
    // field's own start marks the rename, which records its step when it is made.
    if (value == ovControl::kChangeStarts) {
        if (control != kNameField) passToList(event.commandId, value);
        return true;
    }
    switch (control) {
    case kRowItself:
        // The click changes the selection before the list hears of it. Other values, such as the
        // arrow keys, go to the list without touching the selection here.
        if (value == 0) selectByClick(event);
        passToList(event.commandId, value);
        return true;
    case kNameField: endEditsOfList(); return true;
    case kExpand:
        endEditsOfList();
        // Only value 0 turns the switch; this holds for the other switches below too.
        if (value == 0) setExpanded(!isExpanded());
        break;
    case kVisibility:
        endEditsOfList();
        if (value == 0) {
            setVisibility(!isVisible());
            SceneMember* bound = member();
            // The state is read again after the change, so the host syncs the selection only when
            // a selected member has just been hidden, not when one is shown.
            if (!isVisible() && bound != nullptr && bound->isSelected())
                if (VellLayerList* owner = list(); owner != nullptr && owner->host() != nullptr)
                    owner->host()->syncSelection();
        }
        break;
    case kLock:
        endEditsOfList();
        if (value == 0) setLocked(!isLocked());
        break;
    case kTrackSolo:
        endEditsOfList();
        // A warp track has no solo of its own.
        if (warpTrack_) return true;
        if (value == 0 && trackSolo_ != nullptr) {
            // Each press steps through three states: 0 to 1 (solo), 1 to 2 (ghost), and 2 back to
            // 0 (neither).
            const int next = (trackSolo_->state() + 1) % 3;
            setTrackSoloGhost(next == 1, next == 2);
        }
        break;
    case kEditorVisibility:
        endEditsOfList();
        if (value == 0) setEditorVisibility(!isEditorVisible());
        break;
    case kEditorSolo:
        endEditsOfList();
        if (value == 0 && editorSolo_ != nullptr) {
            const int next = (editorSolo_->state() + 1) % 3;
            setEditorSolo(next == 1, next == 2);
        }
        break;
    // Returns with the value as it came, so the list does not receive this as a switch change to
    // pass on to other rows.
    case kSelectChildren:
        selectAllChildren();
        passToList(event.commandId, value);
        return true;
    case kLink: toggleLink(); return true;
    case kAnimationMenu: chooseAnimationSetting(event); return true;
    case kRenderStatus:
    case kOutputLocation:
    case kTextBatch: passToList(event.commandId, value); return true;
    default: return true;
    }
    // The list passes the change on to the other selected rows.
    passToList(event.commandId, kSwitchChanged);
    return true;
}

// ---- linking

void VellLayer::toggleLink() {
    Object* bound = object();
    if (bound == nullptr) return;
    bool isTextNull = false;
    TextBlock* block = textBlockOf(&isTextNull);
    const bool fragments = bound->hasObjectFlag(kObjectHasFragments);
    if (!fragments && block == nullptr) return;
    bool linked = false;
    // Fragments take precedence: an object that has them toggles its own node flag, even if it
    // also has a text block.
    if (fragments) {
        bound->setNodeFlag(kNodeLinkChildren, !bound->hasNodeFlag(kNodeLinkChildren));
        linked = bound->hasNodeFlag(kNodeLinkChildren);
    } else {
        // Any state other than unlinked turns to unlinked.
        block->setLinkState(block->linkState() == TextBlock::kUnlinked ? TextBlock::kLinked : TextBlock::kUnlinked);
        linked = block->linkState() == TextBlock::kLinked;
    }
    setSwitch(link_, linked);
    enableButton(selectChildren_, !linked);
    // The remembered placement holds no link state, so without this the next layout could find the
    // same places and leave the windows as they are.
    forgetPlacement();
    VellLayerList* owner = list();
    VellLayerListHost* host = owner != nullptr ? owner->host() : nullptr;
    // Only linking expands the selection; unlinking leaves it as it was.
    if (linked && bound->scene() != nullptr) {
        bound->scene()->expandSelection();
        if (host != nullptr) host->syncSelection();
    }
    if (host != nullptr) host->tellObjectControls();
    invalidate();
}

// ---- the Animation Settings menu

void VellLayer::chooseAnimationSetting(const ovEvent& event) {
    Object* bound = object();
    if (bound == nullptr || animationMenu_ == nullptr) return;
    VellLayerList* owner = list();
    VellLayerListHost* host = owner != nullptr ? owner->host() : nullptr;
    VellTrackManager* tracks = host != nullptr ? host->trackManager() : nullptr;
    int second = 0;
    const int first = animationMenu_->currentId(&second);
    const bool animate = first == kAnimateOn;
    // Called before each change it covers, so that the undo record holds the state from before.
    const auto recordSelection = [host] {
        if (host != nullptr) host->recordSelectionUndo();
    };
    if (animate != bound->hasObjectFlag(kObjectTrackSwitch)) {
        if (tracks != nullptr) {
            DynArray<SceneMember*> all;
            tracks->collectTracks(all, true);
            // Recorded before the switch is turned, with all the tracks collected above.
            if (host != nullptr) host->recordSwitchUndo(all);
            tracks->setObjectAnimated(bound, animate, event.shift);
        } else {
            bound->setObjectFlag(kObjectTrackSwitch, animate);
        }
    }
    bool isTextNull = false;
    TextBlock* block = layer_model::isTextNull(bound) ? textBlockOf(&isTextNull) : nullptr;
    // The first matching kind decides how the second group is read, so a top-level object is
    // treated by its track even if it is also a text null.
    if (bound->isTopLevel()) {
        AnimTrack* track = trackOfMember();
        if (track != nullptr && second == kPerTrackGrouping && track->animType() != AnimTrack::kPerTrack) {
            if (ovAlert(nullptr, kPerTrackQuestion, "Yes", "No", nullptr, kAlertStyle, "") != kYes) {
                // On refusal the menu goes back to the track's present type; item ids are the type
                // plus 2, so type 2 selects item 4.
                animationMenu_->selectItem(track->animType() + 2);
            } else {
                recordSelection();
                track->setAnimType(AnimTrack::kPerTrack);
                track->applyHierarchyToSegments(tracks != nullptr ? tracks->currentFrame() : 0.0);
                passToList(animationMenu_->id(), 0);
            }
        } else if (track != nullptr && second == kPerSegmentGrouping && track->animType() != AnimTrack::kPerSegment) {
            // The notice appears only when the track leaves per-track grouping, not when it comes
            // from another type.
            if (track->animType() == AnimTrack::kPerTrack) ovMessageBox(kPerSegmentNotice, nullptr);
            recordSelection();
            track->setAnimType(AnimTrack::kPerSegment);
            passToList(animationMenu_->id(), 0);
        }
    } else if (layer_model::isTextNull(bound)) {
        // Choosing the current mode again does nothing in this branch unless Shift is held, which
        // applies it anew. With mode 2, item 4 counts as unchanged.
        const bool unchanged = block != nullptr && second == block->animateByMode() + 2 && !event.shift;
        if (block != nullptr && !unchanged && second >= kFirstAnimateBy) {
            recordSelection();
            block->setAnimateByMode(second - 2);
            if (tracks != nullptr) {
                // The grouping is updated first, so that the tracks are evaluated with the new
                // mode.
                tracks->updateObjectGrouping(bound, false);
                tracks->reevaluateTracks(-1);
            }
            passToList(animationMenu_->id(), 0);
            return;
        }
    } else if (bound->childCount(false) > 0) {
        if (bound->hasObjectFlag(kObjectHasFragments)) {
            const bool fragments = second == kAnimateFragments;
            bound->setObjectFlag(kObjectAnimateFragments, fragments);
            if (tracks != nullptr) {
                tracks->setAnimateFragments(bound, !fragments);
                tracks->reevaluateTrackOfObject(bound);
            }
            if (host != nullptr) host->syncSelection();
        } else if (second >= kPerTrackGrouping) {
            // Item ids start at 3, so item 3 gives group type 1.
            bound->setGroupType(second - 2);
            if (tracks != nullptr) tracks->applyObjectGrouping(bound);
        }
    }
    // The time is set to the frame it already has, so it does not move. A text null whose mode was
    // just applied has returned before this point.
    if (tracks != nullptr) tracks->setCurrentTime(tracks->currentFrame(), true);
    if (host != nullptr) host->syncSelection();
}
