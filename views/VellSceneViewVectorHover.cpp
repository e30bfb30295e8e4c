// VellSceneViewVector: what lies under the mouse, a point, a shape, a path, a part of the transform box or the
// background image, and whether the mouse is on an open end of a shape.
#include "views/VellSceneViewVector.h"

#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "foundation/Bounds3.h"
#include "render/gl/EditBoxGL.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "views/VellToolShelf.h"

#include <cmath>

namespace {

constexpr int kClassExtruded = 2;
// Pick sizes in pixels, from the size of one point marker.
constexpr double kPointPickHalfSize = (VellSceneViewVector::kPointMarkerSize + 1) * 0.8;
// Also in pixels; hitBox multiplies it by the canvas units per pixel.
constexpr double kBoxTolerance = VellSceneViewVector::kPointMarkerSize + 1;
constexpr double kRotationHandleDistance = VellSceneViewVector::kPointMarkerSize * 5.0;
// A box flatter than this in either direction offers no corner or edge handles, though it can
// still be moved.
constexpr double kBoxSizeThreshold = 0.00001;
constexpr double kParameterHandleRadius = VellSceneViewVector::kPointMarkerSize * 1.75;

// Values 1 to 8 come from the kParts table in hitBox, and 14 to 16 arise by adding the slider
// index to kFirstParameterPart. Zero for no part lets a result be tested as a truth value.
enum BoxPart : int {
    kNoPart = 0,
    kMovePart = 9,
    kPivotPart = 10,
    kRotatePart = 11,
    kBevelPointPart = 12,
    kFirstParameterPart = 13,
    kConvertPart = 17,
    kBevelRegionPart = 18,
};

// The edges count as inside, and z is ignored.
bool inside(const Bounds3& box, const Point2D& p) {
    return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax;
}

// Empty in some range: such a box says nothing about where the outline lies.
bool isEmptyRange(const Bounds3& b) {
    return b.xmax < b.xmin || b.ymax < b.ymin || b.zmax < b.zmin;
}

// The box of every point of the outline in the canvas plane: only a point inside it can be hit. The object's
// own local bounds hold the same outline but cost a pass over its whole mesh on every mouse event.
Bounds3 outlineBounds(Profile* profile) {
    // An outline without points returns the bounds as constructed, never extended by any point.
    const Bounds2 box = profile->outlineBox(false);
    Bounds3 out;
    if (box.xmax < box.xmin || box.ymax < box.ymin) return out;
    out.extendByPoint(Vector3(box.xmin, box.ymin, 0));
    out.extendByPoint(Vector3(box.xmax, box.ymax, 0));
    return out;
}

} // namespace

// Everything is reset except the shape of the last point hit, which survives both as a pointer and
// as an index until updateHover writes it again.
void VellSceneViewVector::clearHover() {
    const CompositeCurve2* pointShape = hover_.pointShape;
    hover_ = Hover();
    hover_.pointShape = const_cast<CompositeCurve2*>(pointShape);
    const int pointShapeIndex = hoverRefs_.pointShape;
    hoverRefs_ = HoverRefs();
    hoverRefs_.pointShape = pointShapeIndex;
}

