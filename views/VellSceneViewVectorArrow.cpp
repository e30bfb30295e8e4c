// VellSceneViewVector: the Arrow tool's press and release. A press decides what the gesture selects and drags
// (points with their handles, whole shapes, whole outlines, a part of the transform box or the background
// image); a release finishes marquees, joins and closes open paths and remembers an Alt-drag for Duplicate.
#include "views/VellSceneViewVector.h"

#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "foundation/BusyCursor.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "views/VellToolShelf.h"

#include <algorithm>
#include <cmath>

namespace {

// The classCode() value that must be checked before an Object is cast to ObjectX.
constexpr int kClassExtruded = 2;
// These numbers are values of hover_.boxPart and dragBoxPart_, where 0 stands for no part of the
// box. kMovePart is also set by hand after a press on an outline or a parametric point, so that
// the following drag moves the whole selection.
constexpr int kMovePart = 9;
constexpr int kPivotPart = 10;
constexpr int kRotatePart = 11;
// A press on this part only sets convertButtonFlag_; the conversion itself waits for arrowRelease.
constexpr int kConvertPart = 17;
// A point-mode marquee takes in points this many pixels outside the dragged rectangle.
constexpr int kMarqueeGrowth = int(VellSceneViewVector::kPointMarkerSize) + 1;

// True where a press may still go to a point or shape under the cursor. Pivot, rotate and convert
// parts give false, so a press there stays with the box even when an unselected outline lies
// beneath it.
bool plainBoxPart(int part) {
    return part == 0 || part == kMovePart;
}

} // namespace

enum ArrowLevel : int { kPointLevel = 0, kShapeLevel = 1, kObjectLevel = 2 };

// Ctrl counts while springSavedSubTool_ is -1 or kPenBezier; with another value it reads as not
// held. The unmasked key travels separately as rawCtrl and pressRawCtrl_.
bool VellSceneViewVector::arrowCtrl(bool ctrl) const {
    return ctrl && (springSavedSubTool_ == -1 || springSavedSubTool_ == ToolShelfId::kPenBezier);
}

// Finds the indexes of a point from its address, by testing whether it lies inside the storage of
// each curve's point array. The address of element 3 in shapes[1].curves[0] gives {profile, 1, 0,
// 3}. A null argument, a profile without an outline or a point from elsewhere gives an empty
// reference, which callers recognise by its null profile.
SelectedPointRef VellSceneViewVector::pointRef(Profile* profile, const CurvePoint* point) const {
    InputProfile2* outline = profile && point ? profile->inputProfile() : nullptr;
    for (int s = 0; outline && s < outline->shapes.count(); ++s) {
        CurveList2& curves = outline->shapes[s].curves;
        for (int c = 0; c < curves.count(); ++c) {
            const DynArray<CurvePoint>& points = curves[c].points;
            // The count is tested first because an empty array has no element 0 to compare with.
            if (points.count() > 0 && point >= &points[0] && point <= &points[points.count() - 1])
                return SelectedPointRef{profile, s, c, int(point - &points[0])};
        }
    }
    return SelectedPointRef{};
}

// Marks the point and lists it once. A point already listed is taken out and put back, so the call
// also reorders: with A, B, C listed, adding C at the front gives C, A, B. A null point is
// ignored, which lets callers pass a missing neighbour or joined end unchecked.
void VellSceneViewVector::appendSelectedPoint(Profile* profile, CurvePoint* point, bool atFront) {
    if (!point) return;
    point->selected = 1;
    const SelectedPointRef ref = pointRef(profile, point);
    if (!ref.profile) return;
    for (int i = 0; i < selectedPoints_.count(); ++i) {
        const SelectedPointRef& r = selectedPoints_[i];
        if (r.profile == ref.profile && r.shape == ref.shape && r.curve == ref.curve && r.point == ref.point) {
            // Stopping here is right because this method keeps the list free of duplicates, and
            // the removal has just shifted the entries the loop was counting.
            selectedPoints_.removeAt(i, 1);
            break;
        }
    }
    if (atFront)
        selectedPoints_.insertAfter(ref, -1);
    else
        selectedPoints_.append(ref);
}

