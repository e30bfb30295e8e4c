// VellSceneViewVector: the keyboard, the spring-loaded tools held by a modifier key and the reaction to a tool
// change.
#include "views/VellSceneViewVector.h"

#include "document/UndoSteps.h"
#include "extrude/Profile.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"
#include "views/VellToolShelf.h"

namespace {

using Shelf = VellToolShelf;

// The next sub-tool of a tool that cycles through its sub-tools when its letter is pressed again.
int nextCornerSubTool(int sub) {
    return sub == Shelf::kSubBevelCorner    ? Shelf::kSubRoundCorner
           : sub == Shelf::kSubRoundCorner  ? Shelf::kSubRoundCorner2
           : sub == Shelf::kSubRoundCorner2 ? Shelf::kSubBevelCorner
                                            : Shelf::kSubRoundCorner;
}

int nextPenSubTool(int sub) {
    switch (sub) {
    case Shelf::kSubPen: return Shelf::kSubPenAuto;
    case Shelf::kSubPenAuto: return Shelf::kSubPenAdd;
    case Shelf::kSubPenAdd: return Shelf::kSubPenSubtract;
    case Shelf::kSubPenSubtract: return Shelf::kSubPenConvert;
    default: return Shelf::kSubPen;
    }
}

int nextShapeSubTool(int sub) {
    return sub >= Shelf::kSubFirstShape && sub < Shelf::kSubLastShape ? sub + 1 : Shelf::kSubFirstShape;
}

int nextArrowSubTool(int sub) {
    return sub == Shelf::kSubObjectSelect  ? Shelf::kSubCurveSelect
           : sub == Shelf::kSubCurveSelect ? Shelf::kSubPointSelect
                                           : Shelf::kSubObjectSelect;
}

} // namespace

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

