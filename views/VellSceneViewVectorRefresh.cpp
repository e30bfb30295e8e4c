// VellSceneViewVector: bringing the selection back into one consistent state after any change, and the transform
// box around it that the Arrow tool drags, with the start copies the drag works from.
#include "views/VellSceneViewVector.h"

#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "foundation/Bounds3.h"
#include "scene/Object.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"

#include <cmath>
#include <set>
#include <tuple>

namespace {

constexpr int kClassExtruded = 2;
// Positions closer than this count as one.
constexpr double kSamePlace = 0.000001;
// Two outlines whose angles differ by no more share one box angle.
constexpr double kSharedAngle = 0.01;
// A box around a lone point reaches this far to each side.
constexpr double kLonePointReach = 2.0;

// Each axis is tested alone, so the tolerance is a small square and not a circle.
bool samePlace(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < kSamePlace && std::fabs(ay - by) < kSamePlace;
}

// Only reversed extents count as empty. A box around a single point has equal minimum and maximum
// and is not empty.
bool emptyIn3(const Bounds3& b) {
    return b.xmax < b.xmin || b.ymax < b.ymin || b.zmax < b.zmin;
}

Vector3 centreOf(const Bounds3& b) {
    return Vector3((b.xmin + b.xmax) * 0.5, (b.ymin + b.ymax) * 0.5, 0.0);
}

// A rotation by `degrees` about z around c.
Matrix4 rotationAbout(const Vector3& c, double degrees) {
    // Products apply from left to right. With c = (10, 0), the point (12, 0) becomes (2, 0), is
    // turned there and then moved back by 10; c itself does not move.
    Matrix4 to, turn, back;
    to.makeTranslation(-c.x, -c.y, 0.0);
    turn.makeEulerRotation(0.0, 0.0, degrees);
    back.makeTranslation(c.x, c.y, 0.0);
    return to * turn * back;
}

// A matrix without an inverse, such as one with a zero scale, gives the identity, so callers can
// transform with the result unchecked.
Matrix4 inverseOrIdentity(const Matrix4& m) {
    Matrix4 out;
    if (Matrix4::inverse(out, m) != 0) out.setIdentity();
    return out;
}

void extendXY(Bounds3& b, double x, double y) {
    b.extendByPoint(Vector3(x, y, 0.0));
}

} // namespace

// Compares and replaces the snapshot in one go: a second call with nothing changed in between
// returns false. Points are compared by index, so a different count or order can also be taken for
// movement.
bool VellSceneViewVector::snapshotMoved() {
    DynArray<CurvePoint> now(0, 10);
    collectSelectedPointCopies(now);
    bool moved = now.count() != selectionSnapshot_.count();
    for (int i = 0; !moved && i < now.count(); ++i)
        moved = !samePlace(now[i].x, now[i].y, selectionSnapshot_[i].x, selectionSnapshot_[i].y);
    selectionSnapshot_ = now;
    return moved;
}