// Shift toggles, so it would deselect an object that is already selected; callers passing the real
// Shift state first check that the object is not selected. Nothing happens while objects may not
// be selected or when no object is under the cursor.
void VellSceneViewVector::selectHoveredObject(bool shift) {
    SceneX* scene = context().currentScene();
    if (!objectsSelectable_ || !scene || !hover_.object) return;
    const bool objectMode = atObjectLevel();
    if (shift)
        scene->toggleSelected(hover_.object, objectMode);
    else
        scene->selectOnly(hover_.object, objectMode);
    sceneSelectionChanged_ = true;
}

// Routes one gesture through press, drag and release. Drag and release resolve the hover
// themselves, but a press uses hover_ as it stands, so whoever sends a press must have updated it
// beforehand, as joinOrClose does.
void VellSceneViewVector::arrowToolInput(ovEvent& event, ToolPhase phase, int, const ModifierKeys& keys) {
    setToolCursor();
    const ModifierKeys masked{keys.shift, arrowCtrl(keys.ctrl), keys.alt};
    switch (phase) {
    case ToolPhase::kPress: {
        SceneX* scene = context().currentScene();
        // Must be worked out before arrowPress, which may change the selection. With three objects
        // selected, a press on one of them sets the flag; if no drag follows, the release leaves
        // that object alone selected.
        narrowOnClick_ = atObjectLevel() && scene && hover_.object && scene->selectionCount() > 1 &&
                         scene->isSelected(hover_.object);
        // Kept from the press for the whole gesture, so letting go of Ctrl midway does not change
        // what arrowDrag is given.
        pressRawCtrl_ = keys.ctrl;
        arrowPress(event, masked, keys.ctrl);
        // The drag works from the box as the press left it.
        dragTransform_ = boxTransform_;
        // arrowRelease subtracts this from the pivot's final place to find how far the drag moved
        // it.
        boxPivotCopy_ = boxPivot_;
        break;
    }
    case ToolPhase::kDrag:
        resolveHover();
        arrowDrag(event, masked, pressRawCtrl_);
        break;
    case ToolPhase::kRelease:
        resolveHover();
        arrowRelease(event, masked);
        narrowOnClick_ = false;
        break;
    }
}

// Clears what the last gesture left, then offers the press in turn to the background image, the
// Shift handling and the current level. The first one that takes it ends the search.
void VellSceneViewVector::arrowPress(ovEvent&, const ModifierKeys& keys, bool rawCtrl) {
    repeatArmed_ = dragStarted_ = false;
    // The band starts as an empty rectangle at the press point.
    rubberBand_[0] = rubberBand_[2] = pressPoint_.x();
    rubberBand_[1] = rubberBand_[3] = pressPoint_.y();
    displayState().showConvertCheckbox = false;
    readParameterHandles();
    const int level = atPointLevel() ? kPointLevel : atShapeLevel() ? kShapeLevel : kObjectLevel;
    // The starting tightness is stored just for a Ctrl press on an anchor of an outline with
    // automatic handles; other presses leave the old value in place.
    if (level == kPointLevel && rawCtrl && hover_.point && hover_.point->isAnchor() && hover_.profile &&
        hover_.profile->inputProfile() && hover_.profile->inputProfile()->autoHandleOn())
        dragStartTightness_ = hover_.point->pPointTightness;
    // The background image is taken only when no profile or shape lies over it. Both selections,
    // the scene's and the view's, are emptied first, so the image is never dragged along with
    // outlines.
    if (hover_.backgroundHit && !hover_.profile && !hover_.pointShape) {
        if (SceneX* scene = context().currentScene(); scene && objectsSelectable_) scene->clearSelection(true);
        clearSelection(true);
        backgroundSelected_ = true;
        refreshSelection(true);
        // Selecting the image changes the box, so the hover is worked out again before its part is
        // read for the drag.
        updateHover(pressPoint_);
        dragBoxPart_ = hover_.boxPart;
        return;
    }
    // When arrowPressShift finds nothing to toggle it returns false and the press goes on as an
    // ordinary one, with Shift still set.
    if (keys.shift && plainBoxPart(hover_.boxPart) && arrowPressShift()) return;
    if (level == kPointLevel)
        arrowPressPoint(keys);
    else
        arrowPressShapeOrObject(keys);
}

