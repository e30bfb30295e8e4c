// VellSceneViewVector: deleting and nudging the selection.
#include "views/VellSceneViewVector.h"

#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "views/VellToolShelf.h"

namespace {

// The class code is checked before each static_cast to ObjectX in this file.
constexpr int kClassExtruded = 2;

// Every shape selected and, for paths, every point of it.
bool whollySelected(Profile* profile) {
    return profile->isAllSelected();
}

// An extruded object whose outline has nothing left to extrude.
bool hasEmptyOutline(Object* object) {
    // Only the first curve of the first shape is examined. A missing outline counts as empty,
    // while objects of other classes never do.
    if (object->classCode() != kClassExtruded) return false;
    Profile* outline = static_cast<ObjectX*>(object)->outlineProfile();
    InputProfile2* shapes = outline ? outline->inputProfile() : nullptr;
    if (!shapes || shapes->shapes.count() == 0) return true;
    const CompositeCurve2& first = shapes->shapes[0];
    return first.curves.count() == 0 || first.curves[0].pointCount() == 0;
}

// Gives null for a null member and for members that are not objects, so callers need a single
// test.
Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

} // namespace

bool VellSceneViewVector::deleteSelectedPoints(const Point2D* position, bool keepJoined) {
    bool changed = false;
    // Deleting moves and frees points: no reference of the lists is read until they are rebuilt.
    DynArray<Profile*> profiles = selectedProfiles_;
    // The loop below walks a local copy of the profile list, so it does not depend on
    // selectedProfiles_ while the selection is being changed.
    selectedShapes_.clear();
    selectedPoints_.clear();
    for (Profile* profile : profiles) {
        if (!profile->deletePoints(position, keepJoined)) continue;
        changed = true;
        // With the Pen tool, what is left of the selection gives way to the open ends of the
        // outline, where drawing can continue.
        if (profile->hasSelection() && currentTool() == ToolShelfId::kPen) {
            profile->inputProfile()->selectOpenEnds();
            profileEdited(profile);
        }
    }
    // The hover holds pointers to points that may just have been freed, so it is dropped before
    // anything else can read them.
    clearHover();
    rebuildSelectionLists();
    return changed;
}

// The delete hook takes no list and works on the selection, so the empty objects are collected
// first and then made the selection. If there are none, the function returns before it touches the
// selection.
void VellSceneViewVector::deleteEmptyObjects() {
    SceneX* scene = context().currentScene();
    if (!scene) return;
    DynArray<Object*> empty;
    for (int i = 0; i < editedObjects().count(); ++i)
        if (Object* object = editedObject(i); object && hasEmptyOutline(object)) empty.append(object);
    if (empty.count() == 0) return;
    scene->clearSelection(false);
    for (Object* object : empty) scene->addToSelection(object, {});
    if (hooks_.deleteSelectedObjects) hooks_.deleteSelectedObjects();
}

// Below object level, wholly selected profiles lose their objects while partly selected ones lose
// only points. The points go first, because that step needs selectedProfiles_ narrowed to the
// partly selected profiles. The return value is always 0.
int VellSceneViewVector::deleteSelection(bool keepJoined) {
    SceneX* scene = context().currentScene();
    if (backgroundSelected_) {
        // Removes the picture but passes on the present visibility and lock settings; the
        // transform goes back to its initial state for the next picture.
        setBackgroundImage(nullptr, nullptr, displayState().showBackgroundPicture, backgroundLocked_);
        backgroundSelected_ = false;
        displayState().backgroundPictureTransform = Transform("trs", "xyz");
    } else if (!atObjectLevel()) {
        DynArray<Profile*> whole, partly;
        for (Profile* profile : selectedProfiles_) (whollySelected(profile) ? whole : partly).append(profile);
        DynArray<Object*> keptSelected;
        if (partly.count() > 0) {
            // Narrowing the list limits both the undo step and the point deletion to these
            // profiles.
            selectedProfiles_ = partly;
            recordUndoForSelection();
            deleteSelectedPoints(nullptr, keepJoined);
            // Objects only partly emptied stay out of the deletion of the wholly selected ones.
            for (int p = partly.count() - 1; whole.count() > 0 && scene && p >= 0; --p) {
                for (int i = 0; i < scene->selectionCount(); ++i) {
                    Object* object = asObject(scene->selectionAt(i));
                    if (!object || object->classCode() != kClassExtruded) continue;
                    Profile* outline = static_cast<ObjectX*>(object)->outlineProfile();
                    // An outline that has just lost its last shape is not taken out of the
                    // selection, so its object goes together with the wholly selected ones.
                    if (outline != partly[p] || outline->inputProfile()->shapes.count() == 0) continue;
                    keptSelected.append(object);
                    scene->toggleSelected(object, atObjectLevel());
                    // The toggle has changed the selection that this loop is walking, so the loop
                    // must end here.
                    break;
                }
            }
        }
        if (whole.count() > 0) {
            selectedProfiles_ = whole;
            if (hooks_.deleteSelectedObjects) hooks_.deleteSelectedObjects();
        }
        // Catches objects whose outline ran empty through the point deletion alone, for instance
        // when no profile was wholly selected.
        deleteEmptyObjects();
        // These objects were toggled off above, so a second toggle selects them again. The list is
        // filled only when there is a scene, which is why `scene` is not tested here.
        for (Object* object : keptSelected) {
            scene->toggleSelected(object, atObjectLevel());
            static_cast<ObjectX*>(object)->outlineProfile()->inputProfile()->selectOpenEnds();
        }
    } else if (!bevelMode() && hooks_.deleteSelectedObjects) {
        hooks_.deleteSelectedObjects();
    }
    clearHover();
    refreshSelection(true);
    if (hooks_.syncSelection) hooks_.syncSelection();
    invalidate();
    return 0;
}

