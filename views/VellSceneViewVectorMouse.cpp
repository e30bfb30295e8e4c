// VellSceneViewVector: how mouse gestures reach the drawing tools (press, drag, release and double click, with
// the overlay child's share and the space bar's panning), and the Edit menu's Duplicate with its repetition.
#include "views/VellSceneViewVector.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovWindow.h"
#include "views/VellToolShelf.h"

#include <cmath>
#include <cstdlib>

namespace {

// The classCode() an Object must have before it is cast to ObjectX.
constexpr int kClassExtruded = 2;
// A gesture becomes a drag this many pixels from its press, in x or in y.
constexpr int kDragStart = 5;
// Values of hover_.boxPart. runTransformDialog() scales for 1 to 8, and kRotatePart is also the
// highest part a double click accepts.
constexpr int kMovePart = 9;
constexpr int kRotatePart = 11;
// End anchors of open paths count as one within this distance.
constexpr double kSameEnd = 0.001;

// A range test on the ids, so it depends on the drawing tools being numbered without a break from
// kArrow to kSplit. Moves and releases of other tools go to the base view.
bool isDrawingTool(int tool) {
    return tool >= ToolShelfId::kArrow && tool <= ToolShelfId::kSplit;
}

} // namespace

// During a navigation override no modifier is reported, so an Alt held for navigating is not read
// as a tool's Alt.
ModifierKeys VellSceneViewVector::eventKeys(const ovEvent& event) const {
    if (inputState().navigationOverride) return ModifierKeys{};
    return ModifierKeys{event.shift, event.control, event.alt};
}

