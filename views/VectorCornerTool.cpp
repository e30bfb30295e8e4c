// The Corner tool: an anchor dragged from gets a bevelled or rounded corner whose radius is the drag's length;
// a press on an anchor's corner circle picks that corner again, and a click repeats the last radius.
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <cmath>

namespace {

using namespace ToolShelfId;

// A press this many pixels from a corner circle picks it.
constexpr double kCirclePickPixels = VellSceneViewVector::kPointMarkerSize;
// Drags shorter than this many pixels take the corner away.
constexpr double kMinimumRadiusPixels = 5.0;
constexpr int kAlertStyle = 4;

const char* const kConvertFirst =
    "\rBefore you can use the Corner Tool on a parametric shape you must first convert it "
    "to outlines. Would you like to do this now?";

// Every sub-tool other than the two rounding ones gives a bevel, so the result is always a usable
// corner type.
int cornerTypeOf(int subTool) {
    switch (subTool) {
    case kRoundCorner: return CurvePoint::CORNER_ROUND;
    case kRoundCorner2: return CurvePoint::CORNER_ROUND2;
    default: return CurvePoint::CORNER_BEVEL;
    }
}

// Sets the flags of the handles on both sides of an anchor and leaves the anchor's own flag to the
// caller. Either handle can be missing, so each is tested.
void setHandlesSelected(CompositeCurve2& shape, CurvePoint* anchor, uint8_t on) {
    CurvePoint* twin = shape.jointTwin(anchor);
    if (CurvePoint* out = shape.handleOfAnchor(anchor, twin)) out->selected = on;
    if (CurvePoint* in = shape.handleBeforeAnchor(anchor, twin)) in->selected = on;
}

} // namespace

// Adds to the selection without clearing it; a caller that wants this corner alone clears first.
// Only the flags and the profile list are updated, so the caller must afterwards bring the derived
// lists up to date, with rebuildSelectionLists or refreshSelection.
void VellSceneViewVector::selectCornerAnchor(Profile* profile, CompositeCurve2* shape, CurvePoint* anchor) {
    setHandlesSelected(*shape, anchor, 1);
    anchor->selected = 1;
    shape->shapeSelected = 1;
    selectedProfiles_.appendUnique(profile);
}

// Looks through the anchors of the selected profiles only, and takes the first circle that fits,
// not the nearest. On a hit it records the corner for the drag or release that follows and adjusts
// the selection; on a miss it changes nothing.
bool VellSceneViewVector::cornerCirclePress(bool shift, int cornerType) {
    VectorToolState& t = pathTools_;
    // Scaled by the units per pixel so that the picking distance looks the same on screen at any
    // zoom.
    const double tolerance = kCirclePickPixels * displayState().unitsPerPixel;
    const Vector3 press = t.pressCanvas;
    for (int j = 0; j < selectedProfiles_.count(); ++j) {
        Profile* profile = selectedProfiles_[j];
        InputProfile2* outline = profile->inputProfile();
        if (!outline) continue;
        for (CompositeCurve2& shape : outline->shapes) {
            for (Curve2& curve : shape.curves) {
                for (CurvePoint& point : curve.points) {
                    if (!point.isAnchor()) continue;
                    const double d = std::hypot(press.x - point.x, press.y - point.y);
                    // Measures the distance to the ring, not to the centre. With a radius of 20
                    // and a tolerance of 4, presses at 17 or 23 from the anchor hit, while 10 or
                    // exactly 24 miss. An anchor with radius 0 is hit close to the point itself.
                    if (std::fabs(d - point.pCornerRadius) >= tolerance) continue;
                    point.pCornerType = int16_t(cornerType);
                    // The centre is copied by value for the drag to measure from, while the two
                    // pointers reach into the outline's own arrays and hold only as long as those
                    // arrays are not rebuilt.
                    t.pendingPoint = point;
                    t.cornerCirclePoint = &point;
                    t.cornerCircleShape = &shape;
                    if (!point.selected) {
                        // This can change the profile list being looped over, which is why the
                        // function returns straight after the hit. The profile was fetched
                        // beforehand and is added again by the next call.
                        if (!shift) clearSelection(false);
                        selectCornerAnchor(profile, &shape, &point);
                        rebuildSelectionLists();
                    } else if (shift) {
                        // Shift on an anchor that is already selected drops its handles from the
                        // selection; the anchor's own flag stays set.
                        setHandlesSelected(shape, &point, 0);
                        rebuildSelectionLists();
                    }
                    return true;
                }
            }
        }
    }
    return false;
}