// On a hit, sets the hovered object and profile and leaves the details of the point in the query,
// from which updateHover copies them.
bool VellSceneViewVector::hitPoints(Profile::PointQuery& query, bool skipHandlesAlways) {
    const bool cornerTool = currentTool() == ToolShelfId::kCorner || cornerSwitch_;
    auto test = [&](Profile* profile) {
        InputProfile2* outline = profile->inputProfile();
        if (!outline) return false;
        // Set anew for each outline, because automatic handles are a property of the outline and
        // the same query goes through all of them.
        query.skipHandles = skipHandlesAlways || outline->autoHandleOn() || cornerTool;
        return profile->pickPoint(query);
    };
    if (bevelMode()) {
        for (int j = 0; j < editedProfiles().count(); ++j) {
            if (!takesPart(j) || !test(editedProfiles()[j])) continue;
            // A point found in bevel mode belongs to a profile only, with no object, and
            // hitShapeEnd therefore returns false for it.
            hover_.object = nullptr;
            hover_.profile = editedProfiles()[j];
            return true;
        }
        return false;
    }
    SceneX* scene = context().currentScene();
    Bounds3 pick;
    pick.extendByPoint(Vector3(pickBox_[0], pickBox_[1], 0));
    pick.extendByPoint(Vector3(pickBox_[2], pickBox_[3], 0));
    // Selected objects first: a selected outline wins over an unselected one at the same place.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < editedObjects().count(); ++i) {
            Object* object = editedObject(i);
            if (!object || object->classCode() != kClassExtruded || !isShown(object)) continue;
            const bool selected = scene && scene->isSelected(object);
            // Pass 0 lets only selected objects through and pass 1 only the others. Without a
            // scene nothing counts as selected, and everything is tested in pass 1.
            if (selected != (pass == 0)) continue;
            Profile* profile = static_cast<ObjectX*>(object)->outlineProfile();
            if (!profile) continue;
            const Bounds3 bounds = outlineBounds(profile);
            // A cheap rejection before the points are searched. A selected outline with an empty
            // box is still searched, whereas an unselected one has to overlap the pick box.
            if (selected ? !isEmptyRange(bounds) && !bounds.overlaps(pick) : !bounds.overlaps(pick)) continue;
            if (!test(profile)) continue;
            hover_.object = object;
            hover_.profile = profile;
            return true;
        }
    }
    return false;
}

// The parameter display beside the box's top right corner, laid out as the renderer draws it: the panel's title
// bar carries it (the bevel point is its offset), one knob per handle value, the convert check box in the row
// after the last handle, and the panel's body.
int VellSceneViewVector::hitParameterDisplay(const Point2D& mouse, double u) {
    ViewDisplayState& s = displayState();
    const bool on = s.showConvertCheckbox;
    const SliderPanelBoxes boxes = sliderPanelBoxes(s);
    if (on && inside(boxes.title, mouse)) {
        // Saves the panel's offset at the moment of the hit; dragBox adds the mouse movement to
        // it.
        bevelPointStart_ = Point2D(s.infoPanelX, s.infoPanelY);
        return kBevelPointPart;
    }
    // The offset is kept in pixels and converted here, since the mouse position is in canvas
    // units.
    const Vector3 offset(s.infoPanelX * u, s.infoPanelY * u, 0.0);
    int lastRow = 0;
    for (int k = 1; k <= kDrawnSliderCount; ++k) {
        // A value of -1 marks a slider that is not present. lastRow remembers the last one present
        // and not how many there are: with sliders 1 and 3 it is 3, and the check box belongs to
        // row 4.
        if (s.sliderValue[k - 1] == -1.0) continue;
        lastRow = k;
        const Vector3 knob = sliderRowPoint(k, s, s.sliderValue[k - 1], SliderRowPart::kBar) + offset;
        if (std::hypot(mouse.x - knob.x, mouse.y - knob.y) <= kParameterHandleRadius * u)
            return kFirstParameterPart + k - 1;
    }
    if (on) {
        const Vector3 box = sliderRowPoint(lastRow + 1, s, 0.0, SliderRowPart::kLabel) + offset;
        const double r = kParameterHandleRadius * u;
        // The sensitive area starts at the left of the row and r above its point. With r = 7 it is
        // 28 wide and 21 high.
        if (mouse.x >= box.x && mouse.x <= box.x + 4 * r && mouse.y >= box.y + r && mouse.y <= box.y + 4 * r)
            return kConvertPart;
        // Tested last, so that the knobs and the check box lying on the panel are found before its
        // body.
        if (inside(boxes.body, mouse)) return kBevelRegionPart;
    }
    return kNoPart;
}

