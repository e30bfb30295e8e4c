// VellLayer: selection by clicks, the pointer and the keys.
#include <algorithm>
#include <cstdlib>

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "render/RenderItemUnit.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovEditField.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"

namespace {

// Turns clicks, pointer moves and keys into selection changes and commands for the list. A press
// on an unselected row makes the selection at once and sets pressHandled_; the release selects
// only while that flag is still clear, so one click does not select twice. Moving the pointer far
// enough sets the flag too, which keeps a drag from changing the selection when it ends. Where a
// handler holds a Watch, it returns without touching the row again once the Watch reports it gone.
constexpr int kSpaceKey = 32;
constexpr int kBackspaceKey = 8;
constexpr int kUpKey = 1038;
constexpr int kDownKey = 1040;
constexpr int kDeleteKey = 1046;

// The row and its descendants take the state, the scene's members with them.
void selectSubtree(VellLayer* row, bool on) {
    // The rows are gathered before the first one changes, because setSelected can notify the scene
    // along the way.
    DynArray<VellLayer*> subtree;
    row->collectSubtree(subtree);
    for (VellLayer* each : subtree) each->setSelected(on, true);
}

} // namespace

// ---- click selection

void VellLayer::selectByClick(const ovEvent& event) {
    // Shift is tested first, then control, then alt. The shift and control cases return before the
    // list is told to clear, so only the other two start from an empty selection.
    VellLayerList* owner = list();
    if (event.shift) {
        // The range runs from the list's first selected row, not from the row clicked last. The
        // anchor has to be found before deselectAllRows, which would leave none.
        VellLayer* anchor = owner != nullptr ? owner->firstSelectedRow() : nullptr;
        const int from = anchor != nullptr ? owner->visibleIndexOf(anchor) : -1;
        const int to = owner != nullptr ? owner->visibleIndexOf(this) : -1;
        if (anchor != nullptr && from >= 0 && to >= 0) {
            owner->deselectAllRows();
            // Either end may come first: from 6 to 2 walks rows 2 to 6. Each row brings its
            // subtree, so the selection can reach past the range.
            for (int i = std::min(from, to); i <= std::max(from, to); ++i)
                if (VellLayer* row = owner->rowAtVisibleIndex(i)) selectSubtree(row, true);
        } else {
            setRowSelected(true);
            selectSubtree(this, isSelected());
        }
        return;
    }
    if (event.control) {
        setRowSelected(!isSelected());
        selectSubtree(this, isSelected());
        return;
    }
    // The list clears the selection on -100 before the new one is made.
    passToList(id(), kPressedOutside);
    if (event.alt && owner != nullptr) {
        // Climbs to the topmost row above this one, so that an alt click selects everything below
        // it, siblings of the clicked row included.
        VellLayer* top = this;
        while (VellLayer* up = owner->parentRowOf(top, nullptr)) top = up;
        DynArray<VellLayer*> below;
        owner->collectDescendantsOf(top, below);
        for (VellLayer* row : below) row->setSelected(true, true);
        // This comes after the additions, so that the clicked row's member ends as the primary one
        // and not the last row collected.
        SceneMember* bound = member();
        if (bound != nullptr && bound->scene() != nullptr) bound->scene()->makePrimarySelected(bound);
        return;
    }
    setRowSelected(true);
    selectSubtree(this, true);
}

bool VellLayer::isSelectedForPress() const {
    if (kind_ == kRenderRow) return rowSelected_;
    // Both the track and the member must be selected. If only one is, the press goes on and
    // selects the row anew.
    if (kind_ == kTrackRow) {
        SceneMember* bound = member();
        return isSelected() && bound != nullptr && bound->isSelected();
    }
    return isSelected();
}

// ---- the pointer

bool VellLayer::onMouseDown(ovEvent& event) {
    pressHandled_ = false;
    setDropState(false, false, false);
    // A press left of the name belongs to the switches and the indent: it leaves pressX_ and
    // pressY_ as they were and starts no drag.
    if (event.position.x() < nameLeft()) {
        passToList(id(), kPressedOutside);
        return false;
    }
    pressX_ = event.position.x();
    pressY_ = event.position.y();
    Watch watch(this);
    ovDragCtl::onMouseDown(event);
    if (watch.gone()) return false;
    // A press on a selected row leaves the selection to the release, so that the whole selection can be dragged.
    if (isSelectedForPress()) return false;
    // A track row sets the selection itself, in the track manager and then in the scene; other
    // rows only send a command.
    if (kind_ == kTrackRow) {
        VellLayerList* owner = list();
        VellLayerListHost* host = owner != nullptr ? owner->host() : nullptr;
        VellTrackManager* tracks = host != nullptr ? host->trackManager() : nullptr;
        SceneMember* bound = member();
        if (tracks != nullptr && bound != nullptr) {
            tracks->selectTrackControl(tracks->trackControlOfObject(bound), event.shift, true);
            tracks->selectTrackSegments(-1, true);
            if (bound->scene() != nullptr) {
                if (event.shift)
                    bound->scene()->addToSelection(bound, {.notify = true});
                else
                    bound->scene()->selectOnly(bound, true);
            }
            if (event.alt) tracks->selectObjectsOfSelectedTracks(nullptr);
        }
        // The host is synchronized once the track and scene selections both stand.
        if (host != nullptr) host->syncSelection();
        passToList(id(), 0);
        if (watch.gone()) return false;
    } else {
        sendCommand(id(), 0, kNotifyKind);
        if (watch.gone()) return false;
    }
    pressHandled_ = true;
    return false;
}