// The order matters: profiles first, then the select-all, the snapshot, the point and shape lists,
// and last the box, which is measured from those lists. It also disarms the repeating Duplicate,
// so a caller that wants it armed must set the flag afterwards.
void VellSceneViewVector::refreshSelection(bool recentrePivot) {
    repeatArmed_ = false;
    refreshDrawnMembers();
    selectedProfiles_.clear();
    SceneX* scene = context().currentScene();
    for (int j = 0; j < editedProfiles().count(); ++j) {
        Profile* profile = editedProfiles()[j];
        if (!profile) continue;
        // In bevel mode the profile's own selection decides, and the object's class, scene
        // selection and visibility are not looked at.
        if (bevelMode()) {
            if (takesPart(j) && profile->hasSelection()) selectedProfiles_.append(profile);
            continue;
        }
        Object* object = editedObject(j);
        if (!object || object->classCode() != kClassExtruded || !scene || !scene->isSelected(object)) continue;
        if (!object->isVisible(true) || !object->isEditorVisible(true)) continue;
        // appendUnique() keeps an outline from being listed twice when several edited entries lead
        // to the same one.
        if (Profile* outline = static_cast<ObjectX*>(object)->outlineProfile()) selectedProfiles_.appendUnique(outline);
    }
    // The background picture and profiles are not selected together: a single selected profile
    // ends the picture's selection.
    if (selectedProfiles_.count() > 0) backgroundSelected_ = false;
    // Select-all lists afresh at shape and object level; the profiles taken above stay the selected ones.
    const DynArray<Profile*> taken = selectedProfiles_;
    selectAll();
    selectedProfiles_ = taken;
    // Called on every refresh, even when the pivot is recentred anyway, so that the next
    // comparison starts from the current points.
    const bool moved = snapshotMoved();
    listSelectionFromMarks();
    // With no profile selected the marks on the points are cleared along with the lists; otherwise
    // the next refresh would list those points again.
    if (selectedProfiles_.count() == 0) {
        for (Profile* profile : editedProfiles())
            if (profile) profile->deselectAllPoints();
        selectedShapes_.clear();
        selectedPoints_.clear();
    }
    ViewDisplayState& s = displayState();
    // The display starts from "nothing shown", and the box methods below switch on what applies.
    // When pointBox() returns false the edit box therefore stays hidden.
    for (double& value : s.sliderValue) value = -1.0;
    s.showEditBox = false;
    s.showConvertCheckbox = false;

    Bounds3 bounds;
    if (backgroundSelected_) {
        backgroundBox(bounds);
        finishBox(bounds);
    } else if (atObjectLevel()) {
        objectBox(bounds, recentrePivot, moved);
    } else if (pointBox(bounds, recentrePivot, moved)) {
        finishBox(bounds);
        // The drag's start points are kept in the box's own axes, with its rotation taken out. A
        // missing point still adds a zero entry, so that index i matches selectedPoints_[i].
        const Matrix4 inverse = inverseOrIdentity(boxTransform_.matrix());
        dragStartPoints_.clear();
        for (int i = 0; i < selectedPoints_.count(); ++i) {
            const CurvePoint* point = selectedPoint(i);
            const Vector3 p = point ? inverse.transformPoint(Vector3(point->x, point->y, 0)) : Vector3();
            dragStartPoints_.append(Vector3(p.x, p.y, 0));
        }
    }
    // These are copies by value, so a drag can change the live shapes and still start from the old
    // ones. An empty shape stands in for a missing one to keep the indices aligned.
    if (!backgroundSelected_) {
        dragStartShapes_.clear();
        for (int i = 0; i < selectedShapes_.count(); ++i)
            dragStartShapes_.append(selectedShape(i) ? *selectedShape(i) : CompositeCurve2());
    }
}

void VellSceneViewVector::listSelectionFromMarks() {
    // Entries still marked keep their order, so a drag's leading point stays first; new marks follow.
    auto key = [](const SelectedPointRef& r) { return std::make_tuple(r.profile, r.shape, r.curve, r.point); };
    // Profile, shape, curve and point index together identify a point. The set drops repeated
    // entries and keeps the second pass from listing a kept point again: with points 2 and 0 kept
    // and 1 newly marked, the order is 2, 0, 1.
    std::set<std::tuple<Profile*, int, int, int>> listed;
    DynArray<SelectedPointRef> kept(0, 10);
    for (int i = 0; i < selectedPoints_.count(); ++i) {
        // An entry is dropped if its point no longer exists, has lost its mark, or belongs to a
        // profile that is no longer selected.
        const CurvePoint* point = selectedPoint(i);
        if (point && point->selected && selectedProfiles_.indexOf(selectedPoints_[i].profile) >= 0 &&
            listed.insert(key(selectedPoints_[i])).second)
            kept.append(selectedPoints_[i]);
    }
    selectedShapes_.clear();
    selectedPoints_ = kept;
    for (Profile* profile : selectedProfiles_) {
        InputProfile2* outline = profile->inputProfile();
        if (!outline) continue;
        for (int sh = 0; sh < outline->shapes.count(); ++sh) {
            CompositeCurve2& shape = outline->shapes[sh];
            // New points are added from selected shapes only. The shapes themselves are listed
            // afresh in outline order, unlike the points.
            if (!shape.shapeSelected) continue;
            selectedShapes_.append(SelectedShapeRef{profile, sh});
            for (int c = 0; c < shape.curves.count(); ++c) {
                const DynArray<CurvePoint>& points = shape.curves[c].points;
                for (int p = 0; p < points.count(); ++p) {
                    const SelectedPointRef ref{profile, sh, c, p};
                    if (points[p].selected && !listed.count(key(ref))) selectedPoints_.append(ref);
                }
            }
        }
    }
}