// The right and bottom edges lie outside: a child from x = 10 to 50 contains 10 but not 50. The
// answer is false without a child, so after true callers may use overlayChild() unchecked.
bool VellSceneViewVector::overlayContains(const ovPoint& p) const {
    if (!overlayChild()) return false;
    ovRect r;
    overlayChild()->getBounds(r);
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// Needs an overlay child. With bounds starting at (100, 40), a press at (130, 55) reaches the
// child as (30, 15). The caller's event keeps its view coordinates.
ovEvent VellSceneViewVector::toOverlay(const ovEvent& event) const {
    ovEvent moved = event;
    ovRect r;
    overlayChild()->getBounds(r);
    moved.position = ovPoint(event.position.x() - r.left(), event.position.y() - r.top());
    return moved;
}

void VellSceneViewVector::tellPanelsOfSelection() {
    if (hooks_.selectionChanged) hooks_.selectionChanged();
}

// Resets the whole gesture state first and then decides who gets the press: the overlay child, the
// base view for the space bar, the current tool, or the base view again if the tool declines it.
bool VellSceneViewVector::onMouseDown(ovEvent& event) {
    const bool space = hooks_.spaceDown ? hooks_.spaceDown() : ovIsSpaceDown();
    const ModifierKeys keys = eventKeys(event);
    ovSetFocus(this);
    captureMouse();
    displayState().isActiveView = true;
    undoPending_ = true;
    setOverlayHasMouse(false);
    // Clearing gestureUndoTaken_ lets the first move of this gesture take its own undo record;
    // clearing dragStarted_ makes the gesture a click until it passes kDragStart.
    repeatArmed_ = sceneSelectionChanged_ = dragStarted_ = gestureUndoTaken_ = false;
    mouseDown_ = true;
    pressPoint_ = currentPoint_ = event.position;
    double u = displayState().unitsPerPixel;
    // Both points start equal, so a release without a move in between sees no distance. The z is
    // dropped to stay on the canvas plane.
    pressCanvasPoint_ = dragCanvasPoint_ = screenToCanvas(event.position.x(), event.position.y(), &u);
    pressCanvasPoint_.z = dragCanvasPoint_.z = 0;
    dragBoxPart_ = 0;
    clearRubberBand();
    if (overlayContains(event.position)) {
        // From here until the release the child gets the moves, even when the pointer leaves its
        // bounds.
        setOverlayHasMouse(true);
        ovEvent inner = toOverlay(event);
        overlayChild()->onMouseDown(inner);
        return true;
    }
    // onMouseMove() reads hover_ for its undo decision without refreshing it, so it has to match
    // the press before the drag begins.
    updateHover(event.position);
    if (space) return VellSceneView::onMouseDown(event);
    if (!toolInput(event, ToolPhase::kPress, keys)) return VellSceneView::onMouseDown(event);
    invalidate();
    tellPanelsOfSelection();
    return true;
}

bool VellSceneViewVector::onMouseMove(ovEvent& event) {
    if (overlayChild()) {
        const bool inside = overlayContains(event.position);
        // The child gets a move if it took the press, or if no button is down and the pointer is
        // over it. A drag that began on the canvas may cross the child without being diverted.
        if (overlayHasMouse() || (!mouseDown_ && inside)) {
            ovEvent inner = toOverlay(event);
            if (ovFocusedWindow() != overlayChild()) overlayChild()->onMouseEnter(nullptr);
            overlayChild()->onMouseMove(inner);
            return true;
        }
        // The child still has the focus but the pointer is outside it, so it has just been left.
        // It is told so before this view is told of the entry.
        if (!mouseDown_ && ovFocusedWindow() == overlayChild()) {
            overlayChild()->onMouseLeave(nullptr);
            onMouseEnter(nullptr);
            return true;
        }
    }
    if (!mouseDown_) return true;
    if (!inputState().toolInputEnabled) return false;
    const ModifierKeys keys = eventKeys(event);
    currentPoint_ = event.position;
    double u = displayState().unitsPerPixel;
    dragCanvasPoint_ = screenToCanvas(event.position.x(), event.position.y(), &u);
    dragCanvasPoint_.z = 0;
    const int tool = currentTool();
    // The undo decision is made once per gesture, on the first move and before toolInput() changes
    // anything. A press and release without a move record nothing here. The flag is set even if
    // nothing was recorded, so later moves do not decide again.
    if (!gestureUndoTaken_) {
        const bool altCopy = keys.alt && (hover_.boxPart == kMovePart || hover_.boxPart == kRotatePart);
        SceneX* scene = context().currentScene();
        bool records = !altCopy;
        // Starts from "record unless Alt drags the move or rotate part" and narrows by tool. The
        // comparison with kScale relies on the order of the tool ids. A Shape drag begun over no
        // object records nothing here outside bevel mode.
        if (tool <= ToolShelfId::kScale || tool == ToolShelfId::kPencil) records = false;
        if (tool == ToolShelfId::kPen) records = records && scene && scene->selectionCount() > 0;
        if (tool == ToolShelfId::kShape || tool == ToolShelfId::kText)
            records = records && (hover_.object || bevelMode());
        if (records) recordUndoForSelection();
        gestureUndoTaken_ = true;
    }
    if (inputState().navigationOverride || !isDrawingTool(tool)) return VellSceneView::onMouseMove(event);
    toolInput(event, ToolPhase::kDrag, keys);
    // Each axis is tested alone: from (100, 100), a move to (104, 104) is still a click, while
    // (105, 100) is a drag. Tools get their drag input below the threshold too, and the flag stays
    // set if the pointer comes back.
    if (std::abs(currentPoint_.x() - pressPoint_.x()) >= kDragStart ||
        std::abs(currentPoint_.y() - pressPoint_.y()) >= kDragStart)
        dragStarted_ = true;
    invalidate();
    return true;
}

bool VellSceneViewVector::onMouseUp(ovEvent& event) {
    const ModifierKeys keys = eventKeys(event);
    mouseDown_ = false;
    penFlags_.closeAltHeld = penFlags_.pullingHandles = false;
    // With tool input disabled a mere click ends here, but a drag under way goes on, so that the
    // tool still receives its release.
    if (!inputState().toolInputEnabled && !dragStarted_) {
        releaseMouse();
        invalidate();
        undoPending_ = true;
        return false;
    }
    // The child that took the press also gets the release, wherever the pointer is now. Its flag
    // is cleared afterwards so that the next move is judged by position again.
    if (overlayHasMouse()) {
        ovEvent inner = toOverlay(event);
        overlayChild()->onMouseUp(inner);
        setOverlayHasMouse(false);
        undoPending_ = true;
        return true;
    }
    currentPoint_ = event.position;
    double u = displayState().unitsPerPixel;
    dragCanvasPoint_ = screenToCanvas(event.position.x(), event.position.y(), &u);
    dragCanvasPoint_.z = 0;
    if (inputState().navigationOverride || !isDrawingTool(currentTool())) {
        releaseMouse();
        undoPending_ = true;
        return VellSceneView::onMouseUp(event);
    }
    toolInput(event, ToolPhase::kRelease, keys);
    if (SceneX* scene = context().currentScene()) {
        for (int i = 0; i < scene->selectionCount(); ++i) {
            SceneMember* member = scene->selectionAt(i);
            // The member kind is checked before the cast to Object and the class code before the
            // cast to ObjectX; neither cast checks anything itself.
            if (!member || member->memberKind() != kMemberObject) continue;
            auto* object = static_cast<Object*>(member);
            if (object->classCode() != kClassExtruded) continue;
            if (ObjectXStyle* style = static_cast<ObjectX*>(object)->style()) style->extendPerimProperties();
        }
    }
    // Scene selection changes are collected in this flag during the gesture, and the host is told
    // once, at the release.
    if (sceneSelectionChanged_) {
        if (hooks_.syncSelection) hooks_.syncSelection();
        sceneSelectionChanged_ = false;
    }
    afterEdit();
    tellPanelsOfSelection();
    // Goes back to the shelf's tool unless a spring is running. Without the test for -1, a release
    // would drop the spring's tool while its modifier is still down.
    if (springSavedSubTool_ == -1 && toolShelf())
        setCurrentTool(toolShelf()->currentTool(), toolShelf()->currentSubTool());
    setToolCursor();
    releaseMouse();
    undoPending_ = true;
    return true;
}

bool VellSceneViewVector::onDoubleClick(ovEvent& event) {
    const bool allowed = inputState().toolInputEnabled && toolShelf() && toolShelf()->allowsDoubleClickEdit();
    // The double click stands in for the second press: what it names is what lies under it now.
    if (allowed && !overlayContains(event.position)) {
        double u = displayState().unitsPerPixel;
        pressCanvasPoint_ = screenToCanvas(event.position.x(), event.position.y(), &u);
        pressCanvasPoint_.z = 0;
        updateHover(event.position);
    }
    if (allowed && overlayChild() && overlayContains(event.position)) {
        ovEvent inner = toOverlay(event);
        overlayChild()->onDoubleClick(inner);
        // Cleared before onMouseUp(), which would otherwise send the child a release as well.
        setOverlayHasMouse(false);
        onMouseUp(event);
        return true;
    }
    // At object level a double click does no more than open the text editor for the first selected
    // member. onMouseUp() is not called on this path, so the button and pen flags are reset by
    // hand.
    if (allowed && atObjectLevel()) {
        SceneX* scene = context().currentScene();
        SceneMember* first = scene && scene->selectionCount() > 0 ? scene->selectionAt(0) : nullptr;
        auto* object = first && first->memberKind() == kMemberObject ? static_cast<Object*>(first) : nullptr;
        // A title picked at object level is its text block's group as often as one of its letters.
        const bool text = object && TextBlock::textBlockOfObject(object) != nullptr;
        if (text && hooks_.editText) hooks_.editText();
        mouseDown_ = false;
        penFlags_.closeAltHeld = penFlags_.pullingHandles = false;
        return true;
    }
    if (allowed) {
        doubleClickEdit();
        afterEdit();
        tellPanelsOfSelection();
    }
    onMouseUp(event);
    return false;
}

// Tries three things in turn: the dialog if the transform box is up, deleting or inserting a point
// on a selected shape, and closing an open path with the Pen. The caller runs afterEdit() and
// tells the panels.
void VellSceneViewVector::doubleClickEdit() {
    if (boxShown()) {
        // While the box is up the point edits below are out of reach, even if the double click
        // missed every part of it.
        if (hover_.boxPart >= 1 && hover_.boxPart <= kRotatePart) runTransformDialog();
        return;
    }
    const int tool = currentTool(), sub = currentSubTool();
    // A closed shape leaves the pointer null, so the search goes on to the next selected shape
    // until it meets an open one.
    CompositeCurve2* firstOpen = nullptr;
    for (int i = 0; i < selectedShapeCount() && !firstOpen; ++i)
        if (CompositeCurve2* shape = selectedShape(i)) firstOpen = shape->isClosed() ? nullptr : shape;
    // Compares places, not pointers, so a different point lying on the anchor counts as well. A
    // null point is near nothing.
    auto near = [](const CurvePoint* a, const CurvePoint* b) {
        return a && b && std::hypot(a->x - b->x, a->y - b->y) < kSameEnd;
    };
    // An end of the open path is kept out of the delete and insert step, so that a Pen double
    // click there can go on to close the path.
    const bool onEnd = firstOpen && hover_.point &&
                       (near(hover_.point, firstOpen->firstAnchor()) || near(hover_.point, firstOpen->lastAnchor()));
    const bool pointTool =
        toolShelf()->editsPoints(tool, sub) &&
        (tool == ToolShelfId::kArrow || sub == ToolShelfId::kPenBezier || sub == ToolShelfId::kPenAuto);
    CompositeCurve2* shapeHit = hover_.pointShape ? hover_.pointShape : hover_.shape;
    if (pointTool && shapeHit && shapeHit->shapeSelected && !onEnd) {
        penFlags_.penClosing = false;
        if (hover_.point && hover_.point->isAnchor()) {
            recordUndoForSelection();
            // The position is copied because hover_.point may not survive the deletion; for the
            // same reason the hover is cleared before the empty objects are removed.
            const Point2D at = hover_.point->position();
            deleteSelectedPoints(&at, true);
            clearHover();
            deleteEmptyObjects();
        } else if (hover_.profile) {
            recordUndoForSelection();
            hover_.profile->insertPointAt(mouseCanvasPoint_, Point2D(pickBox_[0], pickBox_[1]),
                                          Point2D(pickBox_[2], pickBox_[3]), 0, false, nullptr, 0);
            profileEdited(hover_.profile);
        }
        refreshSelection(false);
        invalidate();
        return;
    }
    if (tool != ToolShelfId::kPen || penFlags_.penClosing || !hover_.point || selectedProfiles_.count() == 0) return;
    Profile* profile = selectedProfiles_[0];
    CompositeCurve2* shape = nullptr;
    for (int i = 0; i < selectedShapeCount() && !shape; ++i)
        if (selectedShapes_[i].profile == profile) shape = selectedShape(i);
    // Closing works from the last anchor only; a double click on the first anchor ends here.
    if (!shape || shape->isClosed() || shape->curves.count() == 0 || !near(hover_.point, shape->lastAnchor())) return;
    recordUndoForSelection();
    const CurvePoint* first = shape->firstAnchor();
    // The path closes by adding a point at the first anchor's position; the last argument tells
    // whether the first curve is a Bezier.
    if (!first || !shape->appendPenPoint(first->position(), true, shape->curves[0].type == Curve2::Bezier)) return;
    profileEdited(profile);
    profile->deselectAllPoints();
    // The append changed the shape that hover_ pointed into, so the hover is found again before a
    // simulated Arrow click selects what lies under the pointer.
    updateHover(currentPoint_);
    ovEvent click;
    click.position = currentPoint_;
    arrowToolInput(click, ToolPhase::kPress, ToolShelfId::kPointSelect, ModifierKeys{});
    arrowToolInput(click, ToolPhase::kRelease, ToolShelfId::kPointSelect, ModifierKeys{});
    onToolChanged(true, true, true);
    invalidate();
}

// Builds one matrix m from the dialog's values and applies it to the selection, the box and the
// pivot, so that all three stay together. Nothing changes if there is no dialog hook or it returns
// false.
void VellSceneViewVector::runTransformDialog() {
    TransformDialogRequest request;
    const int part = hover_.boxPart;
    // The part under the pointer decides what is offered: 9 gives all three groups, 10 only the
    // move, 11 only the rotation, and 1 to 8 only the scale.
    request.translate = part == kMovePart || part == 10;
    request.rotate = part == kMovePart || part == kRotatePart;
    request.scale = part == kMovePart || (part >= 1 && part <= 8);
    request.values = dragTransform_;
    // These point at members, so what the hook writes there outlasts the request.
    request.x = &transformDialogX_;
    request.y = &transformDialogY_;
    if (!hooks_.transformDialog || !hooks_.transformDialog(request)) return;
    const Vector3 pivot = boxPivot_;
    const Transform& v = request.values;
    Matrix4 to, back, m;
    to.makeTranslation(-pivot.x, -pivot.y, 0);
    back.makeTranslation(pivot.x, pivot.y, 0);
    double r = 0.0;
    // Products apply from left to right: pivot to the origin, turn, and back. Without a rotation,
    // to and back cancel out and m leaves points where they are.
    m = to;
    if (request.rotate) {
        r = v.rotate().x;
        Matrix4 turn;
        turn.makeEulerRotation(0, 0, -r);
        m = m * turn;
    }
    m = m * back;
    if (request.scale) {
        // Scaling must follow the sides of the box, or a turned box would be skewed. The sum of
        // the new turn a and the existing box angle b is undone, the size applied, and the sum
        // restored: with a = 15 and b = 30 the turns are -45 and +45.
        const double a = Transform::fromMatrix(m, Vector3()).rotate().z;
        const double b = boxTransform_.rotate().z;
        Matrix4 unturn, size, turn;
        unturn.makeEulerRotation(0, 0, -(a + b));
        size.makeScale(v.scale().x, v.scale().y, 1);
        turn.makeEulerRotation(0, 0, a + b);
        m = m * to * unturn * size * turn * back;
    }
    // The shift is multiplied in last, so the rotation and the scale do not alter its direction or
    // length.
    if (request.translate) {
        Matrix4 shift;
        shift.makeTranslation(v.translate().x, v.translate().y, 0);
        m = m * shift;
    }
    const Transform parts = Transform::fromMatrix(m, Vector3());
    const bool curveLevel = atShapeLevel();
    if (!atObjectLevel()) {
        for (int i = 0; i < selectedPointCount(); ++i) {
            if (CurvePoint* point = selectedPoint(i)) {
                const Vector3 q = m.transformPoint(Vector3(point->x, point->y, 0));
                point->x = q.x;
                point->y = q.y;
            }
        }
        for (int i = 0; i < selectedShapeCount(); ++i) {
            CompositeCurve2* shape = selectedShape(i);
            if (!shape) continue;
            // A parametric shape gets its centre and size carried through m as well, and these
            // must be in place before regenerateShape() is called. Its angle changes at shape
            // level only, since turning some of its points does not turn the shape.
            if (shape->isParametric()) {
                const Vector3 c = m.transformPoint(Vector3(shape->shapeX, shape->shapeY, 0));
                shape->shapeX = c.x;
                shape->shapeY = c.y;
                shape->shapeWidth *= parts.scale().x;
                shape->shapeHeight *= parts.scale().y;
                if (curveLevel) shape->rotAngle += r;
                shape->regenerateShape();
            } else if (curveLevel) {
                shape->rotAngle += r;
            }
        }
    } else {
        for (Profile* profile : selectedProfiles_) {
            profile->inputProfile()->transform(m, true, false);
            profile->inputProfile()->rotAngle += r;
        }
    }
    // The box and its pivot go through the same m as the geometry, and this must be done before
    // updateBoxDisplay().
    boxTransform_.setMatrix(boxTransform_.matrix() * m);
    boxPivot_ = boxPivotCopy_ = m.transformPoint(boxPivot_);
    updateBoxDisplay();
    for (Profile* profile : selectedProfiles_) profileEdited(profile);
    afterEdit();
    invalidate();
    tellPanelsOfSelection();
}

// Unarmed, this makes a plain copy: copy and paste below object level, the host's command at
// object level. Armed, it duplicates the selection and applies the stored move or rotation to the
// copy, so repeated calls continue a row or a ring.
bool VellSceneViewVector::duplicate() {
    if (!repeatArmed_) {
        if (!atObjectLevel()) {
            copy();
            paste(true);
        } else if (hooks_.duplicateCommand) {
            hooks_.duplicateCommand();
        }
        return true;
    }
    duplicateSelection();
    undoPending_ = true;
    // Set as a drag of that handle would have set it, before transformSelection() runs.
    dragBoxPart_ = repeatRotates_ ? kRotatePart : kMovePart;
    TransformRequest request;
    request.matrix = repeatMatrix_;
    request.rotationDelta = repeatAngle_;
    // A repeated rotation passes a zero pivot offset, a repeated move passes repeatPivot_.
    request.pivotOffset = repeatRotates_ ? Vector3() : repeatPivot_;
    request.keepPivot = false;
    request.restart = true;
    transformSelection(request);
    if (atObjectLevel() && hooks_.objectsMoved) hooks_.objectsMoved(repeatMatrix_);
    // This call clears repeatArmed_, which is why the flag has to be set again after it and not
    // before.
    refreshSelection(true);
    afterEdit();
    tellPanelsOfSelection();
    // The copy is moved; the next Duplicate moves the next copy on from here.
    repeatArmed_ = true;
    return true;
}

void VellSceneViewVector::clearRubberBand() {
    // -1 stands for "no band" here as well as in the display state, and both copies must be
    // cleared together.
    for (int& corner : rubberBand_) corner = -1;
    // The renderer draws the marquee from the display state: a band left there stays on screen after the release.
    ViewDisplayState& s = displayState();
    s.marqueeX0 = s.marqueeY0 = s.marqueeX1 = s.marqueeY1 = -1;
}
