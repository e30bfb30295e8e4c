// VellFrameWindow: the set-up window's keys, its edit commands and its focus reactions.
#include "app/VellFrameWindow.h"

#include <algorithm>
#include <cctype>

#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/SetupWindowActions.h"
#include "app/VellFrameManager.h"
#include "foundation/BusyCursor.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/VellObjectPanels.h"
#include "panels/VellPanelStandIn.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFrameWindowHost.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovTickSource.h"

namespace {

namespace kinds = setup_panels;

// Named keys as the toolkit delivers them.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kLineFeed = 10;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kBackquote = 96;
constexpr int kAltGraveKey = 168;
constexpr int kHome = 1036;
constexpr int kLeft = 1037;
constexpr int kUp = 1038;
constexpr int kRight = 1039;
constexpr int kDown = 1040;
constexpr int kDelete = 1046;

// Edit and File menu commands the keys give.
constexpr int kCutCommand = 2004;
constexpr int kCopyCommand = 2005;
constexpr int kPasteCommand = 2006;
constexpr int kPasteOnNewLayerCommand = 2007;
constexpr int kDuplicateCommand = 2013;
constexpr int kNewSceneCommand = 1001;

// Panel commands.
constexpr int kSelectCommand = 2;
constexpr int kSelectAll = 1001;
constexpr int kDeselectAll = 1002;
// Command numbers have meaning only together with a panel kind: 10 deletes objects in the object
// controls and starts the movie render in the output panel.
constexpr int kDeleteObjectsCommand = 10;
constexpr int kRenderTestCommand = 6;
constexpr int kRenderMovieCommand = 10;
constexpr int kRenderFrameCommand = 11;

// Returns 1 to 9 for either range of digit codes, so '3' and 1051 both give 3. Zero means "no
// digit", which is also the answer for '0' and 1048.
int digitOf(int key) {
    if (key >= '1' && key <= '9') return key - '0';
    if (key >= 1049 && key <= 1057) return key - 1048;
    return 0;
}

bool isArrow(int key) {
    return key == kLeft || key == kUp || key == kRight || key == kDown;
}

// A member just below the scene root stands for a track.
bool selectionHasTrackNode(SceneX& scene) {
    // Selected members that are not DAGNodes give a null cast and are passed over.
    for (int i = 0; i < scene.selectionCount(); ++i) {
        auto* node = dynamic_cast<DAGNode*>(scene.selectionAt(i));
        if (node != nullptr && node->isTopLevel()) return true;
    }
    return false;
}

} // namespace

VellFrameWindow::VellFrameWindow(const ovRect& rect, ovWindow* parent, const char* title, bool topBarEnabled,
                                 const ovWindowOptions& options, const ovFrameTree* layout)
    : ovFrameWindow(rect, parent, title, topBarEnabled, options, layout),
      previousDefaultOwner_(ovDefaultOwnerWindow()) {
    // The previous owner was already read in the initializer list; reading it after this call
    // would only give this window back.
    ovSetDefaultOwnerWindow(nativeHandle());
}

VellFrameWindow::~VellFrameWindow() {
    ovSetDefaultOwnerWindow(previousDefaultOwner_);
}

bool VellFrameWindow::onCommand(ovEvent& event) {
    // The menu bar and the accelerators send their numbers without a sending window.
    const bool fromMenu = event.message == WM_COMMAND && event.lParam == 0 && HIWORD(event.wParam) <= 1;
    // A number that routeMenuCommand does not take, or any number while there is no application,
    // goes on to the base class.
    if (fromMenu)
        if (OrvalisApp* app = OrvalisApp::instance())
            if (routeMenuCommand(*app, event.wParam)) return true;
    ovFrameWindow::onCommand(event);
    return true;
}

bool VellFrameWindow::onOtherMessage(ovEvent& event) {
    // Windows sends WM_INITMENU before a menu is shown, so the items are brought up to date just
    // in time.
    if (event.message == WM_INITMENU) {
        if (OrvalisApp* app = OrvalisApp::instance()) app->updateMenus();
        return false;
    }
    if (event.message == WM_CLOSE) {
        if (host() != nullptr) host()->endSetupLoop();
        return false;
    }
    // The window lost its activation (WA_INACTIVE).
    if (event.message == WM_ACTIVATE && LOWORD(event.wParam) == 0) deactivated();
    return true;
}