// Handles one gesture in three phases: the press decides what is being edited, each drag sets the
// radius, and any other phase is taken as the release, which settles a click and applies the
// result. The phases communicate through pathTools_ and the selection, so a drag or release relies
// on the press before it.
void VellSceneViewVector::cornerToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt) {
    VectorToolState& t = pathTools_;
    // The shelf's current sub-tool wins over the argument, which serves only when there is no
    // shelf.
    const int cornerType = cornerTypeOf(toolShelf() ? toolShelf()->currentSubTool() : subTool);
    if (phase == kToolPress) {
        noteToolPress(event);
        if (toolShelf()) toolShelf()->setToolCursor(currentTool(), subTool);
        // Cleared at each press so that the release cannot act on a corner circle picked by an
        // earlier gesture.
        t.pendingPoint = CurvePoint();
        t.cornerCirclePoint = nullptr;
        t.cornerCircleShape = nullptr;
        setBoxShown(false);
        hover_.boxPart = 0;
        if (hover_.shape && hover_.shape->isParametric()) {
            // A suppressed alert (-1) answers No: the shape stays parametric and cornerless.
            if (ovAlert(nullptr, kConvertFirst, "Yes", "No", nullptr, kAlertStyle, "") == 1) {
                // Undo has to be recorded before the shapes are converted, or it would keep the
                // converted outlines.
                recordUndoForSelection();
                DynArray<CompositeCurve2*> shapes;
                DynArray<CurvePoint*> points;
                collectSelection(shapes, points);
                // The shape under the mouse is converted along with the selection even when it is
                // not selected itself.
                if (hover_.shape->shapeSelected == 0) shapes.appendUnique(hover_.shape);
                for (CompositeCurve2* shape : shapes) shape->makeCustom();
                for (Profile* profile : selectedProfiles_) profileEdited(profile);
                deselectAll();
            }
            // Whatever the answer, this press makes no corner; after a conversion the user presses
            // again on the new outline.
            return;
        }
        // Anchors are tried before circles, so a circle passing through another anchor does not
        // take its press. The point is copied before the arrow tool runs, as that call works on
        // the selection and may change what is hovered.
        if (hover_.point && hover_.point->isAnchor()) {
            t.pendingPoint = *hover_.point;
            callArrowTool(event, kToolPress, kPointSelect, shift, ctrl, alt);
            return;
        }
        if (cornerCirclePress(shift, cornerType)) return;
        // A press that found neither an anchor nor a circle acts as a click of the point selection
        // tool.
        replayAsArrowClick(event, kPointSelect, true);
        return;
    }

    if (phase == kToolDrag) {
        noteToolMove(event);
        if (!t.dragged) return;
        const Vector3 mouse = canvasPointOf(event);
        // The radius is the distance from the pressed anchor: from (10, 10) to (13, 14) it is 5.
        // At one unit per pixel that just reaches the minimum and is kept, while (12, 13), about
        // 3.6 away, becomes 0 and removes the corner.
        double r = std::hypot(mouse.x - t.pendingPoint.x, mouse.y - t.pendingPoint.y);
        if (r < kMinimumRadiusPixels * displayState().unitsPerPixel) r = 0;
        // All selected points get the same radius, not just the one dragged from.
        for (int i = 0; i < selectedPoints_.count(); ++i) {
            CurvePoint* point = selectedPoint(i);
            if (!point) continue;
            point->pCornerType = int16_t(r == 0 ? CurvePoint::CORNER_NONE : cornerType);
            point->pCornerRadius = r;
        }
        // Remembered for later clicks, including the 0 left by a drag that ended too close to the
        // anchor.
        t.lastCornerRadius = r;
        for (Profile* profile : selectedProfiles_) {
            profileEdited(profile);
            // During the drag the modification is only updated; applying it waits for the release.
            if (InputProfile2* outline = profile->inputProfile()) outline->updatePointModification();
        }
        invalidate();
        return;
    }

    // A plain click on an anchor repeats the last radius on the whole selection, with handles
    // skipped. Circle clicks are excluded because they pick a corner and keep its radius.
    if (!t.dragged && !t.cornerCirclePoint && selectedPoints_.count() > 0) {
        recordUndoForSelection();
        for (int i = 0; i < selectedPoints_.count(); ++i) {
            CurvePoint* point = selectedPoint(i);
            if (!point || !point->isAnchor()) continue;
            point->pCornerType = int16_t(cornerType);
            point->pCornerRadius = t.lastCornerRadius;
        }
    } else if (!t.dragged && t.cornerCirclePoint && !shift) {
        // A click on a circle without shift narrows the selection to that corner. The owning
        // profile is looked up first, because clearing the selection could empty the list it is
        // found in; without an owner the selection stays as it is.
        Profile* owner = nullptr;
        for (Profile* profile : selectedProfiles_)
            if (profile->ownsShape(t.cornerCircleShape)) owner = profile;
        if (owner) {
            clearSelection(false);
            selectCornerAnchor(owner, t.cornerCircleShape, t.cornerCirclePoint);
            refreshSelection(true);
        }
    }
    // Runs after clicks and drags alike. The update must come first, since its result decides
    // whether there is anything to apply.
    for (Profile* profile : selectedProfiles_) {
        profileEdited(profile);
        InputProfile2* outline = profile->inputProfile();
        if (outline && outline->updatePointModification()) outline->applyPointModification();
    }
    invalidate();
}
