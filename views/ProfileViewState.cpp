// The profile view's editing state: its layout of the two bevels, the flattened curves it picks on, zoom to fit,
// the style's part materials and the gesture's undo step. The hit tests and the gestures themselves are in
// ProfileViewGestures.cpp.
#include "views/ProfileViewState.h"

#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "scene/Group.h"
#include "scene/MaterialStack.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <cmath>

namespace {

constexpr const char* kDefaultMaterial = "defaultMtl";

// The shape's curves flattened into one polyline with the running length at each point.
void flattenInto(const CompositeCurve2& shape, CurveLengthTable& table) {
    table.lengths.clear();
    table.points.clear();
    for (const Curve2& curve : shape.curves) {
        PointList2 points, normals;
        curve.flattenByTolerance(ProfileViewState::kTolerance, points, normals);
        for (int i = 0; i < points.count(); ++i) {
            const Point2D p = points[i];
            if (!table.points.empty()) {
                const double step = distance2D(table.points.back(), p);
                // A point repeated where one curve ends and the next starts is dropped, so lengths
                // and points stay paired and the lengths rise strictly. Straight curves (0, 0) to
                // (3, 4) and (3, 4) to (3, 10) give lengths 0, 5 and 11.
                if (step <= 0.0) continue;
                table.lengths.append(table.total() + step);
            } else {
                table.lengths.append(0.0);
            }
            table.points.push_back(p);
        }
    }
}

void fillTables(Profile* profile, DynArray<CurveLengthTable>& tables) {
    tables.clear();
    InputProfile2* input = profile != nullptr ? profile->inputProfile() : nullptr;
    if (input == nullptr) return;
    for (int s = 0; s < input->shapeCount(); ++s) {
        // A copy, so the reversal leaves the profile as it is. shapeOf turns its copy the same
        // way; if only one of them did, a parameter picked on the table would fall at the other
        // end of the curve.
        CompositeCurve2 shape = input->shapes[s];
        shape.reverseIfEndBelowStart();
        CurveLengthTable table;
        table.shape = s;
        flattenInto(shape, table);
        tables.append(table);
    }
}

// Uses the same mapping as the view, x to -x - 33, so the box covers the perimeter where it is
// drawn.
void extendByProfile(Bounds3& box, Profile* profile, bool mirrored) {
    DynArray<CurveLengthTable> tables;
    fillTables(profile, tables);
    for (const CurveLengthTable& table : tables)
        for (const Point2D& p : table.points)
            box.extendByPoint(Vector3(mirrored ? -p.x - ProfileViewState::kPerimMirror : p.x, p.y, 0.0));
}

// Walks through nested groups. Several objects can share one style, so each member is looked up in
// the list before it is added.
void collectExtruded(SceneMember* member, DynArray<SceneMember*>& out) {
    if (member == nullptr) return;
    if (member->memberKind() == kMemberObject && static_cast<Object*>(member)->classCode() == 2) {
        if (out.indexOf(member) < 0) out.append(member);
        ObjectXStyle* style = static_cast<ObjectX*>(member)->style();
        if (style != nullptr && out.indexOf(style) < 0) out.append(style);
    } else if (member->memberKind() == kMemberGroup) {
        auto* group = static_cast<Group*>(member);
        for (int c = 0; c < group->childCount(false); ++c) collectExtruded(group->childAt(c), out);
    }
}

} // namespace

double distance2D(const Point2D& a, const Point2D& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    const double squared = dx * dx + dy * dy;
    return squared > 0.0 ? std::sqrt(squared) : 0.0;
}

ProfileViewState::ProfileViewState(Camera* camera, int left, int right, int bottom, int top) {
    flags = kSnapToCorners | kSplitReset;
    flatten = kTolerance;
    // These hold until setDepthRange is called; the end-face markers stand just outside them.
    minY = 0.0, maxY = 100.0;
    side = kNeitherSide;
    material = 0;
    mode = kModeNone;
    attach(camera, left, right, bottom, top);
}

void ProfileViewState::attach(Camera* camera, int left, int right, int bottom, int top) {
    camera_ = camera;
    left_ = left, right_ = right, bottom_ = bottom, top_ = top;
    width_ = right - left;
    // Pixel rows run downwards, so bottom must exceed top; otherwise the height is not positive
    // and screenToProfile answers with the camera's target.
    height_ = bottom - top;
    changedRow_ = -1;
}