// Toggles the anchor, shape or object under the cursor, depending on the level. True means the
// press is dealt with; false lets arrowPress carry on.
bool VellSceneViewVector::arrowPressShift() {
    SceneX* scene = context().currentScene();
    const bool objectSelected = scene && hover_.object && scene->isSelected(hover_.object);
    if (atPointLevel() && hover_.point && hover_.point->isAnchor()) {
        if (!objectSelected && hover_.object && objectsSelectable_) {
            scene->toggleSelected(hover_.object, false);
            sceneSelectionChanged_ = true;
        }
        // Recorded before the marks change, so that undo can bring the former selection back.
        recordUndoForSelection();
        // The new state is read from the anchor once and given to all its related points, rather
        // than flipping each one. If the anchor is selected and a handle is not, both end up
        // unselected.
        const uint8_t s = hover_.anchor && hover_.anchor->selected ? 0 : 1;
        if (hover_.shape) hover_.shape->shapeSelected = 1;
        CurvePoint* related[4] = {hover_.anchor, hover_.joinedEnd, hover_.neighbours[0], hover_.neighbours[1]};
        for (CurvePoint* point : related)
            if (point) point->selected = s;
        refreshSelection(false);
        // The anchor goes to the front of the list as the lead point. That changes the order, so
        // the drag's starting positions have to be filled again afterwards.
        if (s) {
            appendSelectedPoint(hover_.profile, hover_.anchor, true);
            refillDragStart();
        }
        if (boxShown()) dragBoxPart_ = kMovePart;
        return true;
    }
    if (atShapeLevel() && hover_.shape) {
        hover_.shape->shapeSelected = hover_.shape->shapeSelected ? 0 : 1;
        if (!objectSelected && hover_.object && objectsSelectable_) {
            scene->toggleSelected(hover_.object, false);
            sceneSelectionChanged_ = true;
        }
        // A shape that loses its mark must not keep selected points, or hasSelection below could
        // still find them.
        if (!hover_.shape->shapeSelected) hover_.shape->deselectAll();
        // The object leaves the scene selection once nothing in its profile is selected. With two
        // marked shapes, Shift on the first keeps the object and Shift on the second drops it. The
        // scene is asked again because the toggle above may have changed the earlier answer.
        if (hover_.profile && !hover_.profile->hasSelection() && hover_.object && scene &&
            scene->isSelected(hover_.object)) {
            scene->toggleSelected(hover_.object, false);
            sceneSelectionChanged_ = true;
        }
        refreshSelection(false);
        return true;
    }
    if (atObjectLevel() && hover_.object && scene && objectsSelectable_) {
        scene->toggleSelected(hover_.object, true);
        sceneSelectionChanged_ = true;
        if (hooks_.syncSelection) hooks_.syncSelection();
        return true;
    }
    return false;
}

// The index in the list of edited objects is also what takesPart expects. An object that is not
// being edited gives false.
bool VellSceneViewVector::objectEditable(const Object* object) const {
    for (int j = 0; j < editedObjects().count(); ++j)
        if (editedObject(j) == object) return takesPart(j);
    return false;
}

// Makes the pressed shape the sole marked one in its own profile and drops that profile's point
// marks. Other profiles keep theirs.
void VellSceneViewVector::markOnlyPressedShape() {
    if (!hover_.profile || !hover_.pointShape) return;
    for (CompositeCurve2& shape : hover_.profile->inputProfile()->shapes) shape.shapeSelected = 0;
    hover_.profile->deselectAllPoints();
    hover_.pointShape->shapeSelected = 1;
}

