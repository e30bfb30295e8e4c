// The Pen: paths drawn point by point. PenSub places Bezier anchors (a drag pulls out their handles), PenAuto
// places anchors of auto curves, PenAdd inserts an anchor into a curve, PenSubtract deletes one and PenConvert
// pulls the handles of an existing anchor. Moving existing points is the Arrow tool's work.
#include "extrude/Profile.h"
#include "foundation/BusyCursor.h"
#include "geometry/InputProfile2.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <cmath>

namespace {

using namespace ToolShelfId;

// End anchors of open paths count as the same point within this distance.
constexpr double kEndTolerance = 0.001;
// Handles shorter than this many pixels after a pull collapse onto their anchor.
constexpr double kShortHandlePixels = 5.0;
constexpr int kAlertStyle = 4;

const char* const kAutoToBezier =
    "\rWould you like to convert this Auto Curve into a Bezier Curve?\r\rYour path will not change shape.";
const char* const kBezierToAuto =
    "\rWould you like to convert this Bezier Curve into an Auto Curve?\r\rThis may change the shape of your path.";

bool near(const CurvePoint* a, const CurvePoint* b) {
    return a && b && std::hypot(a->x - b->x, a->y - b->y) < kEndTolerance;
}

// Where a point lies in its shape: its curve and its index there.
bool locate(CompositeCurve2& shape, const CurvePoint* point, int& curve, int& index) {
    for (int c = 0; c < shape.curves.count(); ++c) {
        DynArray<CurvePoint>& points = shape.curves[c].points;
        for (int i = 0; i < points.count(); ++i) {
            if (&points[i] != point) continue;
            curve = c;
            index = i;
            return true;
        }
    }
    return false;
}

CurvePoint* resolve(CompositeCurve2* shape, int curve, int index) {
    if (!shape || curve < 0 || curve >= shape->curves.count()) return nullptr;
    DynArray<CurvePoint>& points = shape->curves[curve].points;
    return index >= 0 && index < points.count() ? &points[index] : nullptr;
}

CompositeCurve2* shapeAt(Profile* profile, int shape) {
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    if (!outline || shape < 0 || shape >= outline->shapes.count()) return nullptr;
    return &outline->shapes[shape];
}

CompositeCurve2* shapeOf(const PulledHandle& pull) {
    return shapeAt(pull.profile, pull.shape);
}

int shapeIndexOf(InputProfile2& outline, const CompositeCurve2* shape) {
    for (int s = 0; s < outline.shapes.count(); ++s)
        if (&outline.shapes[s] == shape) return s;
    return -1;
}

// The anchor's handles selected with it, as the Arrow's press on a new anchor selects them.
void selectAnchorAndHandles(CompositeCurve2& shape, CurvePoint* anchor) {
    CurvePoint* twin = shape.jointTwin(anchor);
    anchor->selected = 1;
    if (twin) twin->selected = 1;
    if (CurvePoint* out = shape.handleOfAnchor(anchor, twin)) out->selected = 1;
    if (CurvePoint* in = shape.handleBeforeAnchor(anchor, twin)) in->selected = 1;
}

// A new segment starts its anchor's outgoing handle on the anchor; after a pulled incoming handle the anchor
// is smooth, so the outgoing handle continues the pull on the other side.
void continueSmoothAnchor(CompositeCurve2& shape) {
    const int n = shape.curves.count();
    if (n < 2) return;
    Curve2& before = shape.curves[n - 2];
    Curve2& after = shape.curves[n - 1];
    if (before.type != Curve2::Bezier || after.type != Curve2::Bezier || before.pointCount() != 4 ||
        after.pointCount() != 4)
        return;
    const CurvePoint& anchor = before.points[3];
    const CurvePoint& in = before.points[2];
    CurvePoint& out = after.points[1];
    if (std::hypot(out.x - anchor.x, out.y - anchor.y) > 0 || std::hypot(in.x - anchor.x, in.y - anchor.y) == 0) return;
    out.x = 2 * anchor.x - in.x;
    out.y = 2 * anchor.y - in.y;
    // Handles pulled apart with Alt stay apart when the path goes on.
    out.pType = in.pType;
}

} // namespace

bool VellSceneViewVector::penConversionPrompt(ovEvent& event, int subTool) {
    Profile* profile = hover_.profile;
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    if (!outline || (hover_.shape && (!hover_.shape->shapeSelected || hover_.shape->isParametric()))) return false;
    const bool autoCurve = outline->autoHandleOn();
    if (subTool == kPenBezier && autoCurve) {
        // A suppressed alert (-1) answers No: the profile stays as it was.
        if (ovAlert(this, kAutoToBezier, "Yes", "No", nullptr, kAlertStyle, "") == 1) {
            profile->setAutoHandle(false);
            profileEdited(profile);
        } else {
            selectShelfTool(kPen, kPenAuto);
        }
    } else if (subTool == kPenAuto && !autoCurve) {
        if (ovAlert(this, kBezierToAuto, "Yes", "No", nullptr, kAlertStyle, "") == 1) {
            recordUndoForSelection();
            profile->setAutoHandle(true);
            profileEdited(profile);
        } else {
            selectShelfTool(kPen, kPenBezier);
        }
    } else {
        return false;
    }
    onMouseUp(event);
    refreshSelection(true);
    return true;
}

