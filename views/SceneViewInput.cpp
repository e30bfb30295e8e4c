// SceneViewInput: how the mouse, the keys and the held modifier keys of a scene view reach its manipulator and
// the panel's tool shelf, how the space bar and Alt lend the view a tool for as long as they are held, and how
// swatches dropped on the view are applied.
#include <cstdlib>

#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

#include "foundation/BusyCursor.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

using namespace ToolShelfId;

namespace {
// The manipulator numbers its modes and tools separately from the ToolShelfId values held in
// currentTool_. Code that sets both, as spaceNavigate does, has to choose a matching pair.
constexpr int kManipulatorCamera = 2;
constexpr int kManipulatorObjects = 0;
constexpr int kCodeTumble = 0, kCodeRoll = 1, kCodeTrack = 2, kCodeDolly = 3;
constexpr int kCodeZoom = 4, kCodeRubberBand = 5, kCodeSplit = 7;
// A gesture becomes a drag once the pointer is this far from the press in both directions.
constexpr int kDragThreshold = 5;

constexpr int kKeyBackspace = 8;
constexpr int kKeyEscape = 27;
constexpr int kKeyHome = 1036;
constexpr int kKeyLeft = 1037;
constexpr int kKeyUp = 1038;
constexpr int kKeyRight = 1039;
constexpr int kKeyDown = 1040;
constexpr int kKeyDelete = 1046;

// Panels that hear of selection changes.
constexpr int kPanel3DPreview = 1;
constexpr int kPanelObjectControls = 4;
constexpr int kPanelLightEditor = 9;
constexpr int kPanelLightingSwatches = 11;
constexpr int kPanelObjectDrawing = 14;
constexpr int kPanelObjectList = 15;

constexpr const char* kTweakWarning =
    "You are about to Tweak something. Using Tweaks may make it difficult to make changes or apply the animation to "
    "other objects. We recommend that you use the Pose controls for positioning objects. \r\r\r\rSee the User Guide "
    "for more about Tweaks.";

// The high bit tells whether the key is down at this moment, independent of which key message is
// being handled.
bool heldNow(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

struct SwatchLook {
    int dropKind;
    int width, height;
};

// Translates a SwatchDragKind into the view's own drop kind and marker size. The two numberings
// differ: an object style is dragged as 3 but dropped as 2, a lighting style is 4 and becomes 3.
// Drop kind 0 makes dragEnter refuse the drag.
SwatchLook swatchLook(int kind) {
    switch (kind) {
    case kDraggedMaterial: return {1, 60, 60};
    case kDraggedObjectStyle: return {2, 74, 83};
    case kDraggedLightingStyle: return {3, 120, 83};
    default: return {0, 0, 0};
    }
}

const SwatchDragSource* swatchOf(ovDragCtl* source) {
    return dynamic_cast<const SwatchDragSource*>(source);
}

// The tool a key of the view selects, -1 for keys that select none.
int toolOfKey(int key) {
    switch (key) {
    case 'T':
    case 't': return kTumble;
    case 'R':
    case 'r': return kRoll;
    case 'M':
    case 'm': return kTrack;
    case 'D':
    case 'd': return kDolly;
    case 'S':
    case 's': return kScale;
    case 'V':
    case 'v': return kArrow;
    case 'Z':
    case 'z': return kZoom;
    default: return -1;
    }
}

// Shares no letter with toolOfKey, so onKeyDown may test the two in either order.
int modeOfKey(int key) {
    switch (key) {
    case 'C':
    case 'c': return kModeCamera;
    case 'O':
    case 'o': return kModeObject;
    case 'L':
    case 'l': return kModeLight;
    default: return -1;
    }
}

// A double click on a fragment means the object it broke from.
Object* editedObjectOf(Object* picked) {
    if (!picked || !picked->hasObjectFlag(kObjectIsFragment)) return picked;
    // A fragment whose parent is not an object gives null, and the double click then edits
    // nothing.
    DAGNode* parent = picked->parent();
    return parent && parent->kindCode() == kMemberObject ? static_cast<Object*>(parent) : nullptr;
}

// The numbers matter to onKeyDown: the odd ones, right (1) and down (3), mean the next segment
// there, the even ones the previous.
int arrowDirection(int key) {
    switch (key) {
    case kKeyLeft: return 0;
    case kKeyRight: return 1;
    case kKeyUp: return 2;
    case kKeyDown: return 3;
    default: return -1;
    }
}
} // namespace

bool VellSceneView::onMouseDown(ovEvent& event) {
    // The press is swallowed while a picture is shown; the release that follows is what ends
    // picture mode.
    if (pictureMode_) return true;
    ovSetFocus(this);
    displayState_.isActiveView = true;
    // Has to run before the modifiers are read, because it settles navigationOverride. While the
    // space bar navigates, Ctrl and Alt choose the lent tool and must not reach the manipulator as
    // modifiers as well.
    spaceNavigate();
    const bool ctrl = event.control && !input_.navigationOverride;
    const bool alt = event.alt && !input_.navigationOverride;
    input_.mouseIsDown = true;
    const ovPoint at = event.position;
    if (manipulator_) {
        manipulator_->setViewSwitches({translucentObjects_, singleTextBlock_});
        manipulator_->press(at.x(), at.y(), event.shift, ctrl, alt);
    }
    input_.pressPoint = input_.mousePoint = at;
    // Both corners start at the press point, giving an empty band; onMouseMove then moves only the
    // second corner.
    if (currentTool_ == kZoom || currentTool_ == kPick || currentTool_ == kArrow) {
        input_.zoomBand[0] = input_.zoomBand[2] = at.x();
        input_.zoomBand[1] = input_.zoomBand[3] = at.y();
    }
    input_.dragStarted = false;
    return ovGLWindow::onMouseDown(event);
}

bool VellSceneView::onMouseMove(ovEvent& event) {
    if (pictureMode_) return true;
    if (!input_.mouseIsDown) return ovGLWindow::onMouseMove(event);
    // Set ahead of the input check below, so onKeyUp cancels a space tap even when this drag is
    // ignored.
    input_.pointerMoved = true;
    // With tool input off, a drag still gets through while the manipulator is in camera mode, so
    // the view can be navigated but nothing in it edited.
    if (!input_.toolInputEnabled && !(manipulator_ && manipulator_->mode() == kManipulatorCamera)) return true;
    if (tweakWarningDue()) {
        warnOfTweak(event);
        return true;
    }
    const ovPoint at = event.position;
    input_.mousePoint = at;
    const bool ctrl = event.control && !input_.navigationOverride;
    const bool alt = event.alt && !input_.navigationOverride;
    if (manipulator_) manipulator_->drag(at.x(), at.y(), event.shift, ctrl, alt, false);
    if (const auto& changed = context_.input.selectionChanged) {
        changed(kPanel3DPreview, 1);
        changed(kPanelLightEditor, 1);
    }
    // Both axes must pass the threshold: a drag 40 pixels right and 3 down leaves dragStarted off.
    // Once set it stays set until the next press, even if the pointer comes back.
    if (std::abs(at.x() - input_.pressPoint.x()) > kDragThreshold &&
        std::abs(at.y() - input_.pressPoint.y()) > kDragThreshold)
        input_.dragStarted = true;
    if (manipulator_ && manipulator_->tool() == kCodeRubberBand) {
        input_.zoomBand[2] = at.x();
        input_.zoomBand[3] = at.y();
    }
    invalidate();
    return ovGLWindow::onMouseMove(event);
}

bool VellSceneView::onMouseUp(ovEvent& event) {
    // Read before navigationOverride is cleared below; afterwards an Alt that only chose the
    // navigation tool would count as a modifier of the release.
    const bool alt = event.alt && !input_.navigationOverride;
    input_.mouseIsDown = false;
    if (pictureMode_) {
        setPictureMode(false);
        onMouseEnter(nullptr);
        ovGLWindow::onMouseUp(event);
        return true;
    }
    input_.mousePoint = event.position;
    // Kept in a local because the flag is cleared next, while the release and the selection sync
    // further down still need to know that this gesture navigated.
    const bool overridden = input_.navigationOverride;
    const SceneViewInputHooks& hooks = context_.input;
    if (overridden) {
        if (showsMainCameraName() && hooks.recordPoseEdit) hooks.recordPoseEdit(false);
        if (manipulator_) {
            // The user's own mode and tool are back before the release is sent. If the space bar
            // is still down, the next spaceNavigate saves them afresh and lends the camera again.
            manipulator_->setMode(input_.savedManipulatorMode);
            manipulator_->setTool(input_.savedManipulatorTool);
        }
        input_.navigationOverride = false;
    }
    // With translucent objects shown, the camera tools and Scale select nothing on release. The
    // range test takes in whatever tool ids are numbered from kTumble to kDolly.
    const bool translucentSkip =
        translucentObjects_ && ((currentTool_ >= kTumble && currentTool_ <= kDolly) || currentTool_ == kScale);
    if (manipulator_) {
        if (!overridden && selectionEnabled_ && !translucentSkip) {
            int group = 0;
            manipulator_->release(input_.groupSelect, &group, alt);
        } else {
            // The gesture ends either way; only what a release selects is skipped.
            manipulator_->release(false, nullptr, alt);
        }
    }
    const int mode = toolShelf_ ? toolShelf_->currentMode() : kModeCamera;
    // Despite its name this marks gestures that must not sync the selection: any use of Zoom, and
    // a camera-mode drag with a tool other than the arrow. Without a tool shelf the mode counts as
    // camera.
    const bool click = currentTool_ == kZoom || (input_.dragStarted && mode == kModeCamera && currentTool_ != kArrow);
    if (input_.toolInputEnabled && !click && currentTool_ != kZoomOut && !editedObjects_.isEmpty() && !overridden &&
        !translucentSkip && hooks.syncSelection)
        hooks.syncSelection();
    if (input_.toolInputEnabled) {
        if (hooks.recordCurrentView) hooks.recordCurrentView();
        for (int& corner : input_.zoomBand) corner = -1;
    }
    if (input_.dragStarted && mode == kModeObject && hooks.selectionChanged) {
        hooks.selectionChanged(kPanelObjectList, 3);
        hooks.selectionChanged(kPanelObjectControls, 0);
    }
    return ovGLWindow::onMouseUp(event);
}

// Moving objects in object mode outside the set mode writes a tweak; the user is told so once per run.
bool VellSceneView::tweakWarningDue() const {
    // The conditions come first and the claim last, because claiming uses up the one warning of
    // the run. Asked earlier, it could be spent on a drag that changes no object.
    if (context_.trackSetMode || !manipulator_ || manipulator_->mode() != kManipulatorObjects) return false;
    const int code = manipulator_->tool();
    if (code == kCodeSplit || code == kCodeRubberBand || code == kCodeZoom) return false;
    SceneX* scene = context_.currentScene();
    if (!scene || scene->selectionCount() == 0) return false;
    return context_.input.claimTweakWarning && context_.input.claimTweakWarning();
}

// The drag that brought the warning is taken back on the spot: a step aside and back, then the release.
void VellSceneView::warnOfTweak(ovEvent& event) {
    // Relies on tweakWarningDue having found a manipulator. For a press at (100, 50) the drags go
    // to (101, 50) and back to (100, 50). The release comes before the message, so mouseIsDown is
    // already off while the message is up and further moves are not taken as dragging.
    const ovPoint press = input_.pressPoint;
    manipulator_->drag(press.x() + 1, press.y(), false, false, false, false);
    manipulator_->drag(press.x(), press.y(), false, false, false, false);
    onMouseUp(event);
    context_.tellUser(kTweakWarning);
}

bool VellSceneView::onDoubleClick(ovEvent& event) {
    if (!input_.toolInputEnabled) {
        onMouseUp(event);
        return true;
    }
    // Asked before onMouseUp, which runs the release and the selection hooks. The window handle is
    // checked after it, since that is the state the pick and the text editor will meet.
    const bool allowed = toolShelf_ && toolShelf_->allowsDoubleClickEdit();
    onMouseUp(event);
    const auto& editText = context_.input.editTextOfObject;
    if (!allowed || !editText || !manipulator_ || !nativeHandle() || isWindowless()) return true;
    if (Object* object = editedObjectOf(manipulator_->pickAt(event.position.x(), event.position.y()))) editText(object);
    return true;
}

void VellSceneView::onMouseLeave(void* arg) {
    // Leaving during a gesture changes nothing, so a drag that runs outside the view keeps its
    // tool until the release.
    if (input_.mouseIsDown || pictureMode_) return;
    displayState_.isActiveView = false;
    // Makes the onModifierKeys call below take its restore branch, which gives lent tools back
    // without looking at the keyboard focus.
    input_.restorePending = true;
    onModifierKeys();
    setCursorResource(-1);
    ovGLWindow::onMouseLeave(arg);
}

bool VellSceneView::keyHeldNow(int virtualKey) {
    return heldNow(virtualKey);
}

// Brings the lent tools in line with the keys held right now. The key and leave handlers call it,
// and it may run any number of times for the same key state: the saved values and flags keep a
// second call from lending twice.
void VellSceneView::onModifierKeys() {
    const bool space = keyboardEnabled_ && heldNow(VK_SPACE);
    const bool alt = heldNow(VK_MENU);
    if (input_.restorePending) {
        input_.restorePending = false;
        // Gives back the manipulator's mode and tool only. If no shelf tool was saved for Alt,
        // spaceNavigating stays set, so a later call with focus and the space bar up still runs
        // endSpaceNavigate.
        if (input_.spaceNavigating && manipulator_) {
            manipulator_->setMode(input_.savedManipulatorMode);
            manipulator_->setTool(input_.savedManipulatorTool);
            input_.navigationOverride = false;
        }
        // The saved tool returns only when both Alt and Ctrl are up; otherwise the pair stays
        // saved for a later call.
        if (input_.springSavedTool != -1 && !alt && !heldNow(VK_CONTROL)) {
            currentTool_ = input_.springSavedTool;
            currentSubTool_ = input_.springSavedSubTool;
            input_.spaceNavigating = input_.zoomOutSwap = false;
            input_.springSavedTool = input_.springSavedSubTool = -1;
            if (toolShelf_) toolShelf_->setToolCursor(currentTool_, currentSubTool_);
            onToolChanged(false, true, true);
        }
        return;
    }
    if (ovFocusedWindow() != this) return;
    // The space bar outranks the Alt swap of Zoom below. While it is held, each call goes through
    // spaceNavigate again, so pressing or releasing Ctrl or Alt changes the lent tool at once.
    if (space) {
        input_.spaceNavigating = true;
        spaceNavigate();
        return;
    }
    if (input_.spaceNavigating) {
        input_.spaceNavigating = false;
        endSpaceNavigate();
        onToolChanged(false, true, true);
    }
    // Whether a pair is saved is told by the saved tool: the 3D Preview's Zoom has no sub-tool (-1), so the
    // saved sub-tool cannot tell it, and Alt's release would otherwise leave the view zooming out.
    if (!input_.zoomOutSwap && alt && input_.springSavedTool == -1 && currentTool_ == kZoom) {
        input_.springSavedTool = kZoom;
        input_.springSavedSubTool = currentSubTool_;
        input_.zoomOutSwap = true;
        currentTool_ = currentSubTool_ = kZoomOut;
        if (toolShelf_) toolShelf_->setToolCursor(kZoomOut, kZoomOut);
    } else if (input_.zoomOutSwap && !alt && input_.springSavedTool != -1) {
        // A tool chosen while Alt was held is not overwritten; only a view still on kZoomOut gets
        // the saved pair back.
        if (currentTool_ == kZoomOut) {
            currentTool_ = input_.springSavedTool;
            currentSubTool_ = input_.springSavedSubTool;
            input_.zoomOutSwap = false;
            input_.springSavedTool = input_.springSavedSubTool = -1;
        }
        if (toolShelf_) toolShelf_->setToolCursor(currentTool_, currentSubTool_);
    }
}

void VellSceneView::spaceNavigate() {
    if (!heldNow(VK_SPACE)) {
        input_.navigationOverride = false;
        return;
    }
    if (!manipulator_) return;
    // Saved on the first call of a navigation only. A repeat would store camera mode and the lent
    // tool over the user's own values, and endSpaceNavigate could not bring them back.
    if (!input_.navigationOverride) {
        input_.savedManipulatorMode = manipulator_->mode();
        input_.savedManipulatorTool = manipulator_->tool();
    }
    manipulator_->setMode(kManipulatorCamera);
    const bool alt = heldNow(VK_MENU), ctrl = heldNow(VK_CONTROL);
    // When tumbling is barred, the choices below fall through: Alt alone gives Track instead of
    // Tumble, and Ctrl+Alt gives Dolly instead of Roll.
    const bool tumbling = !manipulator_->trackOnly() && !translucentObjects_;
    int tool = kTrack, code = kCodeTrack;
    if (alt && ctrl && tumbling) {
        tool = kRoll;
        code = kCodeRoll;
    } else if (ctrl) {
        tool = kDolly;
        code = kCodeDolly;
    } else if (alt && tumbling) {
        tool = kTumble;
        code = kCodeTumble;
    }
    currentTool_ = tool;
    manipulator_->setTool(code);
    if (toolShelf_) toolShelf_->setToolCursor(currentTool_, currentSubTool_);
    input_.navigationOverride = true;
}

void VellSceneView::endSpaceNavigate() {
    if (manipulator_) {
        manipulator_->setMode(input_.savedManipulatorMode);
        manipulator_->setTool(input_.savedManipulatorTool);
    }
    input_.navigationOverride = false;
}

bool VellSceneView::onKeyDown(ovEvent& event) {
    // A view with its keyboard off reports the key as handled and does not offer it to its parent.
    if (!keyboardEnabled_) return true;
    input_.pointerMoved = false;
    const int key = event.key;
    const SceneViewInputHooks& hooks = context_.input;
    // The parent sees the key before the modifiers are re-read. The paths below all end in
    // onModifierKeys, because a press of the space bar or Alt itself also arrives here and has to
    // lend its tool.
    const auto passOn = [&] {
        const bool handled = parent() && parent()->onKeyDown(event);
        onModifierKeys();
        return handled;
    };
    // If the hook declines, the space matches no test below and goes to the parent through the
    // last branch.
    if (key == ' ' && hooks.spaceDown && hooks.spaceDown()) {
        onModifierKeys();
        return true;
    }
    // Ctrl combinations go to the parent, so the letters below choose tools and modes only without
    // Ctrl.
    if (event.control) return passOn();
    if (key == 'F' || key == 'f') {
        // The case matters here, unlike for the tool and mode letters: f passes true and F passes
        // false.
        fitView(key == 'f', nullptr, false);
        invalidate();
    } else if (toolOfKey(key) != -1 || modeOfKey(key) != -1) {
        // Without a shelf the key is still used up. On a shelf that has no Track button, M selects
        // the Hand instead.
        if (toolShelf_) {
            if (modeOfKey(key) != -1)
                toolShelf_->selectMode(modeOfKey(key));
            else if (toolOfKey(key) == kTrack && !toolShelf_->findButton(kTrack))
                toolShelf_->selectTool(kHand, -1, true);
            else
                toolShelf_->selectTool(toolOfKey(key), -1, true);
        }
    } else if (key == kKeyEscape) {
        if (selectionEnabled_) deselectAll();
    } else if (key == kKeyBackspace || key == kKeyDelete) {
        // The key goes on to the parent unless the hook took it, so it is not lost when there is
        // nothing here to delete.
        if (event.alt || !input_.toolInputEnabled || !hooks.deleteKey || !hooks.deleteKey(event.alt)) return passOn();
    } else if (arrowDirection(key) != -1) {
        if (input_.toolInputEnabled && event.alt) {
            const int direction = arrowDirection(key);
            // Alt+Shift+Left has direction 0 and calls stepSegment(false, true): the previous
            // segment, extending the selection.
            if (hooks.stepSegment) hooks.stepSegment(direction == 1 || direction == 3, event.shift);
        } else if (input_.toolInputEnabled && manipulator_) {
            manipulator_->keyStep(arrowDirection(key), event.shift);
            if (hooks.recordPoseEdit) hooks.recordPoseEdit(true);
            invalidate();
            if (hooks.selectionChanged) {
                hooks.selectionChanged(kPanelLightEditor, 0);
                hooks.selectionChanged(kPanelObjectControls, 0);
            }
        }
    } else if (key == kKeyHome) {
        // Home without Alt does nothing, yet counts as handled and does not reach the parent.
        if (input_.toolInputEnabled && event.alt && hooks.timelineToStart) hooks.timelineToStart(event.shift);
    } else {
        return passOn();
    }
    onModifierKeys();
    return true;
}

bool VellSceneView::onKeyUp(ovEvent& event) {
    // pointerMoved must be read before it is cleared below. A space bar released after a drag was
    // a navigation and not a tap; with the mouse button still down, the release of any key cancels
    // the tap.
    if ((input_.mouseIsDown || (event.key == ' ' && input_.pointerMoved)) && context_.input.spaceTapCancelled)
        context_.input.spaceTapCancelled();
    input_.pointerMoved = false;
    onModifierKeys();
    return parent() ? parent()->onKeyUp(event) : false;
}

void VellSceneView::deselectAll() {
    if (!selectionEnabled_) return;
    // The scene is cleared first, so the hooks that follow find the empty selection. They are
    // called even when there is no scene.
    if (SceneX* scene = context_.currentScene()) scene->clearSelection(true);
    const SceneViewInputHooks& hooks = context_.input;
    if (hooks.syncSelection) hooks.syncSelection();
    if (hooks.selectionChanged)
        for (int kind : {kPanel3DPreview, kPanelObjectDrawing, kPanelObjectList}) hooks.selectionChanged(kind, 0);
}

bool VellSceneView::dragEnter(ovDragCtl* source, ovEvent& event) {
    if (pictureMode_) {
        setPictureMode(false);
        onMouseEnter(nullptr);
    }
    onMouseEnter(nullptr);
    const SwatchDragSource* swatch = swatchOf(source);
    // An empty swatch, like a control that is no swatch, is refused before dropKind is set.
    // dragLeave and drop put it back to 0, so dragOver and drop ignore a refused drag.
    if (!swatch || !swatch->swatch().style) return false;
    const SwatchLook look = swatchLook(swatch->swatch().kind);
    if (look.dropKind == 0) return false;
    input_.dropKind = look.dropKind;
    input_.dropPoint = event.position;
    input_.dropMarkerWidth = look.width;
    input_.dropMarkerHeight = look.height;
    invalidate();
    return true;
}

void VellSceneView::dragOver(ovDragCtl*, ovEvent& event, bool&) {
    if (input_.dropKind < 1 || input_.dropKind > 3) return;
    input_.dropPoint = event.position;
    invalidate();
}

void VellSceneView::dragLeave(ovDragCtl*, ovEvent&) {
    // Gives back any tool a held key lent, as when the pointer itself leaves; does nothing of the
    // kind while a gesture or picture mode is on.
    onMouseLeave(nullptr);
    input_.dropKind = 0;
    input_.dropPoint = ovPoint(-1, -1);
    invalidate();
}

void VellSceneView::drop(ovDragCtl* source, ovEvent& event) {
    input_.dropPoint = ovPoint(-1, -1);
    // The kind moves to a local and the view's drop state is cleared before applySwatch runs, so
    // no drag is pending on the view during the hook. dropApplied_ starts at false, which each
    // early return then leaves as the answer.
    const int kind = input_.dropKind;
    input_.dropKind = 0;
    dropApplied_ = false;
    const SwatchDragSource* swatch = swatchOf(source);
    if (!swatch || kind < 1 || kind > 3 || !context_.input.applySwatch) return;
    dropApplied_ = context_.input.applySwatch(*this, swatch->swatch(), event.position, event.alt);
    // Sent for a lighting style (3) whether or not the hook reported it as applied.
    if (kind == 3 && context_.input.selectionChanged) context_.input.selectionChanged(kPanelLightingSwatches, 0);
    invalidate();
}