// The box is centred on the origin and placed by the picture's matrix: a picture of 200 by 100
// gives -100, -50 to 100, 50.
void VellSceneViewVector::backgroundBox(Bounds3& bounds) {
    ViewDisplayState& s = displayState();
    const Transform& image = s.backgroundPictureTransform;
    s.showEditBox = true;
    s.editBoxMatrix = image.matrix();
    s.editBoxCenter = image.pivot() + image.translate();
    // finishBox() writes the display's matrix and centre again from boxTransform_ and
    // boxPivotCopy_, so both must hold the picture's values before it runs.
    boxPivot_ = boxPivotCopy_ = s.editBoxCenter;
    boxTransform_.setMatrix(s.editBoxMatrix);
    const double w = s.backgroundPictureWidth / 2.0, h = s.backgroundPictureHeight / 2.0;
    extendXY(bounds, -w, -h);
    extendXY(bounds, w, h);
}

// Measures the selected outlines, in their common angle if they have one, and takes the start
// copies for a drag. On return bounds is in the box's own axes, and boxTransform_ leads from there
// to the canvas.
void VellSceneViewVector::objectBox(Bounds3& bounds, bool recentre, bool moved) {
    if (inputState().groupSelect) selectOutlinesOfSelectedObjects();
    dragStartProfiles_.clear();
    dragStartPoints_.clear();
    captureBaseProfiles_ = true;
    // One outline that differs from the first is enough to give up the common angle: 30 and 30.005
    // share a turned box, 30 and 31 get an upright one.
    bool shared = selectedProfiles_.count() > 0;
    const double angle = shared ? selectedProfiles_[0]->inputProfile()->rotAngle : 0.0;
    for (Profile* profile : selectedProfiles_)
        shared = shared && std::fabs(profile->inputProfile()->rotAngle - angle) <= kSharedAngle;
    // Walks the flattened outlines and not the control points, so handles that stick out do not
    // enlarge the box. A profile without flattened geometry is skipped.
    auto eachVertex = [&](auto&& take) {
        for (Profile* profile : selectedProfiles_) {
            ProfileGeometry* flat = profile->flattenedProfile(kVariantPreview2D);
            for (int v = 0; flat && v < flat->positionCount(); ++v) take(flat->position(v));
        }
    };
    for (Profile* profile : selectedProfiles_) dragStartProfiles_.append(*profile->inputProfile());
    eachVertex([&](const Point2D& p) { extendXY(bounds, p.x, p.y); });
    Matrix4 m;
    // The first pass only finds the centre to turn about. The vertices are then measured again
    // with the angle taken out, which makes the box fit tightly along the outlines' own sides.
    if (shared && !emptyIn3(bounds)) {
        m = rotationAbout(centreOf(bounds), angle);
        const Matrix4 inverse = inverseOrIdentity(m);
        bounds.reset();
        eachVertex([&](const Point2D& p) {
            const Vector3 q = inverse.transformPoint(Vector3(p.x, p.y, 0));
            extendXY(bounds, q.x, q.y);
        });
    }
    displayState().showEditBox = !emptyIn3(bounds);
    readParameterHandles();
    // In other cases the pivot keeps its place, so one that was moved by hand survives a refresh
    // that changed nothing.
    if (recentre || moved) boxPivot_ = centreOf(bounds);
    boxPivotCopy_ = boxPivot_;
    boxTransform_.setMatrix(m);
    finishBox(bounds);
    // The start copies are brought into the box's axes, so a drag can apply its change there and
    // add the box's rotation afterwards.
    baseProfilesMatrix_ = inverseOrIdentity(m);
    for (InputProfile2& copy : dragStartProfiles_) copy.transform(baseProfilesMatrix_, false, false);
}