// Returns the part under the mouse, the first match winning. Before testing, it saves the
// transform and pivot that dragBox later uses as the state at the press, so it must run before a
// drag on the box begins.
int VellSceneViewVector::hitBox(const Point2D& mouse, double u) {
    dragTransform_ = boxTransform_;
    boxPivotCopy_ = boxPivot_;
    if (const int part = hitParameterDisplay(mouse, u)) return part;
    const Matrix4& m = boxTransform_.matrix();
    Matrix4 inverse;
    // A transform that cannot be inverted gives no local position, so nothing of the box can be
    // hit.
    if (Matrix4::inverse(inverse, m) != 0) return kNoPart;
    const Vector3 scale = boxTransform_.scale();
    // Differences measured in the box's coordinates are multiplied by its scale to return to
    // canvas units, which keeps the tolerance equal on screen. In a box scaled by 2, a local
    // distance of 3 counts as 6. A scale of zero is taken as 1.
    const double sx = scale.x != 0 ? std::fabs(scale.x) : 1.0, sy = scale.y != 0 ? std::fabs(scale.y) : 1.0;
    const Vector3 local = inverse.transformPoint(Vector3(mouse.x, mouse.y, 0));
    const double t = kBoxTolerance * u;
    const Vector3* c = boxPoints_;
    const Vector3 top = (c[2] + c[3]) * 0.5;
    if (std::fabs(boxSize_[0]) > kBoxSizeThreshold && std::fabs(boxSize_[1]) > kBoxSizeThreshold) {
        // Corners top left, top right, bottom left, bottom right, then the middles of the top, left, right and
        // bottom edges.
        const Vector3 handles[8] = {
            c[2], c[3], c[0], c[1], top, (c[0] + c[2]) * 0.5, (c[1] + c[3]) * 0.5, (c[0] + c[1]) * 0.5};
        // Pairs each handle above with its part code. The left edge comes before the right one in
        // the list, hence 7 before 6.
        static constexpr int kParts[8] = {1, 2, 3, 4, 5, 7, 6, 8};
        for (int h = 0; h < 8; ++h) {
            if (std::fabs(local.x - handles[h].x) * sx <= t && std::fabs(local.y - handles[h].y) * sy <= t)
                return kParts[h];
        }
    }
    // Tested before the interior, since a pivot inside the box could otherwise never be grabbed.
    if (std::fabs(pressCanvasPoint_.x - boxPivotCopy_.x) <= 2 * t &&
        std::fabs(pressCanvasPoint_.y - boxPivotCopy_.y) <= 2 * t)
        return kPivotPart;
    // Compared in the box's own coordinates, so the test also holds for a turned box.
    if (local.x >= c[0].x && local.x <= c[1].x && local.y >= c[0].y && local.y <= c[2].y) return kMovePart;
    // Sizes in pixels times u are canvas units; dividing by the scale makes them comparable with
    // local coordinates.
    const double stemHalfWidth = (2 + kRotationHandleDistance) * u / sx;
    const double stemHeight = 0.5 * (2 + kRotationHandleDistance) * u / sy;
    if (std::fabs(local.x - top.x) <= stemHalfWidth && local.y >= top.y && local.y <= top.y + stemHeight)
        return kMovePart;
    const double handleY = top.y + 0.5 * kRotationHandleDistance * u / sy;
    // Both differences are scaled back to canvas units, so the sensitive area stays a circle on
    // screen however the box is stretched.
    if (std::hypot((local.x - top.x) * sx, (local.y - handleY) * sy) <= std::sqrt(17.0) * t) return kRotatePart;
    return kNoPart;
}

void VellSceneViewVector::hitBackground() {
    const ViewDisplayState& s = displayState();
    // While the background is selected, a handle or the pivot counts as a background hit without
    // looking at the picture, because such parts may lie outside it.
    if (hover_.boxPart != kNoPart && hover_.boxPart != kMovePart && backgroundSelected_) {
        hover_.backgroundHit = true;
        return;
    }
    // An unselected background gives way to everything else: it can be hit only where no box part,
    // object or profile was found.
    const bool nothingHit = hover_.boxPart == kNoPart && !hover_.object && !hover_.profile;
    if (currentTool() != ToolShelfId::kArrow || !(backgroundSelected_ || nothingHit)) return;
    if (!s.showBackgroundPicture || backgroundLocked_ || s.backgroundPicture.isEmpty()) return;
    Matrix4 inverse;
    if (Matrix4::inverse(inverse, s.backgroundPictureTransform.matrix()) != 0) return;
    const Vector3 p = inverse.transformPoint(pressCanvasPoint_);
    // The picture is centred on the origin of its transform, so a width of 200 covers -100 to 100.
    const double w = s.backgroundPictureWidth / 2.0, h = s.backgroundPictureHeight / 2.0;
    hover_.backgroundHit = p.x >= -w && p.x <= w && p.y >= -h && p.y <= h;
}