// Rewrites the positions in place and skips references that no longer resolve to a point. Callers
// report the edited profiles themselves.
void VellSceneViewVector::moveSelectedPoints(const Matrix4& m) {
    for (int i = 0; i < selectedPoints_.count(); ++i) {
        CurvePoint* point = selectedPoint(i);
        if (!point) continue;
        Point2D moved;
        Matrix4::transformPoint2(moved, m, point->position());
        point->setPosition(moved);
    }
}

void VellSceneViewVector::nudgeSelection(const NudgeRequest& nudge) {
    // Indexed by direction: left, right, up, down, with y growing upwards on the canvas.
    static constexpr double kSteps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    double dx = 0, dy = 0;
    // Any other direction leaves the step at zero, and the matrix then moves nothing unless the
    // request brings its own.
    if (nudge.direction >= 0 && nudge.direction < 4) {
        dx = kSteps[nudge.direction][0];
        dy = kSteps[nudge.direction][1];
    }
    // Coarse and fine together cancel out: 1 * 10 * 0.1 is 1 again.
    if (nudge.coarse) dx *= 10, dy *= 10;
    if (nudge.fine) dx *= 0.1, dy *= 0.1;
    Matrix4 m;
    if (nudge.matrix)
        m = *nudge.matrix;
    else
        m.makeTranslation(dx, dy, 0);
    if (boxShown()) {
        if (!atObjectLevel()) {
            moveSelectedPoints(m);
            const bool shapeLevel = atShapeLevel();
            for (int i = 0; i < selectedShapes_.count(); ++i) {
                CompositeCurve2* shape = selectedShape(i);
                if (!shape) continue;
                // A parametric shape is built from its own position, size and angle, so those
                // fields must change before regenerateShape; otherwise it would be rebuilt in its
                // old place.
                if (shape->isParametric()) {
                    Point2D at;
                    Matrix4::transformPoint2(at, m, Point2D(shape->shapeX, shape->shapeY));
                    shape->shapeX = at.x;
                    shape->shapeY = at.y;
                    shape->shapeWidth *= nudge.xScale;
                    shape->shapeHeight *= nudge.yScale;
                    if (shapeLevel) shape->rotAngle += nudge.rotationDelta;
                    shape->regenerateShape();
                } else if (shapeLevel) {
                    // The points have already been moved by moveSelectedPoints, so only the
                    // recorded angle is brought up to date.
                    shape->rotAngle += nudge.rotationDelta;
                }
            }
        } else {
            for (Profile* profile : selectedProfiles_) {
                InputProfile2* outline = profile->inputProfile();
                outline->transform(m, false, false);
                outline->rotAngle += nudge.rotationDelta;
                profileEdited(profile);
            }
        }
        // Multiplied on the right, the nudge acts after the box's own transform, that is, in
        // canvas coordinates.
        boxTransform_.setMatrix(boxTransform_.matrix() * m);
        if (!nudge.fine) boxPivot_ = m.transformPoint(boxPivot_);
        displayState().editBoxCenter = boxPivot_;
    } else if (selectedPoints_.count() > 0 && selectedPoints_.count() == dragStartPoints_.count()) {
        // Equal counts pair each saved position with a selected point. The saved positions move
        // along because a drag computes from them; left behind, they would make the next drag step
        // undo the nudge.
        moveSelectedPoints(m);
        for (Vector3& start : dragStartPoints_) start = m.transformPoint(start);
    }
    for (Profile* profile : selectedProfiles_) profileEdited(profile);
    invalidateAndTell();
}
