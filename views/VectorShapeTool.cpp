// The Shape tool: a drag pulls out a square, rectangle, rounded rectangle, circle, ellipse, polygon, star, plus or
// gear between the press point and the mouse (with Alt around the press point), a click selects as the Arrow.
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <cmath>

namespace {

struct ShapeDefaults {
    int subTool;
    int shapeType;
    double params[CompositeCurve2::kShapeParamCount];
};

// The values 0.6666667 and 0.3333333 are kept as written, not as two thirds and a third: stored shapes carry them
// so. The gear's valley depth sits where the curve text format reads gearValleyPercent.
constexpr ShapeDefaults kShapeDefaults[] = {
    {51, CompositeCurve2::SQUARE, {0, 0, 0, 0, 0}},
    {52, CompositeCurve2::RECT, {0, 0, 0, 0, 0}},
    {53, CompositeCurve2::ROUND_RECT, {0.1, 0, 0, 0, 0}},
    {54, CompositeCurve2::CIRCLE, {0, 0, 0, 0, 0}},
    {55, CompositeCurve2::ELLIPSE, {0, 0, 0, 0, 0}},
    {56, CompositeCurve2::POLY, {6, 0, 0, 0, 0}},
    {57, CompositeCurve2::STAR, {5, 0.6666667, 0, 0, 0}},
    {58, CompositeCurve2::PLUS, {0.6666667, 0.6666667, 0.5, 0.5, 0}},
    {59, CompositeCurve2::GEAR, {6, 0.4, 0.75, 0.25, 0.3333333}},
};

bool keepsSquare(int shapeType) {
    return shapeType == CompositeCurve2::SQUARE || shapeType == CompositeCurve2::CIRCLE;
}

// Squares, rectangles, circles and ellipses become plain outlines at once; the others keep their handles.
bool becomesOutline(int shapeType) {
    return shapeType == CompositeCurve2::SQUARE || shapeType == CompositeCurve2::RECT ||
           shapeType == CompositeCurve2::CIRCLE || shapeType == CompositeCurve2::ELLIPSE;
}

} // namespace

void VellSceneViewVector::setUpShape(CompositeCurve2& shape, int subTool) {
    shape = CompositeCurve2();
    shape.shapeType = CompositeCurve2::SQUARE;
    for (const ShapeDefaults& d : kShapeDefaults) {
        if (d.subTool != subTool) continue;
        shape.shapeType = d.shapeType;
        for (int i = 0; i < CompositeCurve2::kShapeParamCount; ++i) shape.shapeParams[i] = d.params[i];
    }
}

void VellSceneViewVector::shapeToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt) {
    VectorToolState& t = pathTools_;
    if (toolShelf()) toolShelf()->setToolCursor(currentTool(), subTool);
    if (phase == kToolPress) {
        noteToolPress(event);
        t.workShape = CompositeCurve2();
        t.shapeRefused = false;
    } else {
        noteToolMove(event);
    }
    if (t.pressOnBox) {
        callArrowTool(event, phase, ToolShelfId::kObjectSelect, shift, ctrl, alt);
        if (phase == kToolRelease) t.workShape = CompositeCurve2();
        return;
    }
    if (phase == kToolDrag) {
        if (t.shapeRefused) return;
        if (t.workShape.curves.count() == 0) {
            Profile* target =
                t.newObjectSwitch ? newObjectProfile() : drawingTargetProfile(hover_.shape != nullptr, true);
            if (!target) {
                t.shapeRefused = true;
                return;
            }
            if (t.newObjectSwitch) {
                undoPending_ = false;
            } else {
                // One step, taken while the profile is the selection, so that undo takes the whole shape away.
                if (selectedProfiles_.count() == 0) selectedProfiles_.append(target);
                recordUndoForSelection();
            }
            setUpShape(t.workShape, subTool);
            t.workShape.regenerateShape();
            selectOnlyProfile(target);
            t.workShape.shapeSelected = 1;
            target->inputProfile()->shapes.append(t.workShape);
            markLastShapeSelected(target);
        }
        Profile* target = selectedProfiles_.count() > 0 ? selectedProfiles_[0] : nullptr;
        InputProfile2* outline = target ? target->inputProfile() : nullptr;
        if (!outline || outline->shapes.count() == 0) return;
        const Vector3 p = t.pressCanvas, c = canvasPointOf(event);
        double w = std::fabs(c.x - p.x), h = std::fabs(c.y - p.y);
        if (shift) h = w;
        if (alt) {
            w *= 2;
            h *= 2;
        }
        if (keepsSquare(t.workShape.shapeType)) h = w;
        t.workShape.shapeWidth = w;
        t.workShape.shapeHeight = h;
        if (alt && !ctrl) {
            t.workShape.shapeX = p.x;
            t.workShape.shapeY = p.y;
        } else {
            t.workShape.shapeX = p.x + (c.x - p.x >= 0 ? w : -w) / 2;
            t.workShape.shapeY = p.y + (c.y - p.y >= 0 ? h : -h) / 2;
        }
        t.workShape.regenerateShape();
        outline->shapes[outline->shapes.count() - 1].assign(t.workShape);
        profileEdited(target);
        invalidate();
        return;
    }
    if (phase != kToolRelease) return;
    const bool made = t.workShape.curves.count() > 0;
    t.workShape = CompositeCurve2();
    if (!t.dragged) {
        // A press that moved less than a drag leaves no sliver of a shape behind.
        if (made && selectedProfiles_.count() > 0 && selectedProfiles_[0]->inputProfile()) {
            InputProfile2* outline = selectedProfiles_[0]->inputProfile();
            outline->shapes.removeAt(outline->shapes.count() - 1, 1);
            clearSelection(false);
            profileEdited(selectedProfiles_.count() > 0 ? selectedProfiles_[0] : nullptr);
        }
        replayAsArrowClick(event, ToolShelfId::kCurveSelect, false);
        return;
    }
    if (selectedProfiles_.count() == 0) return;
    Profile* target = selectedProfiles_[0];
    InputProfile2* outline = target->inputProfile();
    if (!outline || outline->shapes.count() == 0) return;
    selectOnlyProfile(target);
    CompositeCurve2& shape = outline->shapes[outline->shapes.count() - 1];
    if (becomesOutline(shape.shapeType)) shape.makeCustom();
    markLastShapeSelected(target);
    centrePivotOfDrawnObject();
    refreshSelection(true);
    invalidate();
    if (t.hooks.refreshPreview) t.hooks.refreshPreview();
}