// Does nothing when no frame manager is set or no panel of that kind is found, so callers need no
// check of their own.
void VellFrameWindow::sendToPanel(int kind, int command, int value) {
    if (manager_ == nullptr) return;
    if (ovPanelChild* panel = manager_->findPanel(kind))
        panel->sendCommand(command, value, VellFrameManager::kPanelCommandKind);
}

void VellFrameWindow::tellPreview(int how) {
    if (manager_ == nullptr) return;
    ovPanelChild* preview = manager_->findPanel(kinds::k3DPreview);
    if (auto* panel = dynamic_cast<VellPanelStandIn*>(preview))
        panel->selectionChanged(how);
    else if (preview != nullptr)
        preview->selectionChanged();
}

void VellFrameWindow::focusLost() {
    tellPreview(1);
}

void VellFrameWindow::deactivated() {
    if (manager_ != nullptr)
        if (auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(manager_->findPanel(kinds::kAnimationTimeline)))
            timeline->stopPlayback();
    tellPreview(1);
}

bool VellFrameWindow::onKeyDown(ovEvent& event) {
    // Only codes below 128 are folded to upper case, so 'c' (99) is handled as 'C' (67). Named
    // keys such as kLeft (1037) lie outside the range toupper accepts and pass unchanged.
    const int key = event.key < 128 ? std::toupper(event.key) : event.key;
    // Tested before Ctrl, so the backquote zooms with or without the modifier.
    if (key == kBackquote) {
        zoomFrameUnderCursor();
        return false;
    }
    // Every Ctrl press ends here, so Ctrl+Space never starts a tap and Ctrl+Escape does not clear
    // the selection. Keys that the table lacks, such as Delete and Home, still reach plainKey.
    if (event.control) {
        if (!ctrlKey(event, key)) plainKey(event, key);
        return false;
    }
    auto* timeline = manager_ != nullptr
                         ? dynamic_cast<VellAnimTimelinePanel*>(manager_->findPanel(kinds::kAnimationTimeline))
                         : nullptr;
    // Without Alt, and with an object controls panel present, Delete and Backspace remove objects.
    // With Alt they drop through to plainKey, which deletes segments instead.
    if ((key == kDelete || key == kBackspace) && !event.alt && manager_ != nullptr &&
        manager_->findPanel(kinds::kObjectControls) != nullptr) {
        sendToPanel(kinds::kObjectControls, kDeleteObjectsCommand, 0);
    } else if (key == kSpace && timeline != nullptr) {
        // Auto-repeat keeps the time of the first press.
        if (timeline->spaceDownTime() == 0) timeline->setSpaceDownTime(std::max<uint32_t>(1, ovTickCount()));
    } else if (key == kEscape) {
        if (actions_ != nullptr)
            if (SceneX* scene = actions_->currentScene()) scene->clearSelection(true);
        // The preview is told even when there was no scene to clear.
        tellPreview(0);
    } else {
        plainKey(event, key);
    }
    return false;
}

bool VellFrameWindow::onKeyUp(ovEvent& event) {
    if (event.key != kSpace || manager_ == nullptr) return false;
    auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(manager_->findPanel(kinds::kAnimationTimeline));
    if (timeline == nullptr) return false;
    // Zero means that no press is recorded. onKeyDown stores at least 1, so a tick count of 0
    // cannot be mistaken for that.
    const uint32_t down = timeline->spaceDownTime();
    // With the press at 1000, a release at 1699 is a tap and one at 1700 is not.
    if (down != 0 && ovTickCount() - down < kSpaceTapTicks) {
        // A running timeline gets the command of the mode it is playing; a stopped one gets the
        // work area command.
        const bool workArea = !timeline->isPlaying() || timeline->isPlayingWorkArea();
        timeline->sendCommand(workArea ? VellAnimTimelinePanel::kPlayWorkAreaCommand
                                       : VellAnimTimelinePanel::kPlayWholeCommand,
                              0, VellFrameManager::kPanelCommandKind);
    }
    // Cleared after a long press too. onKeyDown records a time only when it finds zero, so a
    // leftover value would be measured against the next release.
    timeline->setSpaceDownTime(0);
    return false;
}