// Tries an unselected outline first, then the parts of the box, then whatever is left: another
// object, a shape or empty space. The order matters, since an unselected outline inside the box's
// move area would otherwise drag the old selection.
void VellSceneViewVector::arrowPressShapeOrObject(const ModifierKeys& keys) {
    SceneX* scene = context().currentScene();
    const bool shapeMode = atShapeLevel();
    // Stored before the outline test below, which reads dragBoxPart_ to leave rotate, pivot and
    // convert presses to the box.
    if (hover_.boxPart != 0) {
        dragBoxPart_ = hover_.boxPart;
        convertButtonFlag_ = hover_.boxPart == kConvertPart;
    }
    auto isLong = [](Object* object) {
        return object->classCode() == kClassExtruded && static_cast<ObjectX*>(object)->isLongExtrusion();
    };
    // A press on an outline not yet selected selects it and goes on as a press on the selection: a drag moves it.
    auto pressOutline = [&](bool withShapeMarks) {
        if (!objectsSelectable_ || !scene) return;
        // An object that may not be edited is not selected here. One already selected keeps its
        // place, and at shape level only the shape marks move to the pressed outline.
        if (!scene->isSelected(hover_.object)) {
            if (objectEditable(hover_.object)) selectHoveredObject(keys.shift);
            if (withShapeMarks) markOnlyPressedShape();
            if (hooks_.syncSelection) hooks_.syncSelection();
        } else if (withShapeMarks) {
            markOnlyPressedShape();
        }
        refreshSelection(false);
        updateHover(pressPoint_);
        // Set after updateHover, so the gesture is a move whatever part of the new box happens to
        // lie under the cursor.
        dragBoxPart_ = kMovePart;
        setBoxShown(true);
        sceneSelectionChanged_ = true;
    };
    if (hover_.object && !isLong(hover_.object) && hover_.pointShape && !hover_.pointShape->shapeSelected &&
        plainBoxPart(dragBoxPart_)) {
        pressOutline(shapeMode);
        return;
    }
    // A press on the box leaves the selection as it is, because the drag will act on it.
    if (hover_.boxPart != 0) return;
    setBoxShown(false);
    if (!shapeMode) {
        if (hover_.object && scene && !scene->isSelected(hover_.object) && objectEditable(hover_.object)) {
            pressOutline(false);
            return;
        }
        // Shift keeps the selection so that a marquee begun here can add to it.
        if (!keys.shift || hover_.backgroundHit) {
            if (objectsSelectable_ && scene && scene->selectionCount() > 0) {
                scene->clearSelection(true);
                sceneSelectionChanged_ = true;
            }
            if (hover_.backgroundHit) backgroundSelected_ = true;
        }
        refreshSelection(false);
        return;
    }
    // Empty space at shape level: without Shift the scene selection goes at once, before it is
    // known whether a click or a marquee follows.
    if (!hover_.shape) {
        if (!keys.shift && objectsSelectable_ && scene && scene->selectionCount() > 0) {
            scene->clearSelection(true);
            sceneSelectionChanged_ = true;
        }
        if (sceneSelectionChanged_) {
            clearSelection(false);
            refreshSelection(false);
        }
        return;
    }
    if (hover_.object && scene && !scene->isSelected(hover_.object)) selectHoveredObject(false);
    // Old marks are dropped before the new one is set; the other way round the pressed shape would
    // lose its mark too.
    clearSelection(false);
    hover_.shape->shapeSelected = 1;
    refreshSelection(false);
    updateHover(pressPoint_);
    dragBoxPart_ = kMovePart;
    setBoxShown(true);
}