// Looks for points, then outlines, then box parts and last the background, each later step
// depending on what the earlier ones found. It also changes state: the box can appear or disappear
// and the background can become selected or unselected.
int VellSceneViewVector::updateHover(const ovPoint& mouse) {
    clearHover();
    double u = displayState().unitsPerPixel;
    const Vector3 at = screenToCanvas(mouse.x(), mouse.y(), &u);
    mouseCanvasPoint_ = Point2D(at.x, at.y);
    const Vector3 a = screenToCanvas(int(mouse.x() - kPointPickHalfSize), int(mouse.y() - kPointPickHalfSize), &u);
    const Vector3 b = screenToCanvas(int(mouse.x() + kPointPickHalfSize), int(mouse.y() + kPointPickHalfSize), &u);
    // Canvas y runs against screen y, so the two corners have to be sorted before they can serve
    // as a minimum and a maximum.
    pickBox_[0] = std::fmin(a.x, b.x);
    pickBox_[1] = std::fmin(a.y, b.y);
    pickBox_[2] = std::fmax(a.x, b.x);
    pickBox_[3] = std::fmax(a.y, b.y);

    Profile::PointQuery query;
    query.includeParametric = true;
    query.corner1 = Point2D(pickBox_[0], pickBox_[1]);
    query.corner2 = Point2D(pickBox_[2], pickBox_[3]);
    int result = 0;
    if (hitPoints(query, false)) {
        hover_.point = query.point;
        hover_.anchor = query.anchor;
        hover_.joinedEnd = query.coincident;
        hover_.neighbours[0] = query.previousHandle;
        hover_.neighbours[1] = query.nextHandle;
        hover_.shape = query.shape;
        result = 1;
    }
    // Taken before the outline search can set hover_.shape, so it is set only when a point was
    // hit. The background test below relies on that difference.
    hover_.pointShape = hover_.shape;
    if (!hover_.profile) {
        for (int j = 0; j < editedProfiles().count(); ++j) {
            CompositeCurve2* shape = nullptr;
            if (!takesPart(j) || !editedProfiles()[j]->pickOutline(true, mouseCanvasPoint_, kPointPickHalfSize * u,
                                                                   &shape, nullptr, nullptr))
                continue;
            hover_.shape = shape;
            hover_.profile = editedProfiles()[j];
            hover_.object = editedObject(j);
            result = 1;
            break;
        }
    }
    // Tested even when a point or outline was found, so boxPart and point can both be set;
    // arrowDrag gives the box part precedence.
    if (boxShown()) hover_.boxPart = hitBox(mouseCanvasPoint_, u);
    hitBackground();
    // A point hit keeps the background from taking over, but an outline hit does not. When it does
    // take over, all traces of the outline are cleared, and a hit on the bare picture counts as a
    // hit on the interior of the box.
    if (hover_.backgroundHit && !hover_.pointShape) {
        hover_.object = nullptr;
        hover_.profile = nullptr;
        hover_.shape = nullptr;
        hover_.point = hover_.anchor = hover_.joinedEnd = nullptr;
        hover_.neighbours[0] = hover_.neighbours[1] = nullptr;
        if (hover_.boxPart == kNoPart) hover_.boxPart = kMovePart;
        setBoxShown(true);
        backgroundSelected_ = true;
    } else if (hover_.boxPart == kNoPart && !VellToolShelf::isNavigationTool(currentTool())) {
        // With an editing tool, a mouse position off every box part hides the box. Navigation
        // tools leave it as it is.
        setBoxShown(false);
        backgroundSelected_ = false;
    }
    // Must come last, after the hover has its final values, because the indices are derived from
    // the pointers.
    rememberHover();
    // A result of 1 can mean a point or outline as well as box part 1.
    return result != 0 ? result : hover_.boxPart;
}