// The Ctrl table; false when the key is not in it, so that the plain-key handler gets it.
bool VellFrameWindow::ctrlKey(const ovEvent& event, int key) {
    const bool shift = event.shift;
    if (key == kEnter || key == kLineFeed) {
        if (actions_ != nullptr && actions_->plugIn()) sendCommand(kOkCommand, 0, ovEvent::kCommand);
        return true;
    }
    // Ctrl+1 sends kFirstButtonCommand itself and Ctrl+9 sends that number plus 8.
    if (const int digit = digitOf(key)) {
        sendCommand(kFirstButtonCommand + digit - 1, 0, ovEvent::kCommand);
        return true;
    }
    if (isArrow(key)) {
        timelineStep(key, shift);
        return true;
    }
    using Object = SetupWindowActions::ObjectCommand;
    SetupWindowActions* a = actions_;
    // A key in the table returns true even when it does nothing, as Ctrl+Shift+C does or any
    // action key while actions_ is null. Returning false would pass it to plainKey, where 'C'
    // switches the viewer mode.
    switch (key) {
    case 'X':
        if (a) a->editCommand(kCutCommand);
        return true;
    case 'C':
        if (a && !shift) a->editCommand(kCopyCommand);
        return true;
    case 'V':
        if (a) a->editCommand(shift ? kPasteOnNewLayerCommand : kPasteCommand);
        return true;
    case ',':
        if (a) a->openPreferences();
        return true;
    case 'N':
        if (a) a->fileCommand(kNewSceneCommand);
        return true;
    case 'O':
        if (a) a->openScene();
        return true;
    case 'L':
        if (a) a->objectCommand(Object::Lathe);
        return true;
    case 'F':
        if (a && !shift) a->objectCommand(Object::IllustratorArt);
        return true;
    case 'I':
        if (a) a->objectCommand(shift ? Object::ObjectStats : Object::Import3DModel);
        return true;
    case 'P':
        if (a && !shift) a->objectCommand(Object::Sphere);
        return true;
    case 'T':
        if (a) a->objectCommand(Object::Text);
        return true;
    case 'E':
        if (a) a->objectCommand(Object::Export);
        return true;
    case 'S':
        if (a) a->saveScene();
        return true;
    case 'Z':
        if (a) shift ? a->redo() : a->undo();
        return true;
    case 'Y':
        if (a) a->redo();
        return true;
    case 'A': sendToPanel(kinds::kObjectControls, kSelectCommand, shift ? kDeselectAll : kSelectAll); return true;
    case 'G':
        if (manager_ != nullptr)
            if (auto* objectList = dynamic_cast<VellObjectListPanel*>(manager_->findPanel(kinds::kObjectList))) {
                if (shift)
                    objectList->ungroupSelectedLayers(true);
                else
                    objectList->groupSelectedLayers();
            }
        return true;
    case 'D':
        if (a) a->editCommand(kDuplicateCommand);
        // Not an alternative to the line above: Ctrl+Alt+D duplicates and then also sends the
        // render test.
        if (event.alt) sendToPanel(kinds::k3DPreview, kRenderTestCommand, 0);
        return true;
    case kAltGraveKey:
        if (event.alt) sendToPanel(kinds::k3DPreview, kRenderTestCommand, 0);
        return true;
    case 'M': sendToPanel(kinds::kOutput, kRenderMovieCommand, 0); return true;
    case 'R':
        if (event.alt)
            sendToPanel(kinds::k3DPreview, kRenderTestCommand, 0);
        else
            sendToPanel(kinds::kOutput, kRenderFrameCommand, 0);
        return true;
    default: return false;
    }
}

void VellFrameWindow::timelineStep(int key, bool shift) {
    if (manager_ == nullptr || actions_ == nullptr) return;
    auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(manager_->findPanel(kinds::kAnimationTimeline));
    if (timeline == nullptr) return;
    const SetupWindowActions::FrameRange range = actions_->frameRange();
    const double step = shift ? 10 : 1;
    double frame;
    // Steps are held inside the frame range. With a range of 0 to 100, Shift+Left at 4 would give
    // -6 and stops at 0, and Shift+Right at 97 would give 107 and stops at 100.
    if (key == kLeft || key == kUp)
        frame = std::max<double>(range.start, range.current - step);
    else
        frame = range.current + step >= range.end ? range.end : range.current + step;
    // The cast drops any fraction, so 13.5 becomes frame 13.
    timeline->setTime(static_cast<int>(frame), false);
}