void VellSceneViewVector::penPullHandle(const ovEvent& event, bool alt) {
    PulledHandle& pull = pathTools_.pull;
    CompositeCurve2* shape = shapeOf(pull);
    CurvePoint* anchor = resolve(shape, pull.anchorCurve, pull.anchorPoint);
    if (!anchor) return;
    const Vector3 mouse = canvasPointOf(event);
    const bool broken = pathTools_.pulledHandlesBroken || (pathTools_.pullingHandles && pathTools_.closeAltHeld);
    CurvePoint* dragged = resolve(shape, pull.dragCurve, pull.dragPoint);
    CurvePoint* twin = resolve(shape, pull.twinCurve, pull.twinPoint);
    if (dragged) {
        dragged->x = mouse.x;
        dragged->y = mouse.y;
    }
    // Without a handle of its own to follow the mouse (a path's last anchor) the incoming handle mirrors it.
    if (twin && (!dragged || (!broken && !alt))) {
        twin->x = 2 * anchor->x - mouse.x;
        twin->y = 2 * anchor->y - mouse.y;
    }
    // Handles pulled apart stay apart: marked broken, a later Arrow drag of one leaves the other where it is.
    if (broken || alt) {
        for (CurvePoint* handle : {dragged, twin})
            if (handle) handle->pType = CurvePoint::HANDLE_BROKEN;
    }
    profileEdited(pull.profile);
    invalidate();
}

void VellSceneViewVector::penPressConvert(ovEvent& event, bool alt) {
    PulledHandle& pull = pathTools_.pull;
    pull = PulledHandle();
    CurvePoint* anchor =
        hover_.anchor ? hover_.anchor : (hover_.point && hover_.point->isAnchor() ? hover_.point : nullptr);
    CompositeCurve2* shape = hover_.pointShape ? hover_.pointShape : hover_.shape;
    Profile* profile = hover_.profile;
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    if (!anchor || !shape || !outline || outline->autoHandleOn() || (hover_.point && hover_.point->isHandle())) {
        callArrowTool(event, kToolPress, kPointSelect, false, false, false);
        return;
    }
    CurvePoint* joined = shape->jointTwin(anchor);
    CurvePoint* out = shape->handleOfAnchor(anchor, joined);
    CurvePoint* in = shape->handleBeforeAnchor(anchor, joined);
    pull.profile = profile;
    pull.shape = shapeIndexOf(*outline, shape);
    locate(*shape, anchor, pull.anchorCurve, pull.anchorPoint);
    if (out) locate(*shape, out, pull.dragCurve, pull.dragPoint);
    if (in) locate(*shape, in, pull.twinCurve, pull.twinPoint);
    pathTools_.handlePulled = out || in;
    pathTools_.pulledHandlesBroken = alt;
    for (Profile* p : selectedProfiles_) profileEdited(p);
}