bool VellSceneViewVector::onKeyDown(ovEvent& event) {
    if (event.control) return VellSceneView::onKeyDown(event);
    repeatArmed_ = false;
    const int tool = currentTool(), sub = currentSubTool();
    // A tool letter pressed again walks through the tool's sub-tools.
    auto cycle = [&](int ownTool, int (*next)(int)) {
        if (tool == ownTool)
            selectShelfTool(ownTool, next(sub));
        else
            selectShelfTool(ownTool, -1);
    };
    switch (event.key) {
    case 8:
    case kKeyDelete:
        if (tool == Shelf::kToolCorner)
            handleCornerDelete();
        else
            deleteSelection(!event.alt);
        return true;
    case 'A':
    case 'a': selectShelfTool(Shelf::kToolArrow, Shelf::kSubPointSelect); return true;
    case 'D':
    case 'd': selectShelfTool(Shelf::kToolDolly, -1); return true;
    case 'M':
    case 'm':
        selectShelfTool(toolShelf() && !toolShelf()->hasTool(Shelf::kToolTrack) ? Shelf::kToolHand : Shelf::kToolTrack,
                        -1);
        return true;
    case 'N':
    case 'n': selectShelfTool(Shelf::kToolPencil, Shelf::kSubPencil); return true;
    case 'O':
    case 'o': selectShelfTool(Shelf::kToolArrow, Shelf::kSubCurveSelect); return true;
    case 'R':
    case 'r': selectShelfTool(Shelf::kToolRoll, -1); return true;
    case 'Z':
    case 'z': selectShelfTool(Shelf::kToolZoom, -1); return true;
    case 'c': cycle(Shelf::kToolCorner, nextCornerSubTool); return true;
    case 'p': cycle(Shelf::kToolPen, nextPenSubTool); return true;
    case 's': cycle(Shelf::kToolShape, nextShapeSubTool); return true;
    case 't':
        if (tool != Shelf::kToolText) selectShelfTool(Shelf::kToolText, -1);
        return true;
    case 'v': cycle(Shelf::kToolArrow, nextArrowSubTool); return true;
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown: {
        static constexpr int kDirection[4] = {0, 2, 1, 3}; // Left, Up, Right, Down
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

bool VellSceneViewVector::hasKeyboardFocus() const {
    if (hooks_.hasFocus) return hooks_.hasFocus();
    return ovFocusedWindow() == this;
}

void VellSceneViewVector::springOn(const ModifierKeys& keys) {
    const int tool = currentTool(), sub = currentSubTool();
    if (keys.shift && tool == Shelf::kToolPen && (sub == Shelf::kSubPenAdd || sub == Shelf::kSubPenSubtract)) {
        springSavedSubTool_ = sub;
        setCurrentTool(tool, sub == Shelf::kSubPenAdd ? Shelf::kSubPenSubtract : Shelf::kSubPenAdd);
        shiftSwap_ = true;
    } else if (keys.alt && ((tool == Shelf::kToolArrow && sub == Shelf::kSubPointSelect) || tool == Shelf::kToolPen ||
                            tool == Shelf::kToolPencil)) {
        springSavedTool_ = tool;
        springSavedSubTool_ = sub;
        setCurrentTool(Shelf::kToolPen, Shelf::kSubPenConvert);
        altSpring_ = true;
    } else if (keys.ctrl && (tool == Shelf::kToolPencil || tool == Shelf::kToolPen)) {
        springSavedTool_ = tool;
        springSavedSubTool_ = sub;
        if (tool == Shelf::kToolPencil)
            setCurrentTool(Shelf::kToolArrow, keys.shift ? Shelf::kSubCurveSelect : Shelf::kSubPointSelect);
        else if (keys.shift)
            setCurrentTool(Shelf::kToolPen, Shelf::kSubPenSubtract);
        else
            setCurrentTool(Shelf::kToolArrow, Shelf::kSubPointSelect);
        ctrlSpring_ = true;
    }
}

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
    } else if (ctrlSpring_ && springSavedTool_ == Shelf::kToolPen) {
        // While Ctrl is held over the Pen, Shift flips between the Arrow and the subtracting Pen.
        if (keys.shift && springSavedSubTool_ != Shelf::kSubPenSubtract)
            setCurrentTool(Shelf::kToolPen, Shelf::kSubPenSubtract);
        else if (!keys.shift && springSavedSubTool_ != Shelf::kSubPenAdd)
            setCurrentTool(Shelf::kToolArrow, Shelf::kSubPointSelect);
    }
}

void VellSceneViewVector::onModifierKeys(const ModifierKeys& keys) {
    if (!mouseInside_) return;
    const bool springActive = shiftSwap_ || altSpring_ || ctrlSpring_ || springSavedSubTool_ != -1;
    if (springActive)
        springOff(keys);
    else if (hasKeyboardFocus())
        springOn(keys);
    setToolCursor();
}

void VellSceneViewVector::onToolChanged(bool levelChanged, bool takeFromShelf, bool refreshCursor) {
    VellSceneView::onToolChanged(levelChanged, takeFromShelf, refreshCursor);
    ctrlSpring_ = shiftSwap_ = altSpring_ = false;
    springSavedSubTool_ = -1;
    setToolCursor();
    const int tool = currentTool();
    if (tool == Shelf::kToolPen || tool == Shelf::kToolPencil || tool == Shelf::kToolCorner) {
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
                    firstShape->shapeSelected = 1;
                    selectedShapes_.append(firstRef);
                }
            }
            refreshSelection(true);
        }
    } else if (levelChanged) {
        refreshSelection(false);
    }
    cornerSwitch_ = toolShelf() && toolShelf()->currentTool() == Shelf::kToolCorner;
    if (cornerSwitch_) {
        const int sub = toolShelf()->currentSubTool();
        cornerKind_ = sub == Shelf::kSubRoundCorner    ? CurvePoint::CORNER_ROUND
                      : sub == Shelf::kSubRoundCorner2 ? CurvePoint::CORNER_ROUND2
                                                       : CurvePoint::CORNER_BEVEL;
    }
    invalidate();
}

void VellSceneViewVector::splitToolEvent(ovEvent& event, int phase, int) {
    setToolCursor();
    if (phase != 2 || dragStarted_) return;
    selectShelfTool(Shelf::kToolArrow, Shelf::kSubObjectSelect);
    ovEvent replay = event;
    replay.control = replay.shift = replay.alt = false;
    replay.eventKind = ovEvent::kLeftButtonDown;
    onMouseDown(replay);
    replay.eventKind = ovEvent::kLeftButtonUp;
    onMouseUp(replay);
}