// Returns false, with no box set up, if the points at point level cannot span one: fewer than two,
// or two in the same place. Three or more pass even if they coincide, and the widening further
// down then gives them a box.
bool VellSceneViewVector::pointBox(Bounds3& bounds, bool recentre, bool moved) {
    dragStartProfiles_.clear();
    DynArray<CompositeCurve2*> shapes(0, 10);
    DynArray<CurvePoint*> points(0, 10), withHandles(0, 10);
    for (Profile* profile : selectedProfiles_)
        if (profile->collectSelection(points, withHandles, shapes)) dragStartProfiles_.append(*profile->inputProfile());
    const bool pointLevel = atPointLevel();
    if (pointLevel) {
        const bool enough = points.count() > 2 ||
                            (points.count() == 2 && !samePlace(points[0]->x, points[0]->y, points[1]->x, points[1]->y));
        if (!enough) return false;
    }
    Bounds3 all;
    for (const CurvePoint* p : withHandles) extendXY(all, p->x, p->y);
    Vector3 c = centreOf(all);
    Matrix4 m;
    CompositeCurve2* single = shapes.count() == 1 ? shapes[0] : nullptr;
    // A single shape gets a box turned by its own angle, except at point level, where the angle is
    // 0. Several shapes share the upright box around all their points and handles.
    if (single) {
        const double angle = pointLevel ? 0.0 : single->rotAngle;
        // A parametric shape turns about its own centre, which may differ from the middle of its
        // points and handles.
        if (single->isParametric()) c = Vector3(single->shapeX, single->shapeY, 0);
        m = rotationAbout(c, angle);
        if (single->isParametric()) {
            // The extent comes from the parameters and not the points: centre (50, 20), width 40
            // and height 10 give 30 to 70 and 15 to 25.
            extendXY(bounds, single->shapeX - single->shapeWidth / 2, single->shapeY - single->shapeHeight / 2);
            extendXY(bounds, single->shapeX + single->shapeWidth / 2, single->shapeY + single->shapeHeight / 2);
        } else {
            const Matrix4 inverse = inverseOrIdentity(m);
            for (const CurvePoint* p : withHandles) {
                const Vector3 q = inverse.transformPoint(Vector3(p->x, p->y, 0));
                extendXY(bounds, q.x, q.y);
            }
        }
    } else {
        bounds = all;
    }
    // Applies only if the box has no extent in both x and y. A point at (10, 10) gets a box from 8
    // to 12, while a straight horizontal or vertical row stays flat in one direction.
    if (points.count() > 0 && bounds.xmax <= bounds.xmin && bounds.ymax <= bounds.ymin) {
        const Vector3 at = centreOf(bounds);
        bounds.reset();
        bounds.extendByPoint(at - Vector3(kLonePointReach, kLonePointReach, kLonePointReach));
        bounds.extendByPoint(at + Vector3(kLonePointReach, kLonePointReach, kLonePointReach));
    }
    displayState().showEditBox = bounds.xmax > bounds.xmin || bounds.ymax > bounds.ymin;
    readParameterHandles();
    if (recentre || moved) boxPivot_ = centreOf(bounds);
    boxTransform_.setMatrix(m);
    boxPivotCopy_ = boxPivot_;
    return true;
}

// Shows sliders only if the selected shapes share a shape type, and takes the values from the
// first one. Otherwise the values of -1 set by refreshSelection() remain.
void VellSceneViewVector::readParameterHandles() {
    DynArray<CompositeCurve2*> shapes(0, 10);
    for (int i = 0; i < selectedShapes_.count(); ++i)
        if (CompositeCurve2* shape = selectedShape(i)) shapes.append(shape);
    ViewDisplayState& s = displayState();
    if (shapes.count() == 0 || !selectedShapesShareShapeType(shapes)) return;
    double* v = s.sliderValue;
    AString* l = s.sliderLabel;
    shapes[0]->slidersFromParams(v[0], l[0], v[1], l[1], v[2], l[2], v[3], l[3], v[4], l[4]);
    // Five sliders are filled, but only the first four values are kept as start values.
    for (int k = 0; k < 4; ++k) parameterStart_[k] = v[k];
    s.showConvertCheckbox = true;
}

// Expects bounds in the box's own axes, with boxTransform_ and boxPivotCopy_ already set. The
// corners are handed on unturned beside the matrix that places them, so the two must belong
// together.
void VellSceneViewVector::finishBox(const Bounds3& bounds) {
    bounds.corners(boxPoints_);
    auto length = [](const Vector3& a, const Vector3& b) {
        const double squared = (b - a).lengthSquared();
        return squared > 0 ? std::sqrt(squared) : 0.0;
    };
    // The two sizes are the lengths of the edges that run from corner 0 to corners 1 and 2.
    boxSize_[0] = length(boxPoints_[0], boxPoints_[1]);
    boxSize_[1] = length(boxPoints_[0], boxPoints_[2]);
    ViewDisplayState& s = displayState();
    for (int i = 0; i < 4; ++i) s.editBoxCorners[i] = boxPoints_[i];
    s.editBoxMatrix = boxTransform_.matrix();
    s.editBoxCenter = boxPivotCopy_;
}