void ProfileViewState::setEditedStyle(ObjectXStyle* style, bool zoom) {
    // Setting the same style again neither refits the view nor rebuilds the tables.
    if (style == editedObject) return;
    editedObject = style;
    if (style == nullptr) {
        perimLengths_.clear();
        holeLengths_.clear();
        return;
    }
    // Can run before the tables are rebuilt because fitBox flattens the profiles itself.
    if (camera_ != nullptr && zoom) zoomToFit();
    rebuildLengthTables();
}

void ProfileViewState::rebuildLengthTables() {
    // One material row for every shape of each bevel, so that every curve the view picks on can be split.
    editedObject->extendPerimProperties();
    editedObject->extendHoleProperties();
    fillTables(sideProfile(true), perimLengths_);
    fillTables(sideProfile(false), holeLengths_);
}

Profile* ProfileViewState::sideProfile(bool perim) const {
    if (editedObject == nullptr) return nullptr;
    return perim ? editedObject->perimProfile() : editedObject->holeProfile();
}

bool ProfileViewState::holeTracksPerim() const {
    return editedObject != nullptr && editedObject->trackProfile();
}

void ProfileViewState::resetPick(int kind) {
    if (kind >= kEditSplits && kind <= kEditInert) editKind_ = kind;
    dragParameter = -1.0;
    changedRow_ = -1;
    boundaryParameter_ = -1.0;
    pressState_ = kIdle;
    shape = -1;
    interval = -1;
    side = kNeitherSide;
}

void ProfileViewState::clearHover() {
    flags &= ~(kHoverValid | kMarkerGesture);
}

int ProfileViewState::perimRowCount() const {
    return editedObject != nullptr ? editedObject->perimProperties().entryCount() : 0;
}

void ProfileViewState::setCurrentMaterial(int index) {
    if (index >= 0 && index < ObjectXStyle::kPartSlots) material = index;
}

NameRef ProfileViewState::partMaterialName(int part) const {
    if (editedObject == nullptr || part < 0 || part >= ObjectXStyle::kPartSlots) return NameRef();
    // May make the stack, so this const query can change the style; a part outside the slots is
    // turned away before.
    MaterialStack* stack = editedObject->ensureMaterialStack(part, true);
    const MaterialStackItem* first = stack != nullptr && stack->count() > 0 ? stack->item(0) : nullptr;
    return first != nullptr ? first->materialReference() : NameRef();
}

int ProfileViewState::setPartMaterial(int part, const NameRef& name) {
    if (editedObject == nullptr) return -1;
    editedObject->assignMaterialByName(part, name.isEmpty() ? "" : name.name(), true);
    return 0;
}

void ProfileViewState::setPartMaterial(int part) {
    if (editedObject != nullptr) editedObject->assignMaterialByName(part, kDefaultMaterial, true);
}

void ProfileViewState::selectionInfo(int* row, int* kind, int* mark) const {
    *row = -1, *kind = 0, *mark = -1;
    if (editedObject == nullptr) return;
    if (editKind_ == kEditSplits) {
        // No row to report: the caller gets the -1, 0, -1 set on entry.
        if (changedRow_ == -1) return;
        *row = changedRow_;
        *kind = side == kHoleSide ? kHoleRow : kPerimRow;
        if (const ProfileProperty::ShapeIntervals* hovered = propertyRow(side != kHoleSide, shape))
            *mark = hovered->reserved[0];
    } else if (editKind_ == kEditMarkers) {
        // An end face has no row of its own and reports row 0, with the mode serving as the kind.
        if (mode == kModeFrontFace || mode == kModeBackFace) {
            *row = 0, *kind = mode;
        } else if (mode == kModeInterval) {
            *row = changedRow_, *kind = side == kHoleSide ? kHoleRow : kPerimRow;
        }
    }
}

// The camera's orthoWidth spans the view's height, and the aspect stretches x. With a width of 50,
// aspect 2 and the target at the origin, a 200 by 100 view has 0.5 units per pixel; pixel (200, 0)
// gives x = (50 - 25) * 2 = 50 and y = 25. Pixel y grows downwards and profile y upwards. A view
// without area gives the target.
Point2D ProfileViewState::screenToProfile(const Camera& camera, double x, double y, double width, double height,
                                          double* unitsPerPixel) {
    const double w = camera.orthoWidth(), a = camera.aspect();
    const Vector3& t = camera.target();
    if (unitsPerPixel != nullptr) *unitsPerPixel = height > 0.0 ? w / height : 1.0;
    if (width <= 0.0 || height <= 0.0) return Point2D(t.x, t.y);
    return Point2D((x / width * w - w / 2.0) * a + t.x, t.y + w / 2.0 - w * (y / height));
}

