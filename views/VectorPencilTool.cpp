// The Pencil: a freehand stroke, thinned and fitted with curves on release; a click selects as the Arrow does.
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureSlider.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

namespace {

// A stroke is fitted within this many pixels, and ends this close together close it.
constexpr double kStrokeFitPixels = 10.0;
constexpr double kPercent = 0.01;

// The curve tightness, 0 to 1: the shelf's Pencil slider, or the given percentage where there is none.
double pencilTightness(const VellToolShelf* shelf, double fallbackPercent) {
    const auto* slider =
        shelf ? dynamic_cast<const ovPictureSlider*>(shelf->findSubToolButton(ToolShelfId::kPencilSlider)) : nullptr;
    return (slider ? slider->value() : fallbackPercent) * kPercent;
}

} // namespace

void VellSceneViewVector::pencilToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt) {
    VectorToolState& t = pathTools_;
    if (toolShelf()) toolShelf()->setToolCursor(currentTool(), subTool);
    if (phase == kToolPress)
        noteToolPress(event);
    else
        noteToolMove(event);
    const bool boxGesture = t.pressOnBox && !(hover_.shape && hover_.shape->isParametric());
    if (boxGesture) {
        callArrowTool(event, phase, ToolShelfId::kObjectSelect, shift, ctrl, alt);
        if (!(phase == kToolRelease && !t.dragged)) return;
    }
    if (phase == kToolPress) {
        t.stroke.clear();
        t.strokeStarted = false;
        return;
    }
    if (phase == kToolDrag) {
        if (!t.strokeStarted) {
            t.strokeStarted = true;
            t.stroke.append(Point2D(t.pressCanvas.x, t.pressCanvas.y));
            return;
        }
        Vector3 at = canvasPointOf(event);
        if (shift) {
            const Point2D first = t.stroke[0];
            at = endTangentPoint(Vector3(first.x, first.y, 0), at, 0.0);
        }
        t.stroke.append(Point2D(at.x, at.y));
        invalidate();
        return;
    }
    if (!t.dragged || t.stroke.count() == 0) {
        t.stroke.clear();
        setBoxShown(false);
        clearSelection(false);
        replayAsArrowClick(event, ToolShelfId::kPointSelect, false);
        return;
    }
    const bool onMarkedShape = hover_.shape && hover_.shape->shapeSelected;
    const bool makeObject = t.newObjectSwitch && !onMarkedShape;
    Profile* target = makeObject ? newObjectProfile() : drawingTargetProfile(hover_.shape != nullptr, true);
    if (!target) {
        t.stroke.clear();
        return;
    }
    if (!makeObject) {
        // The step is taken while the profile is the selection, so undo brings its outline back.
        if (selectedProfiles_.count() == 0) selectedProfiles_.append(target);
        recordUndoForSelection();
    }
    const double u = displayState().unitsPerPixel;
    const double smoothing = pencilTightness(toolShelf(), t.pencilSmoothingPercent);
    thinPolyline(t.stroke, u, smoothing);
    CompositeCurve2* made = target->shapeFromStroke(t.stroke, u * kStrokeFitPixels, smoothing);
    selectOnlyProfile(target);
    if (made) {
        made->detectClosedCurves();
        made->shapeSelected = 1;
        InputProfile2* outline = target->inputProfile();
        appendShapeSelection(target, int(made - &outline->shapes[0]), false);
    }
    t.stroke.clear();
    profileEdited(target);
    centrePivotOfDrawnObject();
    refreshSelection(true);
    invalidate();
    if (t.hooks.refreshPreview) t.hooks.refreshPreview();
}