// Selects the object and shape under the cursor, then either hands the gesture to the box or
// builds the list of points to drag. The first entry of that list is the lead point, and its
// neighbours follow it.
void VellSceneViewVector::arrowPressPoint(const ModifierKeys& keys) {
    SceneX* scene = context().currentScene();
    if (hover_.point || hover_.pointShape || hover_.boxPart == 0) {
        if (hover_.object && scene && !scene->isSelected(hover_.object)) selectHoveredObject(keys.shift);
        // The object is checked again because selectHoveredObject can decline; a shape of an
        // unselected object gets no mark.
        if (hover_.shape && (!hover_.object || (scene && scene->isSelected(hover_.object))))
            hover_.shape->shapeSelected = 1;
        refreshSelection(false);
    }
    // Without a point, or over a box part other than move, this is no point gesture. An empty
    // press clears or, with Alt, takes the whole shape; anything else becomes a box drag.
    if (!hover_.point || (hover_.boxPart != 0 && hover_.boxPart != kMovePart)) {
        if ((!hover_.pointShape || !hover_.pointShape->shapeSelected) && hover_.boxPart == 0 && !keys.shift) {
            recordUndoForSelection();
            if (keys.alt && hover_.shape) {
                PointRefList all;
                hover_.shape->collectPoints(all, true);
                hover_.shape->shapeSelected = 1;
            } else if (!hover_.shape) {
                clearSelection(false);
            }
            refreshSelection(false);
        } else {
            // An Alt press on the move or rotate part records no undo step here.
            if (!(keys.alt && (hover_.boxPart == kMovePart || hover_.boxPart == kRotatePart))) recordUndoForSelection();
            dragBoxPart_ = hover_.boxPart;
            convertButtonFlag_ = hover_.boxPart == kConvertPart;
        }
        return;
    }
    if (hover_.object && scene && !scene->isSelected(hover_.object)) {
        selectHoveredObject(false);
        if (hooks_.syncSelection) hooks_.syncSelection();
    }
    setBoxShown(false);
    if (hover_.shape) hover_.shape->shapeSelected = 1;
    // Paths grow and join at their last anchor: a press on the first anchor of an open path turns it round.
    if (!penFlags_.handlePulled && hover_.shape && !hover_.shape->isClosed()) {
        const CurvePoint* first = hover_.shape->firstAnchor();
        if (first && (hover_.anchor == first || hover_.joinedEnd == first)) {
            // Reversing gives the points new indexes. The listed references would then name the
            // wrong points, so the list is rebuilt from the marks on the points themselves, and
            // the hover is found again before hover_.point is read below.
            hover_.shape->reverse();
            profileEdited(hover_.profile);
            selectedPoints_.clear();
            listSelectionFromMarks();
            updateHover(pressPoint_);
        }
    }
    CurvePoint* point = hover_.point;
    if (!point) return;
    // An unselected point, or any handle, starts a new group of points. An anchor that is already
    // selected skips this, so dragging it moves everything selected with it.
    if (!point->selected || point->isHandle()) {
        // Shift adds an anchor to the selection, but a handle replaces the selection even with
        // Shift.
        if (!keys.shift || point->isHandle()) {
            clearSelection(false);
            selectedProfiles_.append(hover_.profile);
        }
        hover_.shape->shapeSelected = 1;
        selectedProfiles_.appendUnique(hover_.profile);
        if (point->isAnchor()) {
            appendSelectedPoint(hover_.profile, hover_.anchor, true);
            appendSelectedPoint(hover_.profile, hover_.joinedEnd, false);
            appendSelectedPoint(hover_.profile, hover_.neighbours[0], false);
            appendSelectedPoint(hover_.profile, hover_.neighbours[1], false);
        } else {
            // The handle on the other side of the anchor. The pressed handle is listed first,
            // since the code below takes entry 0 as the lead.
            CurvePoint* other = hover_.neighbours[0] == point ? hover_.neighbours[1] : hover_.neighbours[0];
            appendSelectedPoint(hover_.profile, point, false);
            appendSelectedPoint(hover_.profile, hover_.anchor, false);
            appendSelectedPoint(hover_.profile, other, false);
            appendSelectedPoint(hover_.profile, hover_.joinedEnd, false);
        }
        CurvePoint* lead = selectedPoint(0);
        if (lead && lead->isHandle()) {
            // A fixed handle stays fixed unless Alt is held without Ctrl. Alt alone turns it into
            // a broken one, Ctrl with Alt leaves it fixed, and a handle of another kind becomes
            // broken in either case.
            const bool fixed = lead->pType == CurvePoint::HANDLE_FIXED && !(keys.alt && !keys.ctrl);
            const int16_t kind = fixed ? CurvePoint::HANDLE_FIXED : CurvePoint::HANDLE_BROKEN;
            // The first three entries are normally the pressed handle, its anchor and the opposite
            // handle. The anchor is passed over, so both handles get the same kind.
            for (int i = 0; i < 3 && i < selectedPointCount(); ++i)
                if (CurvePoint* p = selectedPoint(i); p && p->isHandle()) p->pType = kind;
        }
        refreshSelection(false);
        // Points of a parametric shape move only with their shape: the press takes the whole box.
        if (hover_.shape && hover_.shape->isParametric()) {
            dragBoxPart_ = kMovePart;
            setBoxShown(true);
        }
    } else if (point->isAnchor()) {
        // Already listed, so this just moves the anchor to the front as the lead point.
        appendSelectedPoint(hover_.profile, point, true);
    }
    // Entry i belongs to entry i of the selected points, so this is filled after the list is
    // final. A point that cannot be resolved still gets a placeholder, which keeps the indexes in
    // step.
    dragStartPoints_.clear();
    for (int i = 0; i < selectedPointCount(); ++i) {
        const CurvePoint* p = selectedPoint(i);
        dragStartPoints_.append(p ? Vector3(p->x, p->y, 0) : Vector3());
    }
    recordUndoForSelection();
}

