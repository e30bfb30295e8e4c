// VellSceneViewVector: duplicating the selection in place, moving, turning and scaling it through the transform
// box, aiming the canvas camera at it, and the small geometry the path tools use while dragging.
#include "views/VellSceneViewVector.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "foundation/Bounds3.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovPoint.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

#include <cmath>

namespace {

// Duplicates the selection, applies transform box drags to points, shapes or whole profiles,
// frames the camera, and supplies the snapping and thinning geometry of the path tools. A drag is
// computed from copies taken at its start: transformSelection reads the dragStart lists by index
// and writes the live geometry, so repeated steps do not accumulate. dragTransform_ holds the box
// placement at the start of the drag and boxTransform_ follows it; updateBoxDisplay then passes
// the box to the display state. duplicateSelection refills the start points in box space, which
// fits only if dragTransform_ equals the box at that moment.
constexpr int kClassExtruded = 2;
constexpr int kRotatePart = 11;
constexpr int kMovePart = 9;
constexpr double kFramingMargin = 0.3;

Vector3 mapped(const Matrix4& m, const Vector3& p) {
    return m.transformPoint(p);
}

Matrix4 inverseOf(const Matrix4& m) {
    Matrix4 out;
    // A singular matrix, such as one that scales x by 0, has no inverse; the identity lets callers
    // go on with unchanged coordinates.
    if (Matrix4::inverse(out, m) != 0) out.setIdentity();
    return out;
}

} // namespace

void VellSceneViewVector::duplicateSelectedShapes() {
    for (Profile* profile : selectedProfiles_) {
        PathList2& shapes = profile->inputProfile()->shapes;
        // The count is fixed before the loop because copies are appended to the same list; they
        // are not visited in turn.
        const int present = shapes.count();
        for (int s = 0; s < present; ++s) {
            if (!shapes[s].shapeSelected) continue;
            // Taken as a separate object, so its selection can be cleared without touching the
            // original and no reference into the list is held while append may grow it.
            CompositeCurve2 copy(shapes[s]);
            copy.deselectAll();
            copy.shapeSelected = 0;
            // The copy stays behind; the original, still selected, is what the drag moves.
            shapes.append(copy);
        }
        profileEdited(profile);
    }
}

void VellSceneViewVector::refillDragStart() {
    // Points are stored as they would be without the box's transform. With a box moved by (10, 0),
    // a point at (15, 5) is stored as (5, 5), and applying the box matrix brings it back to (15,
    // 5).
    const Matrix4 inverse = inverseOf(boxTransform_.matrix());
    dragStartPoints_.clear();
    for (int i = 0; i < selectedPoints_.count(); ++i) {
        const CurvePoint* point = selectedPoint(i);
        // A missing point still gets a zero entry, so index i names the same point in both lists.
        const Vector3 p = point ? mapped(inverse, Vector3(point->x, point->y, 0)) : Vector3();
        dragStartPoints_.append(Vector3(p.x, p.y, 0));
    }
}

