// VellSceneViewVector: the keyboard, the spring-loaded tools held by a modifier key and the reaction to a tool
// change.
#include "views/VellSceneViewVector.h"

#include "document/UndoSteps.h"
#include "extrude/Profile.h"
#include "platform/win/WinConstants.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"
#include "views/VellToolShelf.h"

namespace {

// The next sub-tool of a tool that cycles through its sub-tools when its letter is pressed again.
int nextCornerSubTool(int sub) {
    // The ring runs Bevel, Round, Round2 and back to Bevel. A sub-tool outside it enters at Round,
    // not at Bevel.
    return sub == ToolShelfId::kBevelCorner    ? ToolShelfId::kRoundCorner
           : sub == ToolShelfId::kRoundCorner  ? ToolShelfId::kRoundCorner2
           : sub == ToolShelfId::kRoundCorner2 ? ToolShelfId::kBevelCorner
                                               : ToolShelfId::kRoundCorner;
}

// The default case does two jobs: it closes the ring after Convert, and it sends a sub-tool that
// is not listed to Bezier.
int nextPenSubTool(int sub) {
    switch (sub) {
    case ToolShelfId::kPenBezier: return ToolShelfId::kPenAuto;
    case ToolShelfId::kPenAuto: return ToolShelfId::kPenAdd;
    case ToolShelfId::kPenAdd: return ToolShelfId::kPenSubtract;
    case ToolShelfId::kPenSubtract: return ToolShelfId::kPenConvert;
    default: return ToolShelfId::kPenBezier;
    }
}

// Stepping by + 1 needs the shape ids to be consecutive from kSquareShape to kGearShape. Gear
// itself fails the < test and wraps to Square, as does an id outside the range.
int nextShapeSubTool(int sub) {
    return sub >= ToolShelfId::kSquareShape && sub < ToolShelfId::kGearShape ? sub + 1 : ToolShelfId::kSquareShape;
}

// Point select has no case of its own: it reaches Object select through the final branch, together
// with any sub-tool not named here.
int nextArrowSubTool(int sub) {
    return sub == ToolShelfId::kObjectSelect  ? ToolShelfId::kCurveSelect
           : sub == ToolShelfId::kCurveSelect ? ToolShelfId::kPointSelect
                                              : ToolShelfId::kObjectSelect;
}

} // namespace

// Takes the corner off the selected points and leaves the points in place. Undo is recorded before
// the first write so that it holds the old corners, and each profile is reported once, after all
// its points have changed.
void VellSceneViewVector::handleCornerDelete() {
    recordUndoForSelection();
    for (int i = 0; i < selectedPoints_.count(); ++i) {
        if (CurvePoint* point = selectedPoint(i)) {
            point->pCornerType = CurvePoint::CORNER_NONE;
            point->pCornerRadius = 0;
        }
    }
    for (Profile* profile : selectedProfiles_) profileEdited(profile);
    invalidateAndTell();
}

// Ctrl combinations go to the base view before anything here is touched, so they do not disarm the
// repeating Duplicate at this point. Any other key does, even one that ends up in the base view.
bool VellSceneViewVector::onKeyDown(ovEvent& event) {
    if (event.control) return VellSceneView::onKeyDown(event);
    repeatArmed_ = false;
    const int tool = currentTool(), sub = currentSubTool();
    // A tool letter pressed again walks through the tool's sub-tools.
    auto cycle = [&](int ownTool, int (*next)(int)) {
        // Only a repeated press names a sub-tool. Coming from another tool passes -1, which names
        // none. Both tests use the tool and sub-tool read before the switch.
        if (tool == ownTool)
            selectShelfTool(ownTool, next(sub));
        else
            selectShelfTool(ownTool, -1);
    };
    switch (event.key) {
    // 8 is Backspace. With the Corner tool the key removes corner settings and keeps the points;
    // with other tools it deletes the selection, and Alt turns the argument to false.
    case 8:
    case kKeyDelete:
        if (tool == ToolShelfId::kCorner)
            handleCornerDelete();
        else
            deleteSelection(!event.alt);
        return true;
    case 'A':
    case 'a': selectShelfTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect); return true;
    case 'D':
    case 'd': selectShelfTool(ToolShelfId::kDolly, -1); return true;
    case 'M':
    case 'm':
        // Hand replaces Track only when there is a shelf and it has no Track button; without a
        // shelf the answer is Track.
        selectShelfTool(toolShelf() && !toolShelf()->findButton(ToolShelfId::kTrack) ? ToolShelfId::kHand
                                                                                     : ToolShelfId::kTrack,
                        -1);
        return true;
    case 'N':
    case 'n': selectShelfTool(ToolShelfId::kPencil, ToolShelfId::kPencilSlider); return true;
    case 'O':
    case 'o': selectShelfTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect); return true;
    case 'R':
    case 'r': selectShelfTool(ToolShelfId::kRoll, -1); return true;
    case 'Z':
    case 'z': selectShelfTool(ToolShelfId::kZoom, -1); return true;
    // The letters from here to 'v' match in lower case only; their capitals reach the base view
    // through the default case.
    case 'c': cycle(ToolShelfId::kCorner, nextCornerSubTool); return true;
    case 'p': cycle(ToolShelfId::kPen, nextPenSubTool); return true;
    case 's': cycle(ToolShelfId::kShape, nextShapeSubTool); return true;
    case 't':
        // Text does not cycle: a second press leaves the current sub-tool as it is.
        if (tool != ToolShelfId::kText) selectShelfTool(ToolShelfId::kText, -1);
        return true;
    case 'v': cycle(ToolShelfId::kArrow, nextArrowSubTool); return true;
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown: {
        // Indexed by key - kKeyLeft, so the four key codes must be consecutive. The nudge codes
        // have another order than the keys: Up is index 1 and gives 2, Right is index 2 and gives
        // 1.
        static constexpr int kDirection[4] = {0, 2, 1, 3}; // Left, Up, Right, Down
        // The undo record has to come before nudgeSelection() so that it holds the positions from
        // before the step.
        if (SceneX* scene = context().currentScene()) {
            DynArray<SceneMember*> members;
            for (int i = 0; i < scene->selectionCount(); ++i) members.append(scene->selectionAt(i));
            recordMembersUndo(members, false);
        }
        NudgeRequest nudge;
        nudge.direction = kDirection[event.key - kKeyLeft];
        nudge.coarse = event.shift;
        nudge.fine = event.alt;
        nudgeSelection(nudge);
        return true;
    }
    default: return VellSceneView::onKeyDown(event);
    }
}