// Stores the finished transform for repeating, then completes a conversion or does what the level
// asks for, and finally resets the gesture. dragStarted_ tells a click from a drag throughout, so
// it is cleared last.
void VellSceneViewVector::arrowRelease(ovEvent& event, const ModifierKeys& keys) {
    SceneX* scene = context().currentScene();
    const int level = atPointLevel() ? kPointLevel : atShapeLevel() ? kShapeLevel : kObjectLevel;
    if (repeatArmed_) {
        Matrix4 start;
        // A nonzero result counts as a failed inversion, and the identity is used instead.
        if (Matrix4::inverse(start, dragTransform_.matrix()) != 0) start.setIdentity();
        // Undoing the starting box and applying the final one leaves just the change made by the
        // drag. A box moved from x = 10 to x = 35 gives a shift of 25, and a turn from 30 to 75
        // gives a repeat angle of 45.
        repeatMatrix_ = start * boxTransform_.matrix();
        repeatAngle_ = boxTransform_.rotate().z - dragTransform_.rotate().z;
        repeatPivot_ = boxPivot_ - boxPivotCopy_;
        if (level == kObjectLevel && hooks_.objectsMoved) hooks_.objectsMoved(repeatMatrix_);
    }
    // Comes before the level handling, so a release after pressing the convert part is not also
    // read as a click or a marquee.
    if (convertButtonFlag_) {
        for (int i = 0; i < selectedShapeCount(); ++i)
            if (CompositeCurve2* shape = selectedShape(i); shape && shape->isParametric()) shape->makeCustom();
        // The list holds indexes into the shapes' points, which makeCustom may have changed.
        selectedPoints_.clear();
        if (selectedProfiles_.count() > 0) {
            for (CompositeCurve2& shape : selectedProfiles_[0]->inputProfile()->shapes) {
                if (!shape.shapeSelected) continue;
                PointRefList all;
                shape.collectPoints(all, true);
            }
            profileEdited(selectedProfiles_[0]);
        }
        convertButtonFlag_ = false;
        refreshSelection(false);
        if (hooks_.beep)
            hooks_.beep();
        else
            warningBeep();
    } else if (level == kObjectLevel) {
        if (!dragStarted_ && hover_.object && !keys.alt && !keys.shift) {
            // A click on one of several selected objects leaves it alone selected, as the scene views' pick does.
            SceneX* scene = context().currentScene();
            // Skips a needless reselection when the object is already the sole one selected.
            const bool alone = scene && scene->selectionCount() == 1 && scene->isSelected(hover_.object);
            if (narrowOnClick_ && scene && objectsSelectable_ && !alone && objectEditable(hover_.object)) {
                scene->selectOnly(hover_.object, true);
                rebuildSelectionLists();
                refreshSelection(false);
                sceneSelectionChanged_ = true;
            }
            if (hooks_.syncSelection) hooks_.syncSelection();
        }
        if (dragStarted_ && dragBoxPart_ == 0 && !backgroundSelected_)
            marquee(keys, level);
        else if (dragStarted_ && dragBoxPart_ != 0) {
            // The two lists are paired by index, so the angles are copied only while their lengths
            // agree.
            if (dragStartProfiles_.count() == selectedProfiles_.count())
                for (int i = 0; i < selectedProfiles_.count(); ++i)
                    dragStartProfiles_[i].rotAngle = selectedProfiles_[i]->inputProfile()->rotAngle;
            // The two flags tell a move from a rotation; a drag on another part passes false for
            // both.
            moveObjectsWithOutline(editedObjects(), pressCanvasPoint_, dragCanvasPoint_, boxPivot_,
                                   dragBoxPart_ == kMovePart, dragBoxPart_ == kRotatePart);
        }
    } else if (level == kShapeLevel) {
        if (!dragStarted_ && keys.alt && hover_.shape) {
            clearSelection(false);
            if (hover_.object && scene && !scene->isSelected(hover_.object)) selectHoveredObject(false);
            hover_.shape->shapeSelected = 1;
            PointRefList all;
            hover_.shape->collectPoints(all, true);
            refreshSelection(false);
        } else if (!dragStarted_ && !keys.shift && hover_.shape &&
                   (plainBoxPart(hover_.boxPart) || hover_.boxPart == kPivotPart)) {
            bool changed = false;
            if (objectsSelectable_ && scene && hover_.object &&
                !(scene->selectionCount() == 1 && scene->isSelected(hover_.object))) {
                selectHoveredObject(false);
                changed = true;
            }
            if (!hover_.shape->shapeSelected) clearSelection(false);
            if (changed || selectedShapeCount() != 1 || selectedShape(0) != hover_.shape) {
                hover_.shape->shapeSelected = 1;
                refreshSelection(false);
            }
        } else if (dragStarted_ && dragBoxPart_ == 0 && !(hover_.boxPart >= 12 && hover_.boxPart <= 18)) {
            marquee(keys, level);
        }
    } else {
        // A parametric shape counts as empty space at point level, because its points cannot be
        // edited one by one.
        const bool emptyPress = !hover_.shape || (hover_.pointShape && hover_.pointShape->isParametric());
        if (!dragStarted_ && !keys.alt && !keys.shift && emptyPress && dragBoxPart_ == 0) {
            if (objectsSelectable_ && scene && scene->selectionCount() > 0) {
                scene->clearSelection(true);
                sceneSelectionChanged_ = true;
            }
            if (sceneSelectionChanged_) clearSelection(false);
            refreshSelection(false);
        } else if (!dragStarted_ && keys.alt && (hover_.point || hover_.shape)) {
            clearSelection(false);
            selectHoveredObject(false);
            if (hover_.shape) {
                PointRefList all;
                hover_.shape->collectPoints(all, true);
                hover_.shape->shapeSelected = 1;
            }
            refreshSelection(false);
        } else if (dragStarted_ && !hover_.point && dragBoxPart_ == 0) {
            marquee(keys, level);
        } else if (dragStarted_ && hover_.point && hover_.point->isAnchor() && selectedPointCount() > 0) {
            joinOrClose(event.position);
        }
    }
    if (dragStarted_ && hooks_.refreshObjectList) hooks_.refreshObjectList();
    dragStarted_ = false;
    clearRubberBand();
    invalidate();
}