void VellSceneViewVector::duplicateSelection() {
    const Transform savedTransform = boxTransform_;
    const Vector3 savedPivot = boxPivot_;
    const double savedSize[2] = {boxSize_[0], boxSize_[1]};
    Vector3 savedPoints[8];
    for (int i = 0; i < 8; ++i) savedPoints[i] = boxPoints_[i];
    // Both branches run this after refreshSelection, so transform, pivot, size and corners are
    // those from before the duplication whatever the refresh did to them. It also sets
    // dragTransform_ to the box, which the start points from refillDragStart rely on.
    auto restoreBox = [&] {
        boxTransform_ = savedTransform;
        boxPivot_ = savedPivot;
        boxSize_[0] = savedSize[0];
        boxSize_[1] = savedSize[1];
        for (int i = 0; i < 8; ++i) boxPoints_[i] = displayState().editBoxCorners[i] = savedPoints[i];
        dragTransform_ = boxTransform_;
        boxPivotCopy_ = boxPivot_;
        // transformSelection adds the total turn to the start angle when several shapes are
        // selected, so the part the box already has is taken off here. With a box turned by 30, a
        // shape at 50 starts at 20.
        const double turn = dragTransform_.rotate().z;
        for (CompositeCurve2& shape : dragStartShapes_) shape.rotAngle -= turn;
    };
    if (!atObjectLevel()) {
        // Undo is recorded while the selection and shapes are still as they were before the copies
        // are added.
        recordUndoForSelection();
        if (atPointLevel()) {
            // Whole shapes are copied, not single points: for one tool change the selection is taken at shape
            // level.
            const int tool = currentTool(), sub = currentSubTool();
            setCurrentTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect);
            onToolChanged(true, false, true);
            // The tool is put back before the shapes are copied; what the change to curve
            // selection leaves behind is the selection itself.
            setCurrentTool(tool, sub);
        }
        duplicateSelectedShapes();
        rebuildSelectionLists();
        refreshSelection(true);
        restoreBox();
        refillDragStart();
    } else {
        if (hooks_.duplicateObjects) hooks_.duplicateObjects();
        SceneX* scene = context().currentScene();
        for (int i = 0; scene && i < scene->selectionCount(); ++i) {
            auto* member = scene->selectionAt(i);
            auto* object = member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
            if (!object || object->classCode() != kClassExtruded) continue;
            Profile* outline = static_cast<ObjectX*>(object)->outlineProfile();
            if (!outline) continue;
            DynArray<CurvePoint*> points;
            outline->selectAll(points, false);
            for (CompositeCurve2& shape : outline->inputProfile()->shapes) {
                PointRefList all;
                shape.collectPoints(all, true);
            }
        }
        refreshSelection(true);
        restoreBox();
        // Profiles go into box space in the same way as the points, so the box has to be restored
        // before its inverse is taken.
        const Matrix4 inverse = inverseOf(boxTransform_.matrix());
        dragStartProfiles_.clear();
        for (Profile* profile : selectedProfiles_) {
            InputProfile2 copy(*profile->inputProfile());
            copy.transform(inverse, false, false);
            copy.rotAngle -= dragTransform_.rotate().z;
            dragStartProfiles_.append(copy);
        }
        refillDragStart();
    }
    dragStarted_ = gestureUndoTaken_ = true;
}

void VellSceneViewVector::updateBoxDisplay() {
    displayState().editBoxMatrix = boxTransform_.matrix();
    displayState().editBoxCenter = boxPivot_;
    // A selected background picture takes the box's transform as its own and so follows the drag.
    if (backgroundSelected_) displayState().backgroundPictureTransform = boxTransform_;
}