// A host that supplies the hook decides alone; the toolkit's focused window counts only when there
// is no hook.
bool VellSceneViewVector::hasKeyboardFocus() const {
    if (hooks_.hasFocus) return hooks_.hasFocus();
    return ovFocusedWindow() == this;
}

// Starts at most one spring per call, testing Shift, then Alt, then Ctrl. With Add active and both
// Shift and Ctrl down, the Shift swap wins. A saved sub-tool other than -1 also tells
// handleModifierKeys() and onMouseUp() that a spring is running.
void VellSceneViewVector::springOn(const ModifierKeys& keys) {
    const int tool = currentTool(), sub = currentSubTool();
    if (keys.shift && tool == ToolShelfId::kPen && (sub == ToolShelfId::kPenAdd || sub == ToolShelfId::kPenSubtract)) {
        // The tool stays the Pen during this swap, so only the sub-tool is saved. Add becomes
        // Subtract while Shift is down, and springOff() puts Add back.
        springSavedSubTool_ = sub;
        setCurrentTool(tool, sub == ToolShelfId::kPenAdd ? ToolShelfId::kPenSubtract : ToolShelfId::kPenAdd);
        shiftSwap_ = true;
    } else if (keys.alt && ((tool == ToolShelfId::kArrow && sub == ToolShelfId::kPointSelect) ||
                            tool == ToolShelfId::kPen || tool == ToolShelfId::kPencil)) {
        // This spring can leave the Arrow or the Pencil for the Pen, so the tool must be saved
        // along with its sub-tool.
        springSavedTool_ = tool;
        springSavedSubTool_ = sub;
        setCurrentTool(ToolShelfId::kPen, ToolShelfId::kPenConvert);
        altSpring_ = true;
    } else if (keys.ctrl && (tool == ToolShelfId::kPencil || tool == ToolShelfId::kPen)) {
        springSavedTool_ = tool;
        springSavedSubTool_ = sub;
        // The Pen arrives here with Shift down only from sub-tools other than Add and Subtract,
        // since those two were taken by the Shift branch above.
        if (tool == ToolShelfId::kPencil)
            setCurrentTool(ToolShelfId::kArrow, keys.shift ? ToolShelfId::kCurveSelect : ToolShelfId::kPointSelect);
        else if (keys.shift)
            setCurrentTool(ToolShelfId::kPen, ToolShelfId::kPenSubtract);
        else
            setCurrentTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect);
        ctrlSpring_ = true;
    }
}

// Ends at most one spring per call, and sets the saved sub-tool back to -1 to mark that none is
// left. The last branch runs while Ctrl is still down: it changes the tool but not the saved
// values, so releasing Ctrl still returns to the Pen the user had.
void VellSceneViewVector::springOff(const ModifierKeys& keys) {
    if (shiftSwap_ && !keys.shift) {
        setCurrentTool(currentTool(), springSavedSubTool_);
        springSavedSubTool_ = -1;
        shiftSwap_ = false;
    } else if (altSpring_ && !keys.alt) {
        setCurrentTool(springSavedTool_, springSavedSubTool_);
        springSavedSubTool_ = -1;
        altSpring_ = false;
    } else if (ctrlSpring_ && !keys.ctrl) {
        setCurrentTool(springSavedTool_, springSavedSubTool_);
        springSavedSubTool_ = -1;
        ctrlSpring_ = false;
    } else if (ctrlSpring_ && springSavedTool_ == ToolShelfId::kPen) {
        // While Ctrl is held over the Pen, Shift flips between the Arrow and the subtracting Pen.
        if (keys.shift && springSavedSubTool_ != ToolShelfId::kPenSubtract)
            setCurrentTool(ToolShelfId::kPen, ToolShelfId::kPenSubtract);
        else if (!keys.shift && springSavedSubTool_ != ToolShelfId::kPenAdd)
            setCurrentTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect);
    }
}

