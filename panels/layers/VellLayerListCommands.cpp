// VellLayerList: the commands of the scroll bar, the button bar, the holder and the rows.
#include "animation/VellTrackManager.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellTrackControl.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinUser.h"
#include "render/RenderItemUnit.h"
#include "scene/SceneMember.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovScrollbar.h"

namespace {

// Panel kinds the list refreshes.
constexpr int k3DPreview = 1;
constexpr int kAnimationTimeline = 2;
constexpr int kAnimationControls = 3;
constexpr int kObjectDrawing = 14;
constexpr int kObjectListPanel = 15;

// Row command values.
constexpr int kArrowUp = -107;
constexpr int kArrowDown = -108;
constexpr int kDeleteKey = -106;
constexpr int kDoubleClick = -105;
constexpr int kSwitchChanged = -102;
constexpr int kDropped = 14;
constexpr int kDroppedInto = 15;
// Of the values below this, onCommand acts on the start of a switch change alone and reports them
// all as not handled.
constexpr int kLowestHandledValue = -1000;
// Splits the id space: a smaller id is a row number times the block size plus a control, an id
// from here on belongs to the list's own bars and holder.
constexpr int kFirstListId = 1000000;

// GetKeyState puts the pressed state in the high bit. The mask drops the low bit, which tells
// whether the key is toggled and would make a released key look held.
bool keyHeld(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

void beep() {
    MessageBeep(0);
}

} // namespace

// The value travels under the list's own id, so the parent can tell which list reports. A list
// without a parent reports nothing.
void VellLayerList::tellOwner(int value) {
    if (parent() != nullptr) parent()->sendCommand(id(), value, kNotifyKind);
}

void VellLayerList::layoutAndInvalidate() {
    layoutRows();
    invalidate();
}

// Sorts commands by id: list ids go to onListCommand and row ids to onRowCommand. The result tells
// the caller whether the command was consumed, so refused ids return true as well.
bool VellLayerList::onCommand(ovEvent& event) {
    const int value = event.value;
    if (value < kLowestHandledValue) {
        // A switch starts its change: the undo record is taken before the model changes.
        if (value == ovControl::kChangeStarts) takeSwitchUndo(event.commandId);
        return false;
    }
    // The event's own flag or the key's present state is enough, so a command sent without
    // modifiers still honours a held key.
    const bool ctrl = event.control || keyHeld(VK_CONTROL);
    const bool shift = event.shift || keyHeld(VK_SHIFT);
    // Rows past the 16-id numbering carry no id: their commands are refused rather than read as someone else's.
    if (event.commandId < 0) {
        beep();
        return true;
    }
    // With no rows there is no row to look up, so even a row id goes to the list, where an id
    // matching no case just lays the list out again.
    if (event.commandId >= kFirstListId || rows_.isEmpty()) return onListCommand(event, ctrl);
    return onRowCommand(event, ctrl, shift);
}

// Runs while the model still holds the old state. It collects the members that onRowCommand will
// change once the switch reports its new value, so both must agree on which rows are affected.
void VellLayerList::takeSwitchUndo(int commandId) {
    if (host_ == nullptr || commandId < 0 || commandId >= kFirstListId) return;
    // With blocks of 16 ids, command 35 gives 35 / 16 = row 2. The remainder, control 3, does not
    // matter here.
    VellLayer* row = rowAtIndex(commandId / VellLayer::idBlockSize());
    if (row == nullptr || row->member() == nullptr) return;
    DynArray<SceneMember*> members;
    members.append(row->member());
    // A switch of a selected row changes the other selected rows too.
    if (row->isSelected()) {
        DynArray<VellLayer*> all;
        collectAllRows(all);
        for (VellLayer* other : all)
            if (other != row && other->isSelected() && other->member() != nullptr)
                members.appendUnique(other->member());
    }
    // One call with the whole set makes a single record for the switch, however many selected rows
    // follow it.
    host_->recordSwitchUndo(members);
}

// Cases that end in break share the layout and repaint at the bottom. Cases that return have
// either done their own refresh or changed nothing that needs one.
bool VellLayerList::onListCommand(const ovEvent& event, bool ctrl) {
    // Open name edits are closed first, so the command works with the names as typed.
    commitNameEdits();
    switch (event.commandId) {
    case kScrollBarId:
        if (scrollBar_ == nullptr) return true;
        switch (event.eventKind) {
        case ovEvent::kLineDown: scrollBar_->lineBy(1); break;
        case ovEvent::kLineUp: scrollBar_->lineBy(-1); break;
        case ovEvent::kPageDown: scrollBar_->pageBy(1); break;
        case ovEvent::kPageUp: scrollBar_->pageBy(-1); break;
        case ovEvent::kThumbPosition: scrollBar_->setPosition(event.value); break;
        // Other scroll events leave the position alone, so the rows need no new layout.
        default: return true;
        }
        break;
    case kCreateLathe:
        if (host_ != nullptr && !host_->createLatheObject(ctrl)) {
            ovMessageBox("\rSelect a Track Layer and try again.", nullptr);
            // A refused lathe has added no row, so the layout is skipped.
            return true;
        }
        break;
    case kCreateNull:
        if (host_ != nullptr) host_->createNullObject(ctrl);
        break;
    case kCreatePrimitive:
        if (host_ != nullptr) host_->createPrimitiveObject(ctrl);
        break;
    case kCreateText:
        if (host_ != nullptr) host_->createTextObject(ctrl);
        break;
    case kOpenIllustrator:
        if (host_ != nullptr) host_->openIllustratorFile(ctrl);
        break;
    case kImportModel:
        if (host_ != nullptr) host_->import3DModel(ctrl);
        break;
    case kAddProjectFromDisk:
    case kAddCurrentProject:
        // Both ids share one call and differ in the flag. No row is passed here, while
        // onRowCommand passes the row whose item is to be edited.
        if (host_ != nullptr) host_->addOrEditRenderItem(event.commandId == kAddCurrentProject, nullptr);
        break;
    case kDelete: deleteSelection(event.value); return true;
    case kGroup:
        if (mode_ == kObjectList) groupSelection();
        return true;
    case kUngroup:
        if (mode_ == kObjectList) ungroupSelection(true);
        return true;
    case kConvert: convertSelectionCommand(host_); break;
    case kHolderId: onHolderNotification(event.value); return true;
    default: break;
    }
    layoutAndInvalidate();
    return true;
}

// A value of 0 asks the user first; any other value deletes at once. An empty selection beeps
// before the question can appear.
void VellLayerList::deleteSelection(int value) {
    if (rows_.isEmpty() || firstSelectedRow() == nullptr) {
        beep();
        return;
    }
    if (value == 0) {
        const char* question = mode_ == kRenderQueue
                                   ? "\rWould you like to delete the selected render items?\r\rThis cannot be undone."
                                   : "\rWould you like to delete the current selection?";
        constexpr int kYes = 1, kAlertStyle = 4;
        // Any answer other than Yes, including a dismissed alert, leaves the selection as it is.
        if (ovAlert(nullptr, question, "Yes", "No", nullptr, kAlertStyle, "") != kYes) return;
    }
    if (mode_ == kRenderQueue) {
        if (host_ != nullptr) host_->deleteSelectedRenderItems();
        invalidate();
        return;
    }
    deleteSelectedMembers();
}

// The host deletes first, since the panels, the owner and the layout that follow must all read the
// scene without the deleted objects.
void VellLayerList::deleteSelectedMembers() {
    if (host_ != nullptr) {
        host_->deleteSelectedObjects();
        for (int kind : {k3DPreview, kObjectDrawing, kObjectListPanel}) host_->refreshPanel(kind);
    }
    tellOwner(kSelectionChanged);
    layoutAndInvalidate();
}

// A click on empty space clears the selection, a drop there makes a new track. Any value still
// ends in the shared refresh and takes the focus.
void VellLayerList::onHolderNotification(int value) {
    if (value == VellLayerHolder::kClickedEmptySpace) {
        if (mode_ == kRenderQueue) {
            // In the render queue the selection is cleared on the rows themselves; in the other
            // modes the host clears it and the rows are refreshed from it below.
            deselectAllRows();
        } else if (host_ != nullptr) {
            host_->deselectAll();
            host_->syncSelection();
            for (int kind : {kAnimationTimeline, kAnimationControls, kObjectListPanel}) host_->refreshPanel(kind);
        }
    } else if (value == VellLayerHolder::kDroppedOnEmptySpace && mode_ == kObjectList && host_ != nullptr) {
        host_->newObjectTrackFromTimeline();
    }
    refreshAllRows();
    invalidate();
    if (host_ != nullptr) {
        host_->syncSelection();
        host_->refreshPanel(kObjectDrawing);
    }
    ovSetFocus(this);
}

// The order of the tests matters: keys, drops and special controls are taken out first, because
// whatever value is left between -100 and 0 or above 0 is read as a drag over that many rows.
bool VellLayerList::onRowCommand(const ovEvent& event, bool ctrl, bool shift) {
    commitNameEdits();
    // Quotient and remainder undo the numbering: with blocks of 16, id 35 is control 3 of row 2.
    const int n = event.commandId / VellLayer::idBlockSize();
    const int control = event.commandId % VellLayer::idBlockSize();
    const int value = event.value;
    VellLayer* row = rowAtIndex(n);
    // Ids are only valid until the next layout: a row that sends an id now naming another row is ignored.
    VellLayer* sender = holder_->sender();
    // Without a known sender the id alone decides. A mismatch counts as handled, so the stale
    // command goes no further.
    if (row == nullptr || (sender != nullptr && sender != row)) return true;

    if (value == kArrowUp || value == kArrowDown) {
        stepToNeighbour(row, value, shift);
        return true;
    }
    if (mode_ == kRenderQueue && value == kDeleteKey) {
        // Goes through the list's own delete command with value 0, the value that makes
        // deleteSelection ask before deleting.
        sendCommand(kDelete, 0, kNotifyKind);
        return true;
    }
    if (mode_ == kRenderQueue && control == VellLayer::kRenderStatus) {
        // Works as a toggle: any other status goes back to not rendered, and a not rendered item
        // takes its CompletedStatus again.
        if (RenderItemUnit* item = row->renderItem())
            item->Status =
                item->Status != RenderItemUnit::kNotRendered ? RenderItemUnit::kNotRendered : item->CompletedStatus;
        if (host_ != nullptr) {
            host_->saveRenderList();
            host_->layoutRenderList();
        }
        layoutRows();
        return true;
    }
    if (mode_ == kRenderQueue && (control == VellLayer::kOutputLocation || value == kDoubleClick)) {
        // The row becomes the sole selection and is repainted before the host is called; the
        // second invalidate shows whatever the edit changed.
        deselectAllRows();
        row->setRowSelected(true);
        invalidate();
        if (host_ != nullptr) host_->addOrEditRenderItem(false, row);
        invalidate();
        return true;
    }
    if (control == VellLayer::kTextBatch) {
        if (mode_ == kRenderQueue && host_ != nullptr) {
            host_->runRenderOptions(row);
            host_->saveRenderList();
        }
        invalidate();
        return true;
    }
    if (control == VellLayer::kNameField) {
        tellOwner(kSelectionChanged);
        return true;
    }
    if (value == kDropped || value == kDroppedInto) {
        onDropCommand(row, ctrl);
        return true;
    }
    if (control == VellLayer::kAnimationMenu) {
        tellOwner(kExpansionChanged);
        return true;
    }
    // Switch and key values lie at or below -102, so they cannot be mistaken for a drag distance,
    // and 0 is a plain command.
    if (value != 0 && value > -100) {
        // A drag across a switch column, by value shown rows.
        const int from = visibleIndexOf(row);
        if (from >= 0) {
            const int step = value > 0 ? 1 : -1;
            // The end is exclusive and one step past the last row. From row 5 with value -2 the
            // step is -1 and the loop visits 4 and 3, stopping at 2. Running off the list ends it
            // earlier.
            for (int i = from + step; i != from + value + step; i += step) {
                VellLayer* target = rowAtVisibleIndex(i);
                if (target == nullptr) break;
                target->copyToggleFrom(control, *row);
            }
        }
    } else if (value == kSwitchChanged && control == VellLayer::kExpand) {
        // Expanding is tested before the selected rows are considered, so it stays with this one
        // row. It is the one path here that returns false.
        refreshAllRows();
        tellOwner(kExpansionChanged);
        layoutRows();
        return false;
    } else if (value == kSwitchChanged && row->isSelected()) {
        passSwitchToSelectedRows(row, control);
    }
    refreshAllRows();
    tellOwner(kSelectionChanged);
    layoutAndInvalidate();
    return true;
}

// Copies the row's resulting state instead of toggling each row, so rows that differed before end
// up alike. Solo and ghost are passed together.
void VellLayerList::passSwitchToSelectedRows(VellLayer* row, int control) {
    DynArray<VellLayer*> all;
    collectAllRows(all);
    for (VellLayer* other : all) {
        if (other == row || !other->isSelected()) continue;
        switch (control) {
        case VellLayer::kVisibility: other->setVisibility(row->isVisible()); break;
        case VellLayer::kLock: other->setLocked(row->isLocked()); break;
        case VellLayer::kEditorVisibility: other->setEditorVisibility(row->isEditorVisible()); break;
        case VellLayer::kEditorSolo: other->setEditorSolo(row->isEditorSolo(), row->isEditorGhost()); break;
        // The track solo is each track's own.
        default: break;
        }
    }
}

// Moves by shown rows, so children of collapsed rows are skipped. Without shift the old selection
// is dropped first; with shift it is extended.
void VellLayerList::stepToNeighbour(VellLayer* row, int value, bool shift) {
    if (!shift) deselectAllRows();
    const int at = visibleIndexOf(row);
    // A row that is not shown gives -1 and therefore no target. The test below also stops a step
    // up from row 0, where the index would be -1.
    VellLayer* target = at >= 0 ? rowAtVisibleIndex(value == kArrowUp ? at - 1 : at + 1) : nullptr;
    if (target == nullptr || (value == kArrowUp && at == 0)) return;
    if (mode_ == kRenderQueue) {
        target->sendCommand(target->id(), 0, kNotifyKind);
        target->setRowSelected(true);
        ovSetFocus(target);
        return;
    }
    if (mode_ == kTimeline) {
        // The track row level with the name is pressed, as a click on it selects the track.
        auto* area = dynamic_cast<VellMultiTrackControl*>(parent());
        // The name links the row to its track. If the parent is another kind of control, the index
        // stays -1 and no press is sent, but the focus still moves.
        const int index = area != nullptr ? area->manager().findTrackIndexByNodeName(target->name()) : -1;
        if (VellTrackControl* trackRow = area != nullptr ? area->trackControl(index) : nullptr) {
            ovEvent press;
            press.shift = shift;
            trackRow->onMouseDown(press);
        }
        refreshAllRows();
        ovSetFocus(target);
        return;
    }
    // The host selects by name and the rows then read the selection back in refreshAllRows. A row
    // without a member gets the focus alone.
    if (target->member() != nullptr && host_ != nullptr) {
        host_->selectObjectByName(target->name(), shift);
        host_->syncSelection();
    }
    refreshAllRows();
    ovSetFocus(target);
}