void VellSceneViewVector::transformSelection(const TransformRequest& request) {
    const Matrix4& p = request.matrix;
    Transform remembered = boxTransform_;
    const Vector3 rememberedPivot = boxPivot_;
    // A restart makes the present geometry the new starting point. The old box and pivot were read
    // above because the transforms are reset here; they are needed again at the end.
    if (request.restart) {
        boxTransform_ = Transform("trs", "xyz");
        dragTransform_ = Transform("trs", "xyz");
        dragStartPoints_.clear();
        for (int i = 0; i < selectedPoints_.count(); ++i) {
            const CurvePoint* point = selectedPoint(i);
            dragStartPoints_.append(point ? Vector3(point->x, point->y, 0) : Vector3());
        }
        dragStartShapes_.clear();
        for (int i = 0; i < selectedShapes_.count(); ++i)
            dragStartShapes_.append(selectedShape(i) ? *selectedShape(i) : CompositeCurve2());
        dragStartProfiles_.clear();
        for (Profile* profile : selectedProfiles_) {
            dragStartProfiles_.append(*profile->inputProfile());
            profileEdited(profile);
        }
        boxPivotCopy_ = boxPivot_;
    }
    const Matrix4 d = dragTransform_.matrix();
    // A rotation is combined with the starting box on the other side than a move or scale, since
    // the matrix product depends on order. With an identity request both give d, and start points
    // stored by refillDragStart land where they already are.
    const Matrix4 total = dragBoxPart_ == kRotatePart ? d * p : p * d;
    // Parametric shapes keep width, height and angle rather than free points, so the combined
    // matrix is split into scale and turn for them.
    const Transform parts = Transform::fromMatrix(total, Vector3());
    const double sx = parts.scale().x, sy = parts.scale().y, turn = parts.rotate().z;
    if (!atObjectLevel()) {
        // Both counts bound the loop, so a start list shorter than the selection leaves the
        // remaining points alone instead of reading past its end.
        for (int i = 0; i < selectedPoints_.count() && i < dragStartPoints_.count(); ++i) {
            if (CurvePoint* point = selectedPoint(i)) {
                const Vector3 q = mapped(total, dragStartPoints_[i]);
                point->x = q.x;
                point->y = q.y;
            }
        }
        const bool shapeLevel = atShapeLevel();
        const bool single = selectedShapes_.count() == 1;
        for (int i = 0; i < selectedShapes_.count() && i < dragStartShapes_.count(); ++i) {
            CompositeCurve2* shape = selectedShape(i);
            const CompositeCurve2& start = dragStartShapes_[i];
            if (!shape) continue;
            if (shape->isParametric()) {
                const Vector3 at = mapped(total, Vector3(start.shapeX, start.shapeY, 0));
                shape->shapeX = at.x;
                shape->shapeY = at.y;
                // Size comes from the start copy, not from the last step: a start width of 30 with
                // sx at 2 gives 60 however often the step is repeated.
                shape->shapeWidth = start.shapeWidth * sx;
                shape->shapeHeight = start.shapeHeight * sy;
                if (shapeLevel) shape->rotAngle = (single ? 0.0 : turn) + start.rotAngle;
                // Runs after position, size and angle are set, since the outline is rebuilt from
                // them.
                shape->regenerateShape();
            } else if (shapeLevel) {
                shape->rotAngle = (single ? 0.0 : turn) + start.rotAngle;
            }
        }
        for (Profile* profile : selectedProfiles_) profileEdited(profile);
    } else {
        for (int i = 0; i < selectedProfiles_.count() && i < dragStartProfiles_.count(); ++i) {
            InputProfile2* outline = selectedProfiles_[i]->inputProfile();
            // The profile is reset to its start copy before the transform, otherwise each mouse
            // step would add to the one before. The angle is then set explicitly: a start of 10
            // with a rotationDelta of 25 gives 35.
            outline->assign(dragStartProfiles_[i]);
            outline->transform(total, false, false);
            outline->rotAngle = dragStartProfiles_[i].rotAngle + request.rotationDelta;
            profileEdited(selectedProfiles_[i]);
        }
    }
    if (dragBoxPart_ == kMovePart) {
        boxTransform_.setMatrix(p * d);
        boxPivot_.x = boxPivotCopy_.x + request.pivotOffset.x;
        boxPivot_.y = boxPivotCopy_.y + request.pivotOffset.y;
    } else if (dragBoxPart_ == kRotatePart) {
        boxTransform_.setMatrix(d * p);
    } else {
        boxTransform_.setMatrix(p * d);
        // The pivot is carried through the start box, the request and the inverse of the start
        // box, beginning from the copy taken at the start. With an identity request it stays put;
        // keepPivot leaves it alone.
        if (!request.keepPivot) boxPivot_ = mapped(inverseOf(d) * p * d, boxPivotCopy_);
    }
    // After a restart dragTransform_ is a fresh transform, so the branches above do not include
    // where the box was. The request is therefore combined with the remembered box and pivot,
    // replacing their result.
    if (request.restart) {
        boxTransform_ = Transform::fromMatrix(remembered.matrix() * p, Vector3());
        boxPivot_ = mapped(p, rememberedPivot);
    }
    updateBoxDisplay();
}