// Starting a spring needs the keyboard focus, ending one does not, so a spring can end after the
// focus has moved elsewhere. One call either ends or starts: if Shift goes up as Alt goes down,
// the first call ends the swap and a later one starts the Alt spring.
void VellSceneViewVector::handleModifierKeys(const ModifierKeys& keys) {
    if (!mouseInside_) return;
    const bool springActive = shiftSwap_ || altSpring_ || ctrlSpring_ || springSavedSubTool_ != -1;
    if (springActive)
        springOff(keys);
    else if (hasKeyboardFocus())
        springOn(keys);
    setToolCursor();
}

void VellSceneViewVector::onModifierKeys() {
    // The base view's Alt swap acts only on Zoom and the Alt spring never starts from it, so one Alt press
    // moves at most one of them.
    VellSceneView::onModifierKeys();
    // The key states are asked for here and not taken from an event, which lets onIdle() call this
    // method too.
    ModifierKeys keys;
    keys.shift = keyHeldNow(VK_SHIFT);
    keys.ctrl = keyHeldNow(VK_CONTROL);
    keys.alt = keyHeldNow(VK_MENU);
    handleModifierKeys(keys);
}

// Polling notices a modifier that was pressed or released while no key event reached this view.
void VellSceneViewVector::onIdle() {
    onModifierKeys();
}

void VellSceneViewVector::onToolChanged(bool levelChanged, bool takeFromShelf, bool refreshCursor) {
    VellSceneView::onToolChanged(levelChanged, takeFromShelf, refreshCursor);
    // The springs are dropped without restoring their saved tool: the new tool stands, and a later
    // release of the modifier must not bring the old one back.
    ctrlSpring_ = shiftSwap_ = altSpring_ = false;
    springSavedSubTool_ = -1;
    setToolCursor();
    const int tool = currentTool();
    if (tool == ToolShelfId::kPen || tool == ToolShelfId::kPencil || tool == ToolShelfId::kCorner) {
        // Going to one of these tools with the box up reduces the selection to the first profile
        // and its first selected shape. Both are looked up before the lists are cleared, because
        // selectedShape(i) works by list index.
        if (boxShown()) {
            Profile* firstProfile = selectedProfiles_.count() > 0 ? selectedProfiles_[0] : nullptr;
            CompositeCurve2* firstShape = nullptr;
            SelectedShapeRef firstRef;
            for (int i = 0; i < selectedShapes_.count() && !firstShape; ++i)
                if (selectedShapes_[i].profile == firstProfile && (firstShape = selectedShape(i)))
                    firstRef = selectedShapes_[i];
            for (int j = 0; j < editedProfiles().count(); ++j)
                if (Profile* profile = editedProfiles()[j]) profile->deselectAllPoints();
            selectedProfiles_.clear();
            selectedShapes_.clear();
            selectedPoints_.clear();
            backgroundSelected_ = false;
            setBoxShown(false);
            if (firstProfile) {
                selectedProfiles_.append(firstProfile);
                if (firstShape) {
                    // refreshSelection() rebuilds selectedShapes_ from this mark, so the appended
                    // entry alone would be lost there.
                    firstShape->shapeSelected = 1;
                    selectedShapes_.append(firstRef);
                }
            }
            refreshSelection(true);
        }
    } else if (levelChanged) {
        // Passing false keeps the pivot where it is unless the selected points have moved since
        // the last refresh.
        refreshSelection(false);
    }
    // The corner kind comes from the shelf, not from currentTool(). Without a shelf the switch is
    // off; with another tool cornerKind_ keeps its last value.
    cornerSwitch_ = toolShelf() && toolShelf()->currentTool() == ToolShelfId::kCorner;
    if (cornerSwitch_) {
        const int sub = toolShelf()->currentSubTool();
        cornerKind_ = sub == ToolShelfId::kRoundCorner    ? CurvePoint::CORNER_ROUND
                      : sub == ToolShelfId::kRoundCorner2 ? CurvePoint::CORNER_ROUND2
                                                          : CurvePoint::CORNER_BEVEL;
    }
    invalidate();
}

// Turns a click of this tool into a plain Arrow click. The tool is switched first so that the
// replayed press and release go to the Arrow. Nothing happens after a drag or in a phase other
// than 2.
void VellSceneViewVector::splitToolEvent(ovEvent& event, int phase, int) {
    setToolCursor();
    if (phase != 2 || dragStarted_) return;
    selectShelfTool(ToolShelfId::kArrow, ToolShelfId::kObjectSelect);
    ovEvent replay = event;
    // Modifiers are cleared on the copy so that the replay acts as an unmodified click; the
    // caller's event stays untouched.
    replay.control = replay.shift = replay.alt = false;
    replay.eventKind = ovEvent::kLeftButtonDown;
    onMouseDown(replay);
    replay.eventKind = ovEvent::kLeftButtonUp;
    onMouseUp(replay);
}