bool VellSceneViewVector::penAddPoint(const ovEvent& event, bool onStart, bool onEnd, int subTool, bool alt) {
    VectorToolState& t = pathTools_;
    Profile* profile = selectedProfiles_[0];
    InputProfile2* outline = profile->inputProfile();
    if (!outline) return false;
    const Point2D at = hover_.point ? hover_.point->position() : Point2D(t.pressCanvas.x, t.pressCanvas.y);
    const bool bezier = subTool != kPenAuto && !outline->autoHandleOn();
    bool added = onEnd && !onStart;
    if (!added) {
        bool empty = true;
        for (const CompositeCurve2& shape : outline->shapes) empty = empty && shape.curves.count() == 0;
        if (empty)
            undoPending_ = false;
        else
            recordUndoForSelection();
        t.penClosing = onStart;
        added = profile->addPoint(at, bezier);
        if (added) {
            for (CompositeCurve2& shape : outline->shapes)
                if (shape.shapeSelected && !onStart) continueSmoothAnchor(shape);
        }
    }
    if (!added) {
        if (hover_.shape && hover_.shape->shapeSelected) {
            setCurrentTool(kPen, kPointSelect);
            callArrowTool(const_cast<ovEvent&>(event), kToolPress, kPointSelect, false, false, false);
            return true;
        }
        // A new path: its first point is tried on a shape of its own before anything is recorded, so a path that
        // cannot start leaves neither an undo step nor an empty shape behind.
        CompositeCurve2 fresh;
        fresh.shapeSelected = 1;
        if (!fresh.appendPenPoint(at, false, bezier)) {
            toolBeep();
            return false;
        }
        selectOnlyProfile(profile);
        recordUndoForSelection();
        outline->shapes.append(fresh);
    }
    profileEdited(profile);
    updateHover(t.pressPixel);
    // The anchor just placed: the path's first anchor when it was closed, else its last.
    CompositeCurve2* shape = nullptr;
    for (CompositeCurve2& s : outline->shapes)
        if (s.shapeSelected && !shape) shape = &s;
    CurvePoint* anchor = shape ? (t.penClosing ? shape->firstAnchor() : shape->lastAnchor()) : nullptr;
    if (!shape || !anchor) return true;
    if (t.penClosing && subTool == kPenAuto) {
        callArrowTool(const_cast<ovEvent&>(event), kToolPress, kPointSelect, false, false, false);
        return true;
    }
    if (t.penClosing) {
        t.pullingHandles = true;
        t.closeAltHeld = alt;
    }
    if (subTool != kPenBezier) return true;
    profile->deselectAllPoints();
    shape->shapeSelected = 1;
    selectAnchorAndHandles(*shape, anchor);
    rebuildSelectionLists();
    hover_.profile = profile;
    hover_.shape = shape;
    hover_.pointShape = shape;
    hover_.point = anchor;
    hover_.anchor = anchor;
    penPressConvert(const_cast<ovEvent&>(event), alt);
    return true;
}

// Unless the press continues the one open path being drawn, what lies under the mouse is taken at the level the
// Pen works at: a shape of another profile is not this press's business, a point of an unmarked shape becomes the
// selection, and the curve of an unmarked shape stands for the profile's path being drawn.
void VellSceneViewVector::penAdjustHover() {
    int openPlain = 0;
    for (const SelectedShapeRef& ref : selectedShapes_) {
        const CompositeCurve2& shape = ref.profile->inputProfile()->shapes[ref.shape];
        if (!shape.isClosed() && !shape.isParametric()) ++openPlain;
    }
    if ((selectedShapes_.count() == 1 && openPlain == 1) || !hover_.shape || !hover_.profile) return;
    if (selectedProfiles_.count() > 0 && hover_.profile != selectedProfiles_[0]) {
        clearHover();
        return;
    }
    if (hover_.shape->shapeSelected) return;
    if (hover_.point) {
        hover_.profile->deselectAllPoints();
        hover_.shape->shapeSelected = 1;
        hover_.point->selected = 1;
        rebuildSelectionLists();
        return;
    }
    hover_.point = nullptr;
    hover_.shape = nullptr;
    for (CompositeCurve2& shape : hover_.profile->inputProfile()->shapes)
        if (shape.shapeSelected && !hover_.shape) hover_.shape = &shape;
}