Bounds3 VellSceneViewVector::framingBounds(bool selectedOnly, const DynArray<Vector3>* points) {
    Bounds3 box;
    if (points)
        for (const Vector3& p : *points) box.extendByPoint(p);
    // With selectedOnly the background picture and the profiles do not count: just the given
    // points and the selected points do.
    if (selectedOnly) {
        for (int i = 0; i < selectedPoints_.count(); ++i)
            if (const CurvePoint* point = selectedPoint(i)) box.extendByPoint(Vector3(point->x, point->y, 0));
        return box;
    }
    const ViewDisplayState& s = displayState();
    if (!s.backgroundPicture.isEmpty() && s.showBackgroundPicture && s.backgroundPictureOpacity > 0) {
        // Corners are measured from the picture's centre: a 400 by 300 picture spans -200 to 200
        // and -150 to 150 before its transform.
        const double w = s.backgroundPictureWidth / 2.0, h = s.backgroundPictureHeight / 2.0;
        for (const Vector3& corner : {Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(-w, h, 0), Vector3(w, h, 0)})
            box.extendByPoint(mapped(s.backgroundPictureTransform.matrix(), corner));
    }
    for (int j = 0; j < editedProfiles().count(); ++j) {
        Profile* profile = editedProfiles()[j];
        Object* object = editedObject(j);
        if (!profile || (!bevelMode() && (!object || object->classCode() != kClassExtruded))) continue;
        if (bevelMode() && !takesPart(j)) continue;
        const Bounds2 outline = profile->bounds2D();
        // Reversed limits mean an outline without extent; adding them would stretch the box with
        // meaningless corners.
        if (outline.xmax < outline.xmin) continue;
        box.extendByPoint(Vector3(outline.xmin, outline.ymin, 0));
        box.extendByPoint(Vector3(outline.xmax, outline.ymax, 0));
        // A long extrusion also counts mirrored about x = 0: an outline from x 20 to 50 adds -50
        // to -20, so the box spans -50 to 50.
        if (object && static_cast<ObjectX*>(object)->isLongExtrusion()) {
            box.extendByPoint(Vector3(-outline.xmin, outline.ymin, 0));
            box.extendByPoint(Vector3(-outline.xmax, outline.ymax, 0));
        }
    }
    return box;
}

void VellSceneViewVector::frameSelection(bool selectedOnly, const DynArray<Vector3>* points) {
    const Bounds3 box = framingBounds(selectedOnly, points);
    // An empty box leaves the view as it is. A box of zero width or height, as from a single
    // point, still goes on to the camera.
    if (box.xmax < box.xmin || box.ymax < box.ymin) return;
    DynArray<Vector3> corners(8, 10);
    // The bits of i pick the side on x, y and z: i = 0 is the maximum corner, i = 5 is minimum x,
    // maximum y, minimum z.
    for (int i = 0; i < 8; ++i)
        corners.append(Vector3(i & 1 ? box.xmin : box.xmax, i & 2 ? box.ymin : box.ymax, i & 4 ? box.zmin : box.zmax));
    auto* camera = manipulator() ? static_cast<Camera*>(manipulator()->camera()) : nullptr;
    if (camera) camera->fitToPoints(box, corners, kFramingMargin, false);
    invalidate();
}

bool VellSceneViewVector::selectedShapesShareShapeType(const DynArray<CompositeCurve2*>& shapes) {
    if (shapes.count() == 0) return false;
    const int type = shapes[0]->shapeType;
    // Custom shapes do not count as sharing a type, even when the whole list is custom; an empty
    // list does not either.
    if (type == CompositeCurve2::CUSTOM) return false;
    for (const CompositeCurve2* shape : shapes)
        if (shape->shapeType != type) return false;
    return true;
}