// Selects what the dragged rectangle touches: points, shapes or objects by level. Shift adds to
// what is selected; otherwise the view's marks are cleared first.
void VellSceneViewVector::marquee(const ModifierKeys& keys, int level) {
    SceneX* scene = context().currentScene();
    if (!keys.shift) {
        if (objectsSelectable_ && scene && level != kObjectLevel) scene->clearSelection(true);
        clearSelection(false);
    }
    const int grow = level == kPointLevel ? kMarqueeGrowth : 0;
    // Minimum and maximum make the drag's direction irrelevant: from x = 50 to x = 20, with no
    // growth, the range is 20 to 50.
    const int x0 = std::min(pressPoint_.x(), currentPoint_.x()) - grow;
    const int x1 = std::max(pressPoint_.x(), currentPoint_.x()) + grow;
    const int y0 = std::min(pressPoint_.y(), currentPoint_.y()) - grow;
    const int y1 = std::max(pressPoint_.y(), currentPoint_.y()) + grow;
    double u = displayState().unitsPerPixel;
    const Vector3 a = screenToCanvas(x0, y0, &u), b = screenToCanvas(x1, y1, &u);
    // Sorted again after the conversion, since the smaller pixel y need not give the smaller
    // canvas y.
    const Point2D c1(std::min(a.x, b.x), std::min(a.y, b.y)), c2(std::max(a.x, b.x), std::max(a.y, b.y));
    for (int j = 0; j < editedProfiles().count(); ++j) {
        if (!takesPart(j)) continue;
        Profile* profile = editedProfiles()[j];
        Object* object = editedObject(j);
        bool found = false;
        if (level == kPointLevel) {
            DynArray<Profile*> members;
            DynArray<CurvePoint*> points;
            // A negative result means no point was found. The two output lists are needed only for
            // the call.
            found = profile->selectPointsInRect(members, points, c1, c2, 1, keys.ctrl) >= 0;
        } else {
            DynArray<CompositeCurve2*> shapes;
            found = profile->shapesCrossingRect(true, c1, c2, &shapes, nullptr, nullptr, false);
            if (level == kShapeLevel) {
                // Shapes are marked just at shape level; at object level crossing one of them is
                // enough to select the object.
                for (CompositeCurve2* shape : shapes) {
                    shape->shapeSelected = 1;
                    PointRefList all;
                    shape->collectPoints(all, true);
                }
            }
        }
        if (!found) continue;
        // With Shift the profile may be listed already, hence the unique append.
        selectedProfiles_.appendUnique(profile);
        if (objectsSelectable_ && scene && object) {
            scene->addToSelection(object, SelectionOptions{level == kObjectLevel, true, true});
            sceneSelectionChanged_ = true;
        }
    }
    refreshSelection(false);
}