void VellFrameWindow::plainKey(const ovEvent& event, int key) {
    // Arrows act here only with Alt: Right and Down ask for the next segment, Left and Up for the
    // previous one.
    if (isArrow(key)) {
        if (event.alt && actions_ != nullptr)
            actions_->selectNeighbourSegment(key == kRight || key == kDown, event.shift);
        return;
    }
    if (key == kDelete || key == kBackspace) {
        if (event.alt && actions_ != nullptr) actions_->deleteSelectedSegments();
        return;
    }
    // Alt+Home goes to the start of the range, and with Shift to the start of the work area.
    if (key == kHome) {
        if (!event.alt || manager_ == nullptr || actions_ == nullptr) return;
        if (auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(manager_->findPanel(kinds::kAnimationTimeline))) {
            const SetupWindowActions::FrameRange range = actions_->frameRange();
            timeline->setTime(event.shift ? range.workStart : range.start, false);
        }
        return;
    }
    if (actions_ == nullptr) return;
    // -1 means "not chosen". Zero cannot serve for that, because it is the viewer mode of 'C'.
    // Each key sets one of the two.
    int mode = -1, tool = -1;
    switch (key) {
    case 'C': mode = 0; break;
    case 'O': mode = 1; break;
    case 'L': mode = 3; break;
    case 'T': tool = 4; break;
    case 'R': tool = 5; break;
    case 'M': tool = 6; break;
    case 'D': tool = 8; break;
    case 'Z': tool = 9; break;
    case 'S': tool = 11; break;
    case 'V': tool = 12; break;
    // Leaves before tellPreview, so an unassigned key does not disturb the preview.
    default: return;
    }
    if (mode >= 0) actions_->setViewerMode(mode);
    if (tool >= 0) actions_->setViewerTool(tool);
    tellPreview(0);
}

void VellFrameWindow::zoomFrameUnderCursor() {
    if (manager_ == nullptr || holder() == nullptr || holder()->nativeHandle() == nullptr) return;
    POINT cursor{};
    // GetCursorPos gives screen coordinates, while the point passed on is relative to the holder's
    // client area. With that area's corner at (300, 200), a cursor at (450, 260) becomes (150,
    // 60).
    if (!GetCursorPos(&cursor) || !ScreenToClient(holder()->nativeHandle(), &cursor)) return;
    manager_->toggleZoom(ovPoint(cursor.x, cursor.y));
}

// True for a selected track as well, although copySelection then refuses it with a message.
bool VellFrameWindow::canCopy() {
    SceneX* scene = actions_ != nullptr ? actions_->currentScene() : nullptr;
    return scene != nullptr && scene->selectionCount() > 0;
}

bool VellFrameWindow::canPaste() {
    return actions_ != nullptr && actions_->clipboardHasContent();
}

VellFrameWindow::CopyResult VellFrameWindow::copySelection() {
    SceneX* scene = actions_ != nullptr ? actions_->currentScene() : nullptr;
    if (scene == nullptr || scene->selectionCount() == 0) {
        warningBeep();
        return CopyResult::NothingSelected;
    }
    // One track is enough to refuse the whole selection: three objects and a track copy nothing.
    if (selectionHasTrackNode(*scene)) {
        ovMessageBox(kCannotCopyTracks, nullptr);
        return CopyResult::Refused;
    }
    // A failed copyObjects also counts as Refused, which keeps cut from deleting. actions_ cannot
    // be null here, since the scene came from it.
    return actions_->copyObjects(*scene) ? CopyResult::Copied : CopyResult::Refused;
}

bool VellFrameWindow::copy() {
    copySelection();
    return true;
}

bool VellFrameWindow::cut() {
    // Only what went onto the clipboard is deleted: a refused copy deletes nothing.
    if (copySelection() == CopyResult::Copied) actions_->deleteSelectedObjects(true, true, true);
    return true;
}

bool VellFrameWindow::paste(bool offset, bool newLayer) {
    return actions_ != nullptr && actions_->pasteObjects(offset, newLayer);
}

// Only the first selected member decides. If it is a track, the track is duplicated directly;
// otherwise the objects go through the clipboard and are pasted on a new layer. A track further
// down the selection makes copySelection refuse, and nothing is pasted.
bool VellFrameWindow::duplicate(bool offset) {
    SceneX* scene = actions_ != nullptr ? actions_->currentScene() : nullptr;
    if (scene != nullptr && scene->selectionCount() > 0) {
        auto* first = dynamic_cast<DAGNode*>(scene->selectionAt(0));
        if (first != nullptr && first->isTopLevel()) {
            actions_->duplicateSelectedTrack();
            return true;
        }
    }
    if (copySelection() == CopyResult::Copied) paste(offset, true);
    return true;
}

void VellFrameWindow::onIdle() {
    ovFrameWindow::onIdle();
    if (OrvalisApp* app = OrvalisApp::instance()) app->idle();
}