// Ratio 0 snaps the offset from the anchor to horizontal, vertical or diagonal: (10, 3) becomes
// (10, 0), (3, 10) becomes (0, 10) and (10, 7) becomes (10, 10). Another ratio puts the point on
// the line where the x offset is minus ratio times the y offset.
Vector3 VellSceneViewVector::endTangentPoint(const Vector3& anchor, const Vector3& point, double ratio) {
    Vector3 out = point;
    const double dx = point.x - anchor.x, dy = point.y - anchor.y;
    if (ratio == 0.0) {
        const double g = dy != 0.0 ? std::fabs(dx / dy) : 0.0;
        // Zero here means that dx or dy is zero, so the point already lies on an axis through the
        // anchor and is returned unchanged.
        if (g == 0.0) return out;
        if (g >= 2.0) {
            out.y = anchor.y;
        } else if (g < 0.5) {
            out.x = anchor.x;
        } else if (std::fabs(dy) <= std::fabs(dx)) {
            out.y = anchor.y + std::copysign(std::fabs(dx), dy);
        } else {
            out.x = anchor.x + std::copysign(std::fabs(dy), dx);
        }
        return out;
    }
    // With ratio 1, an offset of (3, -10) gives (3, -3) and one of (10, -4) gives (4, -4).
    if (ratio * dx <= -dy) {
        out.x = anchor.x + ratio * dx;
        out.y = anchor.y - dx;
    } else {
        out.x = anchor.x - ratio * dy;
        out.y = anchor.y + dy;
    }
    return out;
}

ovPoint VellSceneViewVector::constrainScreenPoint(const ovPoint& anchor, const ovPoint& point, double ratio) {
    const Vector3 out = endTangentPoint(Vector3(anchor.x(), anchor.y(), 0), Vector3(point.x(), point.y(), 0), ratio);
    // The conversion to int drops the fraction towards zero, so -7.5 becomes -7.
    return ovPoint(int(out.x), int(out.y));
}

// Lays the full distance from base to target along the given direction, not the projection: base
// (0, 0), direction (1, 0) and target (3, 4) give (5, 0).
Vector3 VellSceneViewVector::pointAlongDirection(const Vector3& base, const Vector3& direction, const Vector3& target) {
    constexpr double kShortest = 0.0001;
    Vector3 u = direction - base;
    const double length = u.length();
    if (length > 0) u = u * (1.0 / length);
    const Vector3 toTarget = target - base;
    double reach = std::fmax(toTarget.length(), kShortest);
    // A target behind the base shrinks the reach to a tiny positive length, so the result keeps
    // its direction instead of flipping or falling onto the base. If direction equals base, u is
    // zero and base is returned.
    if (toTarget.dot(u) < 0) reach = kShortest;
    return base + u * reach;
}

void VellSceneViewVector::thinPolyline(DynArray<Point2D>& points, double minDistance, double tightness) {
    const int n = points.count();
    if (n < 2) return;
    // Tightness 1 gives minDistance itself and 0 gives 21 times it; with minDistance 2 and
    // tightness 0.5 the limit is 22.
    const double limit = minDistance * (1 + 20 * (1 - tightness));
    // One pass from the end, keeping points in place: the kept points are packed towards the back and moved
    // to the front once, instead of removing each dropped point from the middle of the array.
    int write = n - 1;
    Point2D lastKept = points[n - 1];
    // With limit 2 and points at x = 0, 1, 2, 3, 4, the pass keeps 4, drops 3, keeps 2 and drops
    // 1. The first point is added after the loop without a distance test, so both ends survive and
    // the result is 0, 2, 4.
    for (int read = n - 2; read >= 1; --read) {
        const Point2D p = points[read];
        if ((p - lastKept).lengthSquared() < limit * limit) continue;
        points[--write] = p;
        lastKept = p;
    }
    points[--write] = points[0];
    const int kept = n - write;
    for (int i = 0; i < kept; ++i) points[i] = points[write + i];
    points.setCount(kept);
}