// Asks whether to close the path or join it to the one whose end lies at the release point, does
// so, and leaves the new joint selected.
void VellSceneViewVector::joinOrClose(const ovPoint& at) {
    CompositeCurve2* found = nullptr;
    bool isStart = false;
    // Copied because updateHover below replaces what hover_ holds.
    CompositeCurve2* dragged = hover_.shape;
    Profile* profile = hover_.profile;
    if (!dragged || !profile || !hitShapeEnd(at, &found, &isStart) || !found) return;
    if (dragged->isClosed() || found->isClosed()) {
        refreshSelection(false);
        return;
    }
    // Landing on an end of the same path means closing it; an end of another path means joining
    // the two.
    const bool closing = found == dragged;
    auto bezier = [](const CompositeCurve2* shape) {
        return shape->curves.count() > 0 && shape->curves[0].type == Curve2::Bezier;
    };
    // If either path is Bezier the user chooses between smooth and corner, and answers 1 and 2
    // both go ahead. For straight paths there is a single way to proceed, so just 1 does.
    const bool curved = bezier(dragged) || (!closing && bezier(found));
    const char* question = closing ? "\rWould you like to close this curve?" : "\rWould you like to join these curves?";
    const char* refuse = closing ? "Don't Close" : "Don't Join";
    int answer;
    if (hooks_.ask)
        answer = curved ? hooks_.ask(question, "Smooth Point", "Corner Point", refuse)
                        : hooks_.ask(question, closing ? "Close Curve" : "Join Curves", refuse, nullptr);
    else
        answer = curved ? ovAlert(nullptr, question, "Smooth Point", "Corner Point", refuse, 4, "")
                        : ovAlert(nullptr, question, closing ? "Close Curve" : "Join Curves", refuse, nullptr, 4, "");
    // A question that was never shown (alerts suppressed, or the dialog failed) is a refusal: the paths stay as
    // they are.
    const bool proceed = curved ? answer == 1 || answer == 2 : answer == 1;
    if (!proceed) {
        refreshSelection(false);
        return;
    }
    // Straight paths meet in a corner without being asked. For curved ones, answer 1 gives false
    // and answer 2 gives true.
    const bool corner = !curved || answer == 2;
    const CurvePoint* target = isStart ? found->firstAnchor() : found->lastAnchor();
    bool absorbed = false;
    const bool joined = target && dragged->join(*found, target->position(), corner, absorbed);
    if (joined) {
        // The absorbed shape's points now belong to the dragged path, so keeping it would leave a
        // duplicate. Neither shape pointer is used after the removal; the steps below start from a
        // fresh hover.
        if (absorbed) profile->removeShape(found);
        profileEdited(profile);
        profile->deselectAllPoints();
        updateHover(at);
        ovEvent click;
        click.position = at;
        pressPoint_ = currentPoint_ = at;
        // A simulated click at the joint selects its anchor as a real one would. The press resets
        // dragStarted_, so the release that follows sees a click and cannot come back into this
        // method.
        arrowToolInput(click, ToolPhase::kPress, ToolShelfId::kPointSelect, ModifierKeys{});
        arrowToolInput(click, ToolPhase::kRelease, ToolShelfId::kPointSelect, ModifierKeys{});
        onToolChanged(true, true, true);
        invalidate();
    } else {
        profileEdited(profile);
    }
    refreshSelection(false);
}