// Reads the cursor from the system, so it also works where no event position is given, as in
// onMouseLeave. A client width of 200 accepts x from 0 to 199. Without a window or a cursor
// position the answer is false, which ends a rename.
bool VellLayer::isPointerOverRow() const {
    POINT cursor{0, 0};
    if (nativeHandle() == nullptr || !GetCursorPos(&cursor)) return false;
    ScreenToClient(nativeHandle(), &cursor);
    ovRect client;
    getClientRect(client);
    return cursor.x >= 0 && cursor.y >= 0 && cursor.x < client.width() && cursor.y < client.height();
}

bool VellLayer::onMouseMove(ovEvent& event) {
    // The pointer over another row, or gone from this one, ends a rename in place; over the edit field, which
    // lies on the row, it does not.
    if (!isPressed()) {
        // Going through the list also ends a rename on another row.
        if (VellLayerList* owner = list())
            owner->commitNameEditsAwayFromPointer();
        else
            commitNameEditIfPointerAway();
        return ovDragCtl::onMouseMove(event);
    }
    Watch watch(this);
    ovDragCtl::onMouseMove(event);
    if (watch.gone()) return false;
    // Each axis is measured alone from the press, and the flag stays set if the pointer comes
    // back.
    if (std::abs(event.position.x() - pressX_) >= kClickSlop || std::abs(event.position.y() - pressY_) >= kClickSlop)
        pressHandled_ = true;
    return false;
}

bool VellLayer::onMouseUp(ovEvent& event) {
    Watch watch(this);
    // The row makes its own selection on release; the control's release command would make another.
    const bool wasSuppressed = releaseNotificationSuppressed();
    suppressReleaseNotification(true);
    ovDragCtl::onMouseUp(event);
    if (watch.gone()) return false;
    // The earlier value is put back, not false, so that a suppression already in force outlasts
    // this release.
    suppressReleaseNotification(wasSuppressed);
    // The release that ends a double click finds the name being edited: it selects nothing, or the selection's
    // command would end the edit before anything is typed.
    if (isEditingName()) {
        pressHandled_ = false;
        return false;
    }
    if (event.position.x() < nameLeft() && !pressHandled_) {
        pressHandled_ = false;
        return false;
    }
    // A press on a selected row that did not become a drag arrives here with the flag clear, and
    // its selection is made now.
    if (!pressHandled_ && !isLocked()) {
        sendCommand(id(), 0, kNotifyKind);
        if (watch.gone()) return false;
        if (kind_ != kRenderRow)
            if (VellLayerList* owner = list(); owner != nullptr && owner->host() != nullptr)
                if (VellTrackManager* tracks = owner->host()->trackManager()) tracks->syncTimelineWithSelection();
    }
    ovSetFocus(this);
    invalidate();
    pressHandled_ = false;
    setDropState(false, false, false);
    return false;
}

void VellLayer::commitNameEditIfPointerAway() {
    if (isEditingName() && !isPointerOverRow()) commitNameEdit();
}

void VellLayer::onMouseLeave(void* arg) {
    commitNameEditIfPointerAway();
    ovDragCtl::onMouseLeave(arg);
}

bool VellLayer::onDoubleClick(ovEvent& event) {
    if (event.position.x() < nameLeft()) {
        onMouseUp(event);
        return false;
    }
    Watch watch(this);
    // The release is finished before the rename begins, since it can send the selection command
    // and moves the focus to the row.
    onMouseUp(event);
    if (watch.gone()) return false;
    if (kind_ == kRenderRow) {
        passToList(id(), kRenderItemDoubleClicked);
        return false;
    }
    endEditsOfList();
    beginNameEdit();
    return false;
}

// ---- keys

bool VellLayer::onKeyDown(ovEvent& event) {
    switch (event.key) {
    case kSpaceKey: sendCommand(id() + kExpand, 0, kNotifyKind); return false;
    case kUpKey: passToList(id(), kArrowUp); return false;
    case kDownKey: passToList(id(), kArrowDown); return false;
    case kDeleteKey:
    case kBackspaceKey:
        // Only a render row uses these keys itself; on other rows they go on to the base control.
        if (kind_ == kRenderRow) {
            passToList(id(), kRenderItemDeleteKey);
            return false;
        }
        break;
    default: break;
    }
    // The global shortcuts belong to the window around the panels.
    return ovDragCtl::onKeyDown(event);
}

bool VellLayer::onKeyUp(ovEvent& event) {
    // The press of this key was used up in onKeyDown, so its release is kept from the base control
    // as well.
    if (event.key == kSpaceKey) return false;
    return ovDragCtl::onKeyUp(event);
}