// Stores the hovered shapes and points as references that resolveHover can turn back into pointers
// once the arrays have changed. It compares addresses, so it has to run while the pointers are
// still valid.
void VellSceneViewVector::rememberHover() {
    Profile* profile = hover_.profile;
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    auto shapeIndex = [&](const CompositeCurve2* shape) {
        for (int s = 0; outline && shape && s < outline->shapes.count(); ++s)
            if (&outline->shapes[s] == shape) return s;
        // Stands for no shape: there was no outline, no pointer, or the pointer is not one of this
        // outline's shapes.
        return -1;
    };
    hoverRefs_.shape = shapeIndex(hover_.shape);
    hoverRefs_.pointShape = shapeIndex(hover_.pointShape);
    hoverRefs_.point = pointRef(profile, hover_.point);
    hoverRefs_.anchor = pointRef(profile, hover_.anchor);
    hoverRefs_.joinedEnd = pointRef(profile, hover_.joinedEnd);
    for (int k = 0; k < 2; ++k) hoverRefs_.neighbours[k] = pointRef(profile, hover_.neighbours[k]);
}

void VellSceneViewVector::resolveHover() {
    // The profile is the one pointer kept from before, so it must still exist; everything else is
    // looked up through it.
    InputProfile2* outline = hover_.profile ? hover_.profile->inputProfile() : nullptr;
    auto shapeAt = [&](int s) {
        // An index that is out of range, -1 included, gives null, for instance when the shape has
        // been removed meanwhile.
        return outline && s >= 0 && s < outline->shapes.count() ? &outline->shapes[s] : nullptr;
    };
    hover_.shape = shapeAt(hoverRefs_.shape);
    hover_.pointShape = shapeAt(hoverRefs_.pointShape);
    hover_.point = resolvePoint(hoverRefs_.point);
    hover_.anchor = resolvePoint(hoverRefs_.anchor);
    hover_.joinedEnd = resolvePoint(hoverRefs_.joinedEnd);
    for (int k = 0; k < 2; ++k) hover_.neighbours[k] = resolvePoint(hoverRefs_.neighbours[k]);
}

// Reports whether the mouse is on the first or last anchor of a shape in the hovered profile, and
// which of the two.
bool VellSceneViewVector::hitShapeEnd(const ovPoint& mouse, CompositeCurve2** shapeOut, bool* isStartOut) {
    if (!hover_.object || !hover_.profile) return false;
    double u = displayState().unitsPerPixel;
    constexpr double kHalf = kPointMarkerSize + 1;
    const Vector3 a = screenToCanvas(int(mouse.x() - kHalf), int(mouse.y() - kHalf), &u);
    const Vector3 b = screenToCanvas(int(mouse.x() + kHalf), int(mouse.y() + kHalf), &u);
    Profile::PointQuery query;
    query.includeParametric = false;
    query.skipHandles = true;
    // Selected points are left out of the search, so they cannot be reported as an end.
    query.skipSelected = true;
    query.corner1 = Point2D(a.x, a.y);
    query.corner2 = Point2D(b.x, b.y);
    if (!hover_.profile->pickPoint(query) || !query.shape) return false;
    const CurvePoint* first = query.shape->firstAnchor();
    const CurvePoint* last = query.shape->lastAnchor();
    const CurvePoint* hit = query.anchor;
    const CurvePoint* joined = query.coincident;
    // Written as soon as a point is found, even when it turns out not to be an end and the
    // function returns false.
    if (shapeOut) *shapeOut = query.shape;
    // The start is tested first, so a shape whose first and last anchor are the same point reports
    // its start.
    if (first == hit) {
        if (isStartOut) *isStartOut = true;
        return true;
    }
    // A hit on an anchor that merely coincides with the first one is reported as the end, not the
    // start.
    if ((joined && first == joined) || last == hit || (joined && last == joined)) {
        if (isStartOut) *isStartOut = false;
        return true;
    }
    return false;
}
