// VellSceneViewVector: the Arrow tool's drag. Every step works from the positions saved at the press: points and
// handles move with constraints and snapping, auto-curve anchors change their tightness, the rubber band follows
// the mouse, and a drag on a part of the transform box scales, moves, turns or re-centres the selection or
// changes the parameters of parametric shapes.
#include "views/VellSceneViewVector.h"

#include "extrude/Profile.h"
#include "toolkit/ovEvent.h"

#include <algorithm>
#include <cmath>

namespace {

// These part codes repeat the ones the hover code hands out in hover_.boxPart, so a number changed
// here must change there as well. Codes 1 to 8 are the corners and edge middles, and 0 means that
// no part of the box was hit.
constexpr int kMovePart = 9;
constexpr int kPivotPart = 10;
constexpr int kRotatePart = 11;
constexpr int kBevelPointPart = 12;
constexpr int kFirstParameterPart = 13;
constexpr int kLastParameterPart = 16;
constexpr int kConvertPart = 17;
// Given in screen pixels and multiplied by unitsPerPixel before use, so the snapping distance
// feels the same at every zoom.
constexpr double kSnapPixels = 5.0;
constexpr double kTightnessPerPixel = 0.01;
// A result below this becomes exactly 0, so a drag never leaves a tightness strictly between 0 and
// 0.05.
constexpr double kLeastTightness = 0.05;
constexpr double kMostTightness = 2.0;
constexpr double kRotationSnap = 45.0;
// Degrees per radian as the box has always turned (a hair below 180 / pi).
constexpr double kBoxDegreesPerRadian = 57.2957786667;
// Pixels of drag that take a parameter handle across its whole range.
constexpr double kParameterPixels = VellSceneViewVector::kPointMarkerSize * 50;
constexpr double kBevelPointMaxX = 100, kBevelPointMaxY = 50;

// The product applies its factors from left to right: the fixed point goes to the origin, the
// scale acts there, and the result goes back. With qx = 10 and sx = 2, x = 15 becomes 5, then 10,
// then 20, while x = 10 stays put.
Matrix4 scaleAbout(double qx, double qy, double sx, double sy) {
    Matrix4 to, size, back;
    to.makeTranslation(-qx, -qy, 0);
    size.makeScale(sx, sy, 1);
    back.makeTranslation(qx, qy, 0);
    return to * size * back;
}

double distance2D(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point at `length` from the anchor, on the far side of it from `through`.
Vector3 opposite(const Vector3& anchor, const Vector3& through, double length) {
    // The direction runs from `through` to the anchor and on past it. For an anchor at (0, 0),
    // `through` at (3, 4) and a length of 10, n is 5 and the result is (-6, -8). When both points
    // coincide there is no direction, and the anchor itself is returned.
    Vector3 d = anchor - through;
    const double n = std::hypot(d.x, d.y);
    if (n <= 0) return anchor;
    return anchor + d * (length / n);
}

Vector3 at(const CurvePoint* p) {
    return Vector3(p->x, p->y, 0);
}

void place(CurvePoint* p, const Vector3& v) {
    p->x = v.x;
    p->y = v.y;
}

} // namespace

void VellSceneViewVector::arrowDrag(ovEvent&, const ModifierKeys& keys, bool rawCtrl) {
    const bool pointLevel = atPointLevel(), shapeLevel = atShapeLevel();
    // Alt duplicates only while dragStarted_ is still false, so pressing it in the middle of a
    // drag makes no further copies. The repeat flags record whether the copy was being moved or
    // turned.
    if (!dragStarted_ && keys.alt && (dragBoxPart_ == kMovePart || dragBoxPart_ == kRotatePart)) {
        duplicateSelection();
        repeatArmed_ = true;
        repeatRotates_ = dragBoxPart_ == kRotatePart;
    }
    // Scaling and rotation are kept out of the constraint below because dragBox gives Shift its
    // own meaning for them: equal factors for a corner, steps of 45 degrees for a turn.
    const bool scalePart = dragBoxPart_ >= 1 && dragBoxPart_ <= 8;
    if (keys.shift && !scalePart && dragBoxPart_ != kRotatePart &&
        (dragBoxPart_ != 0 || (hover_.point && hover_.point->isAnchor()))) {
        // The constrained position replaces the mouse position, and the canvas point is computed
        // again from it. Both must agree, because the bevel point reads pixels while moving and
        // the parameter handles read canvas coordinates.
        currentPoint_ = constrainScreenPoint(pressPoint_, currentPoint_, 0.0);
        double u = displayState().unitsPerPixel;
        dragCanvasPoint_ = screenToCanvas(currentPoint_.x(), currentPoint_.y(), &u);
        dragCanvasPoint_.z = 0;
    }
    // Entries 0 and 1 of the band are the fixed corner and are only read here; 2 and 3 follow the
    // mouse. The display state holds its own copy, so all four values are passed on at each step.
    auto followBand = [&] {
        rubberBand_[2] = currentPoint_.x();
        rubberBand_[3] = currentPoint_.y();
        ViewDisplayState& s = displayState();
        s.marqueeX0 = rubberBand_[0];
        s.marqueeY0 = rubberBand_[1];
        s.marqueeX1 = rubberBand_[2];
        s.marqueeY1 = rubberBand_[3];
    };
    if (!backgroundSelected_ && (pointLevel || shapeLevel) && dragBoxPart_ == 0) {
        const CompositeCurve2* first = selectedShape(0);
        // A parametric first shape counts as something to move even when none of its points is
        // selected.
        const bool nothingToMove = selectedPointCount() == 0 && !(first && first->isParametric());
        // At shape level a drag that hit no box part is always a rubber band. At point level it is
        // one when no point was under the mouse or there is nothing to move.
        if (nothingToMove || (pointLevel && !hover_.point) || shapeLevel) {
            followBand();
            return;
        }
    }
    if (dragBoxPart_ != 0) {
        dragBox(keys);
        if (!backgroundSelected_)
            for (Profile* profile : selectedProfiles_) profileEdited(profile);
        return;
    }
    // Reached with the background unselected only if a point was hovered, since the band test
    // above has returned in the other cases.
    if (pointLevel && selectedPointCount() > 0) {
        dragPoints(keys, rawCtrl);
        return;
    }
    if (!keys.ctrl && !hover_.point) followBand();
}

// Turns the mouse position into either an offset from the press or, with `absolute` set, a
// finished position for the handle, and leaves the placing to placeHandles. The tightness branch
// moves nothing and returns early.
void VellSceneViewVector::dragPoints(const ModifierKeys& keys, bool rawCtrl) {
    CurvePoint* lead = selectedPoint(0);
    const Vector3 c = dragCanvasPoint_;
    Vector3 d = c - pressCanvasPoint_;
    bool absolute = false;
    if (keys.shift && lead && lead->isHandle() && hover_.anchor) {
        // endTangentPoint yields a position and not an offset, hence `absolute`: the saved start
        // position must not be added to it.
        d = endTangentPoint(at(hover_.anchor), c, 0.0);
        absolute = true;
    } else if (rawCtrl && !keys.alt && hover_.profile && hover_.profile->inputProfile() &&
               hover_.profile->inputProfile()->autoHandleOn()) {
        // The pixel offset turned by -45 degrees: dragging up and to the right tightens.
        const double px = currentPoint_.x() - pressPoint_.x(), py = currentPoint_.y() - pressPoint_.y();
        const double k = std::sqrt(0.5);
        // Screen y grows downwards, so 50 pixels right and 50 up give px = 50, py = -50 and
        // turnedY of about -70.7. A starting tightness of 0.5 then becomes about 1.21.
        const double turnedY = -px * k + py * k;
        double t = dragStartTightness_ - kTightnessPerPixel * turnedY;
        if (t < kLeastTightness) t = 0.0;
        if (t >= kMostTightness) t = kMostTightness;
        // All selected points get the same value, worked out from the tightness saved at the
        // press, so repeated mouse events do not add up.
        for (int i = 0; i < selectedPointCount(); ++i)
            if (CurvePoint* point = selectedPoint(i)) point->pPointTightness = t;
        for (Profile* profile : selectedProfiles_) profileEdited(profile);
        return;
    } else if (keys.ctrl && !keys.alt && lead && lead->isHandle() && hover_.anchor) {
        d = pointAlongDirection(at(hover_.anchor), at(lead), c);
        absolute = true;
    }
    placeHandles(d, absolute, keys);
    for (Profile* profile : selectedProfiles_) profileEdited(profile);
}

void VellSceneViewVector::placeHandles(const Vector3& d, bool absolute, const ModifierKeys& keys) {
    CurvePoint* lead = selectedPoint(0);
    // Yields the zero vector in absolute mode, which makes start(i) + d equal to d. Points beyond
    // the saved positions are treated the same way.
    auto start = [&](int i) { return absolute || i >= dragStartPoints_.count() ? Vector3() : dragStartPoints_[i]; };
    const bool pulling = penFlags_.pullingHandles;
    // This branch relies on the order of the selection: the dragged handle at 0, its anchor at 1
    // and the opposite handle, if there is one, at 2.
    if (lead && lead->isHandle() && selectedPointCount() > 1) {
        CurvePoint* anchorPoint = selectedPoint(1);
        CurvePoint* other = selectedPoint(2);
        if (other && !other->isHandle()) other = nullptr;
        const Vector3 anchor = anchorPoint ? at(anchorPoint) : start(0);
        const bool matchLength = penFlags_.handlePulled || (keys.ctrl && keys.alt);
        // A broken handle moves alone unless a flag or Ctrl+Alt ties the other one to it.
        if (lead->pType == CurvePoint::HANDLE_BROKEN && !pulling) {
            place(lead, start(0) + d);
            if (other && penFlags_.handlePulled) {
                // Mirrors the handle through the anchor: with the anchor at (10, 10) and the lead
                // at (14, 13), the other lands on (6, 7). From then on both are of the fixed kind.
                place(other, anchor * 2.0 - at(lead));
                lead->pType = other->pType = CurvePoint::HANDLE_FIXED;
            } else if (other && keys.ctrl && keys.alt) {
                // Passing the mirror image of the other handle makes opposite() return a point on
                // that handle's own side. Its direction therefore stays and only its length
                // changes: for an anchor at (0, 0), other at (0, 2) and lead at (3, 4), it moves
                // to (0, 5).
                place(other, opposite(anchor, anchor * 2.0 - at(other), distance2D(at(lead), anchor)));
            }
            return;
        }
        lead->pType = CurvePoint::HANDLE_FIXED;
        if (other) other->pType = CurvePoint::HANDLE_FIXED;
        if (pulling) {
            // A handle being pulled out grows from its anchor, so the offset is added there and
            // not to a saved position.
            place(lead, anchor + d);
            const int16_t kind = penFlags_.pulledHandlesBroken ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED;
            for (CurvePoint* n : hover_.neighbours)
                if (n) n->pType = kind;
        } else {
            place(lead, start(0) + d);
        }
        if (other) {
            // Fixed handles stay in line across the anchor. The other one keeps its own length
            // unless the lengths are to match.
            const double length = matchLength ? distance2D(at(lead), anchor) : distance2D(at(other), anchor);
            place(other, opposite(anchor, at(lead), length));
            if (pulling && !penFlags_.closeAltHeld)
                place(lead, opposite(anchor, at(other), distance2D(at(lead), anchor)));
        }
        return;
    }
    // One correction serves the whole selection, so the points keep their distances from each
    // other when one of them snaps.
    const Vector3 k = snapCorrection(d, absolute);
    for (int i = 0; i < selectedPointCount(); ++i)
        if (CurvePoint* point = selectedPoint(i)) place(point, start(i) + d - k);
}

// Returns what the caller must subtract to bring an anchor onto a snap target, or zero if none is
// near. Handles do not snap. When several anchors are near targets, the last one in the selection
// decides, because each match overwrites k.
Vector3 VellSceneViewVector::snapCorrection(const Vector3& d, bool absolute) const {
    const double t = kSnapPixels * displayState().unitsPerPixel;
    const SceneViewBevelSwitches& bevel = bevelSwitches();
    const bool perimeter = bevel.bevelMode && bevel.perimeterShown;
    const bool hole = bevel.bevelMode && bevel.holeShown;
    const double e = perimeter ? -20.0 : 0.0, r = hole ? 20.0 : 0.0;
    // The bevels stand side by side (their depth upright) or one above the other (their depth across): the
    // lines a point snaps to first turn with them.
    const bool upright = bevel.splitBevelDisplay;
    Vector3 k;
    for (int i = 0; i < selectedPointCount(); ++i) {
        const CurvePoint* point = selectedPoint(i);
        if (!point || !point->isAnchor()) continue;
        const Vector3 s = absolute || i >= dragStartPoints_.count() ? Vector3() : dragStartPoints_[i];
        const Vector3 p = s + d;
        // These lines at 0 and 100 give only a first proposal; any match in the chain below
        // replaces it.
        if (hole && !upright) {
            if (std::fabs(p.x) < t) k = Vector3(p.x, 0, 0);
            if (std::fabs(p.x - 100) < t) k = Vector3(p.x - 100, 0, 0);
        } else if (hole) {
            if (std::fabs(p.y) < t) k = Vector3(0, p.y, 0);
            if (std::fabs(p.y - 100) < t) k = Vector3(0, p.y - 100, 0);
        }
        auto near = [&](double x, double y) { return std::hypot(p.x - x, p.y - y) < t; };
        // Corner points are tested before lines so that a point near a corner snaps on both axes.
        // With e = 0 and t = 2.5, p = (1, 2) is about 2.24 away, so k = (1, 2) and the point lands
        // on (0, 0).
        if (near(e, 0))
            k = Vector3(p.x - e, p.y, 0);
        else if (perimeter && near(e, 100))
            k = Vector3(p.x - e, p.y - 100, 0);
        else if (hole && near(r, 0))
            k = Vector3(p.x - r, p.y, 0);
        else if (hole && near(r, 100))
            k = Vector3(p.x - r, p.y - 100, 0);
        else if (upright && std::fabs(p.x - e) < t)
            k = Vector3(p.x - e, 0, 0);
        else if (upright && hole && std::fabs(p.x - r) < t)
            k = Vector3(p.x - r, 0, 0);
        else if (!upright && std::fabs(p.y + e) < t)
            k = Vector3(0, p.y + e, 0);
        else if (!upright && hole && std::fabs(p.y + r) < t)
            k = Vector3(0, p.y + r, 0);
        else if (std::fabs(p.x) < t)
            k = Vector3(p.x, 0, 0);
        else if (std::fabs(p.y) < t)
            k = Vector3(0, p.y, 0);
    }
    return k;
}

// Works from the box transform and pivot copied by hitBox, so every offset, factor and angle is
// the total since the press and not the change since the last event. Scaling and moving are
// expressed in the box's own coordinates, rotation in canvas coordinates.
void VellSceneViewVector::dragBox(const ModifierKeys& keys) {
    const Matrix4& b = dragTransform_.matrix();
    Matrix4 inverse;
    // A matrix without an inverse is replaced by the identity, which makes canvas coordinates
    // serve as box coordinates.
    if (Matrix4::inverse(inverse, b) != 0) inverse.setIdentity();
    const Vector3 p0 = inverse.transformPoint(pressCanvasPoint_);
    const Vector3 p1 = inverse.transformPoint(dragCanvasPoint_);
    const Vector3 f = inverse.transformPoint(boxPivotCopy_);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double w = boxSize_[0], h = boxSize_[1];
    const Vector3* c = boxPoints_;
    const int part = dragBoxPart_;
    TransformRequest request;
    if (part >= 1 && part <= 8) {
        double sx = 1, sy = 1, qx = 0, qy = 0;
        // The drag as a fraction of the box size. A side of zero length gives 0, so its factor
        // stays 1 and nothing is divided by zero.
        const double rx = w != 0 ? dx / w : 0, ry = h != 0 ? dy / h : 0;
        // The fixed point lies on the side opposite the dragged part. On a box 100 wide, dragging
        // the right side by 50 gives 1.5, and so does dragging the left side by -50. Going past
        // the fixed side makes the factor negative and mirrors the selection: -150 on the right
        // side gives -0.5.
        switch (part) {
        case 1: sx = 1 - rx, sy = 1 + ry, qx = c[1].x, qy = c[1].y; break;
        case 2: sx = 1 + rx, sy = 1 + ry, qx = c[0].x, qy = c[0].y; break;
        case 3: sx = 1 - rx, sy = 1 - ry, qx = c[1].x, qy = c[2].y; break;
        case 4: sx = 1 + rx, sy = 1 - ry, qx = c[0].x, qy = c[2].y; break;
        case 5: sy = 1 + ry, qy = c[0].y; break;
        case 6: sx = 1 + rx, qx = c[0].x; break;
        case 7: sx = 1 - rx, qx = c[1].x; break;
        default: sy = 1 - ry, qy = c[2].y; break;
        }
        // With Shift a corner follows the horizontal drag alone; the vertical one is dropped.
        if (keys.shift && part <= 4) sy = sx;
        // The factors do not change with Alt, only the fixed point. With the pivot in the middle
        // of a box 100 wide, a drag of 10 gives 1.1 and moves each side by 5.
        if (keys.alt) qx = f.x, qy = f.y;
        request.matrix = scaleAbout(qx, qy, sx, sy);
        transformSelection(request);
        return;
    }
    if (part == kMovePart) {
        request.matrix.makeTranslation(dx, dy, 0);
        request.pivotOffset = dragCanvasPoint_ - pressCanvasPoint_;
        transformSelection(request);
        return;
    }
    if (part == kPivotPart) {
        // Only the pivot moves and the selection stays. The display state keeps its own copy,
        // which has to follow.
        boxPivot_ = dragCanvasPoint_;
        displayState().editBoxCenter = boxPivot_;
        return;
    }
    if (part == kRotatePart) {
        const Vector3 pivot = boxPivotCopy_;
        const double from = std::atan2(pressCanvasPoint_.y - pivot.y, pressCanvasPoint_.x - pivot.x);
        const double to = std::atan2(dragCanvasPoint_.y - pivot.y, dragCanvasPoint_.x - pivot.x);
        double angle = (to - from) * kBoxDegreesPerRadian;
        // Rounds to the nearest multiple of 45: 50 degrees becomes 45 and 70 becomes 90.
        if (keys.shift) angle = std::round(angle / kRotationSnap) * kRotationSnap;
        Matrix4 there, turn, back;
        there.makeTranslation(-pivot.x, -pivot.y, 0);
        turn.makeEulerRotation(0, 0, angle);
        back.makeTranslation(pivot.x, pivot.y, 0);
        request.matrix = there * turn * back;
        request.rotationDelta = angle;
        transformSelection(request);
        return;
    }
    ViewDisplayState& s = displayState();
    const double u = s.unitsPerPixel;
    if (part == kBevelPointPart) {
        if (selectedShapeCount() == 0) return;
        // Counted in screen pixels, with y turned round so that dragging up raises it. From x =
        // 30, a drag of 90 pixels gives 120, which is held at 100.
        const double x = bevelPointStart_.x + (currentPoint_.x() - pressPoint_.x());
        const double y = bevelPointStart_.y + (pressPoint_.y() - currentPoint_.y());
        s.infoPanelX = int(std::clamp(x, 0.0, kBevelPointMaxX));
        s.infoPanelY = int(std::clamp(y, -kBevelPointMaxY, kBevelPointMaxY));
        return;
    }
    if (part >= kFirstParameterPart && part <= kLastParameterPart) {
        const int k = part - kFirstParameterPart;
        // Dragging across half of kParameterPixels in an unscaled box adds 0.5. The start value
        // comes from the press, and the result stays within 0 to 1.
        const double value = std::clamp(parameterStart_[k] + dx / (u * kParameterPixels), 0.0, 1.0);
        // Only the dragged slider carries a value from 0 to 1; the others are passed as -1.
        double values[5] = {-1, -1, -1, -1, -1};
        values[k] = value;
        for (int i = 0; i < selectedShapeCount(); ++i) {
            CompositeCurve2* shape = selectedShape(i);
            if (!shape) continue;
            shape->setParamsFromSliders(values[0], values[1], values[2], values[3], values[4]);
            // References to the shape's points leave the selection before the shape is
            // regenerated. Walking backwards keeps the indices still to be visited valid after a
            // removal, and the profile is compared too because shape indices repeat between
            // profiles.
            for (int j = selectedPoints_.count() - 1; j >= 0; --j)
                if (selectedPoints_[j].profile == selectedShapes_[i].profile &&
                    selectedPoints_[j].shape == selectedShapes_[i].shape)
                    selectedPoints_.removeAt(j, 1);
            shape->regenerateShape();
        }
        s.sliderValue[k] = value;
        return;
    }
    if (part == kConvertPart) {
        // Tested anew at each step, so the box is checked only while the mouse is over it and
        // unchecks again when the mouse leaves.
        convertButtonFlag_ = hitParameterDisplay(Point2D(dragCanvasPoint_.x, dragCanvasPoint_.y), u) == kConvertPart;
        s.convertChecked = convertButtonFlag_;
    }
}