Point2D ProfileViewState::toProfile(double x, double y) {
    // Without a camera, pixels are taken as profile units and unitsPerPixel_ keeps its last value.
    if (camera_ == nullptr) return Point2D(x, y);
    return screenToProfile(*camera_, x, y, width_, height_, &unitsPerPixel_);
}

Bounds3 ProfileViewState::fitBox(ObjectXStyle& style) {
    Bounds3 perim, hole;
    extendByProfile(perim, style.perimProfile(), true);
    extendByProfile(hole, style.holeProfile(), false);
    Bounds3 box = hole;
    // Bounds with xmin above xmax count as empty, so a style without perimeter shapes keeps the
    // hole's box. A perimeter from x = 0 to 10 lies at -43 to -33 in the view and, with a hole
    // from 0 to 10, gives a box from -43 to 10.
    if (perim.xmin <= perim.xmax) {
        box.extendByPoint(Vector3(perim.xmin, perim.ymin, 0.0));
        box.extendByPoint(Vector3(perim.xmax, perim.ymax, 0.0));
    }
    if (box.xmin > box.xmax) return box;
    const double margin = style.isLongExtrusion() ? kLongFitMargin : kFitMargin;
    box.ymin -= margin;
    box.ymax += margin;
    box.zmin = box.zmax = 0.0;
    return box;
}

void ProfileViewState::zoomToFit() {
    if (camera_ == nullptr || editedObject == nullptr) return;
    if (editedObject->perimProfile() == nullptr || editedObject->holeProfile() == nullptr) return;
    const Bounds3 box = fitBox(*editedObject);
    if (box.xmin > box.xmax) return;
    DynArray<Vector3> corners(8, 10);
    // The bits of i choose max or min for x, y and z: 5 is binary 101 and gives xmax, ymin, zmax.
    // Since z is 0 throughout, each corner appears twice.
    for (int i = 0; i < 8; ++i)
        corners.append(Vector3(i & 1 ? box.xmax : box.xmin, i & 2 ? box.ymax : box.ymin, i & 4 ? box.zmax : box.zmin));
    camera_->fitToPoints(box, corners, kFitFactor, false);
}

// The shape comes out oriented as in the length tables, so parameters from nearestOnCurves and
// from the material intervals can be used on it. On false, out is left untouched.
bool ProfileViewState::shapeOf(bool perim, int row, CompositeCurve2& out) const {
    Profile* profile = sideProfile(perim);
    InputProfile2* input = profile != nullptr ? profile->inputProfile() : nullptr;
    if (input == nullptr || row < 0 || row >= input->shapeCount()) return false;
    out = input->shapes[row];
    // Parameters run along the curves' lengths, which a shape drawn by a tool may not have measured yet.
    for (Curve2& curve : out.curves) curve.computeLength();
    out.reverseIfEndBelowStart();
    return true;
}

// Must be called before the change, as it records the state to return to. The first call of a
// gesture records and later ones return at once, so a drag of fifty moves is one step; press
// clears the flag for the next gesture.
void ProfileViewState::recordUndo(bool splitEdit) {
    if (undoRecorded_ || editedObject == nullptr) return;
    SceneX* scene = editedObject->scene();
    DynArray<SceneMember*> members;
    if (scene != nullptr)
        for (int i = 0; i < scene->selectionCount(); ++i) collectExtruded(scene->selectionAt(i), members);
    // The intervals live in the style: an edit of a style no selected object shows still records it.
    if (members.indexOf(editedObject) < 0) members.append(editedObject);
    recordMembersUndo(members, splitEdit);
    undoRecorded_ = true;
}

// Does nothing when the gesture has recorded no step, so a refused split leaves the user's earlier
// steps alone.
void ProfileViewState::undoGesture() {
    if (!undoRecorded_ || editedObject == nullptr) return;
    undoSceneStep(editedObject->scene());
    undoRecorded_ = false;
}

void ProfileViewState::changed(int serial, int row) {
    editedObject->bumpSerial(serial);
    changedRow_ = row;
}