void VellSceneViewVector::penToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt) {
    VectorToolState& t = pathTools_;
    if (phase == kToolPress) {
        noteToolPress(event);
        t.handlePulled = false;
        if (!hover_.point || !hover_.point->selected) t.penClosing = false;
        if (penConversionPrompt(event, subTool)) return;
        if (selectedProfiles_.count() == 0 && hover_.profile) {
            selectedProfiles_.append(hover_.profile);
            if (hover_.shape) hover_.shape->shapeSelected = 1;
        }
        if (toolShelf()) toolShelf()->setToolCursor(currentTool(), subTool);
        if (t.pressOnBox) {
            callArrowTool(event, phase, subTool, shift, ctrl, alt);
            return;
        }
        const bool placing = subTool == kPenBezier || subTool == kPenAuto;
        if (placing && (selectedProfiles_.count() == 0 || !hover_.shape)) {
            Profile* target = nullptr;
            // An open first selected shape is the path being drawn and takes the point wherever the press is.
            const CompositeCurve2* first =
                selectedShapes_.count() > 0 ? shapeAt(selectedShapes_[0].profile, selectedShapes_[0].shape) : nullptr;
            const bool continuesPath = first && (!first->isClosed() || first == hover_.shape);
            if (t.newObjectSwitch && !continuesPath) {
                target = newObjectProfile();
                if (target && subTool == kPenAuto) target->setAutoHandle(true);
                if (target) selectOnlyProfile(target);
            } else {
                target = drawingTargetProfile(hover_.shape != nullptr, true);
                if (target && selectedProfiles_.count() == 0) selectedProfiles_.append(target);
            }
            if (!target) return;
        }
        // Path ends of the hovered shape when it is the selected open path.
        bool onStart = false, onEnd = false;
        CompositeCurve2* hovered = hover_.pointShape ? hover_.pointShape : hover_.shape;
        if (hovered && hovered->shapeSelected && !hovered->isClosed() && hover_.point) {
            CurvePoint* first = hovered->firstAnchor();
            CurvePoint* last = hovered->lastAnchor();
            onEnd = near(hover_.point, last);
            onStart = hover_.point != last && near(hover_.point, first) && hovered->hasUsableCurve();
        }
        penAdjustHover();
        hovered = hover_.pointShape ? hover_.pointShape : hover_.shape;
        if (selectedProfiles_.count() == 0) {
            if (Profile* side = bevelSideProfile()) {
                selectedProfiles_.append(side);
            } else {
                if (placing && !hover_.shape) refuseWithoutEditableObjects();
                return;
            }
        }
        if (onStart && subTool != kPenAuto) subTool = kPenBezier;
        switch (subTool) {
        case kPenBezier:
        case kPenAuto: {
            bool anyShapeSelected = false;
            for (Profile* p : selectedProfiles_)
                for (CompositeCurve2& s : p->inputProfile()->shapes)
                    anyShapeSelected = anyShapeSelected || s.shapeSelected;
            if (!anyShapeSelected && hover_.shape) {
                hover_.shape->shapeSelected = 1;
                refreshSelection(true);
                return;
            }
            if (boxShown()) {
                clearSelection(false);
                refreshSelection(true);
                return;
            }
            const bool onSelectedPath = hovered && hovered->shapeSelected && !hovered->isClosed();
            if (!hover_.point || onStart || !onSelectedPath) {
                penAddPoint(event, onStart, onEnd, subTool, alt);
                return;
            }
            callArrowTool(event, phase, kPointSelect, shift, ctrl, alt);
            return;
        }
        case kPenAdd:
            if (hover_.shape && !hover_.point && hover_.profile) {
                recordUndoForSelection();
                const Point2D m = mouseCanvasPoint_;
                CurvePoint* inserted = nullptr;
                if (hover_.profile->insertPointAt(m, Point2D(pickBox_[0], pickBox_[1]),
                                                  Point2D(pickBox_[2], pickBox_[3]), 0, false, &inserted, 0)) {
                    profileEdited(hover_.profile);
                    updateHover(t.pressPixel);
                    callArrowTool(event, phase, kPointSelect, shift, ctrl, alt);
                }
            } else if (hover_.point) {
                callArrowTool(event, phase, kPointSelect, shift, ctrl, alt);
            }
            return;
        case kPenSubtract:
            // A hover point without an anchor of its own names nothing to delete.
            if (!hover_.point || !hover_.anchor) {
                toolBeep();
                return;
            }
            {
                recordUndoForSelection();
                const Point2D at = hover_.anchor->position();
                deleteSelectedPoints(&at, true);
                clearHover();
                t.dragged = true;
            }
            return;
        case kPenConvert:
            if (hover_.point) {
                InputProfile2* outline = hover_.profile ? hover_.profile->inputProfile() : nullptr;
                if (outline && !outline->autoHandleOn() && hover_.anchor && hover_.point == hover_.anchor) {
                    recordUndoForSelection();
                    outline->convertAnchor(hover_.anchor, alt, t.penClosing);
                    profileEdited(hover_.profile);
                    updateHover(t.pressPixel);
                }
                penPressConvert(event, alt);
            }
            return;
        default: return;
        }
    }

    if (phase == kToolDrag) {
        noteToolMove(event);
        if (subTool == kPenSubtract) return;
        if (t.handlePulled) {
            penPullHandle(event, alt);
            return;
        }
        if (hover_.point || subTool == kPenAuto) callArrowTool(event, phase, kPointSelect, shift, ctrl, alt);
        return;
    }

    // Release.
    CompositeCurve2* pulled = shapeOf(t.pull);
    if (t.handlePulled && pulled && t.pull.profile->inputProfile() && !t.pull.profile->inputProfile()->autoHandleOn()) {
        pulled->collapseShortHandles(kShortHandlePixels * displayState().unitsPerPixel);
        profileEdited(t.pull.profile);
    }
    const bool pulledHandle = t.handlePulled;
    if (t.dragged && !pulledHandle) callArrowTool(event, phase, kPointSelect, shift, ctrl, alt);
    t.handlePulled = false;
    t.pulledHandlesBroken = false;
    t.penClosing = false;
    t.pullingHandles = false;
    t.closeAltHeld = false;
    t.pull = PulledHandle();
    if (!t.dragged && !hover_.point && !pulledHandle) {
        replayAsArrowClick(event, kPointSelect, false);
        return;
    }
    if (t.dragged && t.hooks.refreshPreview) t.hooks.refreshPreview();
    invalidate();
}
