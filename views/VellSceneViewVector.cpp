// VellSceneViewVector: construction, the selection lists and their references, the Edit menu's clipboard
// commands and the undo step of an edit.
#include "views/VellSceneViewVector.h"

#include "document/ObjectScrap.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "foundation/BusyCursor.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "toolkit/ovWindow.h"
#include "views/VellToolShelf.h"

#include <string>

namespace {

// The change bit that has an object's fragments built again.
constexpr uint32_t kChangedFragments = 64;

} // namespace

VellSceneViewVector::VellSceneViewVector(const SceneViewContext& context, const ovRect& bounds, ovWindow* parent,
                                         int controlId, const char* cameraName)
    : VellSceneView(context, bounds, parent, controlId, cameraName, true) {
    ViewDisplayState& s = displayState();
    s.editorSelectedOpacity = 0.5;
    s.editorOpacity = 0.25;
    setEditorVisibility(true);
    setIncludeNonUnitObjects(true);
    s.pixelAspect = 1.0;
    setSingleTextBlock(true);
    setTranslucentObjects(true);
    s.showGrid2D = true;
    // A flat canvas: the 2D editor drawing on, the scene aids and the motion paths (which the base view turns on)
    // off.
    s.editor2DMode = true;
    s.showSceneAids = false;
    s.showMotionPaths = false;
    // The background image lies behind everything drawn on the canvas.
    Transform behind("trs", "xyz");
    behind.setTranslate(Vector3(0, 0, -2000));
    s.backgroundPictureTransform = behind;
}

VellSceneViewVector::~VellSceneViewVector() = default;

void VellSceneViewVector::onMouseEnter(void* arg) {
    mouseInside_ = true;
    VellSceneView::onMouseEnter(arg);
}

void VellSceneViewVector::onMouseLeave(void* arg) {
    mouseInside_ = false;
    VellSceneView::onMouseLeave(arg);
}

// These lines empty only the lists; the selection marks inside the outlines are not touched by
// them, so a later rebuildSelectionLists can list the same shapes again.
void VellSceneViewVector::setCameraName(SceneX* scene, const char* name) {
    VellSceneView::setCameraName(scene, name);
    selectedProfiles_.clear();
    selectedShapes_.clear();
    selectedPoints_.clear();
    dragStartPoints_.clear();
}

void VellSceneViewVector::setBackgroundImage(const char* path, ovPicture* picture, bool on, bool lock) {
    // The old path is copied into a string before the base call replaces the image, so the
    // comparison below is by text and does not depend on a pointer the base view may since have
    // changed. A null path counts as empty.
    const std::string before = backgroundImagePath() ? backgroundImagePath() : "";
    VellSceneView::setBackgroundImage(path, picture, on, lock);
    const std::string after = backgroundImagePath() ? backgroundImagePath() : "";
    // Setting the same path again with the image on keeps it selected; switching it off, or going
    // from one path to another, deselects it.
    if (backgroundSelected_ && (!on || after != before)) backgroundSelected_ = false;
    backgroundLocked_ = lock;
    refreshSelection(true);
}

// ---- levels ----

bool VellSceneViewVector::atPointLevel() const {
    // Without a tool shelf neither point level nor shape level holds, so atObjectLevel answers
    // true.
    if (!toolShelf()) return false;
    if (toolEditsPoints(currentTool(), currentSubTool())) return true;
    // A canvas whose objects cannot be picked (the bevel canvas) leaves the object arrow nothing to select: it
    // works on the points of the outlines shown, so that a drag edits what the user pressed.
    return !objectsSelectable_ && currentTool() == ToolShelfId::kArrow &&
           currentSubTool() == ToolShelfId::kObjectSelect;
}

// The three levels exclude each other: point level is asked first, shape level only holds when it
// does not, and object level is whatever remains.
bool VellSceneViewVector::atShapeLevel() const {
    return toolShelf() && !atPointLevel() && toolSelectsShapes(currentTool(), currentSubTool());
}

bool VellSceneViewVector::atObjectLevel() const {
    return !atPointLevel() && !atShapeLevel();
}

void VellSceneViewVector::selectShelfTool(int tool, int subTool) {
    if (toolShelf()) toolShelf()->selectTool(tool, subTool, true);
}

// The index is checked before the entry is read, so an index out of range or an empty entry gives
// false instead of a bad access. Callers may therefore use editedProfiles()[i] without a null
// check once this returns true.
bool VellSceneViewVector::takesPart(int i) const {
    return i >= 0 && i < editedProfiles().count() && editedProfiles()[i] != nullptr && isEditedProfileEditable(i);
}

// Index i is shared with editedProfiles(): selectAll pairs the two lists by position. The member's
// kind is tested before the cast to Object, so a null target or a member of another kind gives
// null, as does bevel mode.
Object* VellSceneViewVector::editedObject(int i) const {
    if (bevelMode() || i < 0 || i >= editedObjects().count()) return nullptr;
    auto* member = static_cast<SceneMember*>(editedObjects()[i].target());
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// The afterEdit hook runs first, so whatever a subclass settles there is in place before the
// redraw is requested and the listeners read the selection.
void VellSceneViewVector::invalidateAndTell() {
    afterEdit();
    invalidate();
    if (hooks_.selectionChanged) hooks_.selectionChanged();
}

// ---- references ----

CompositeCurve2* VellSceneViewVector::selectedShape(int i) const {
    // With three shapes in the outline a reference to shape 2 resolves; once only two are left it
    // gives null. Use the returned address at once: it stops being valid when the shapes array
    // grows or shrinks.
    if (i < 0 || i >= selectedShapes_.count()) return nullptr;
    const SelectedShapeRef& ref = selectedShapes_[i];
    InputProfile2* outline = ref.profile ? ref.profile->inputProfile() : nullptr;
    if (!outline || ref.shape < 0 || ref.shape >= outline->shapes.count()) return nullptr;
    return &outline->shapes[ref.shape];
}

CurvePoint* VellSceneViewVector::selectedPoint(int i) const {
    if (i < 0 || i >= selectedPoints_.count()) return nullptr;
    return resolvePoint(selectedPoints_[i]);
}

// Each index is checked before the array on the next level is touched, going from outline to
// shape, curve and point. A default reference, whose indices are all -1, therefore gives null.
CurvePoint* VellSceneViewVector::resolvePoint(const SelectedPointRef& ref) {
    InputProfile2* outline = ref.profile ? ref.profile->inputProfile() : nullptr;
    if (!outline || ref.shape < 0 || ref.shape >= outline->shapes.count()) return nullptr;
    CurveList2& curves = outline->shapes[ref.shape].curves;
    if (ref.curve < 0 || ref.curve >= curves.count()) return nullptr;
    DynArray<CurvePoint>& points = curves[ref.curve].points;
    return ref.point >= 0 && ref.point < points.count() ? &points[ref.point] : nullptr;
}

// The profile must have an outline and shapeIndex must be in range, as neither is checked here.
// Profiles are kept unique but shapes and points are not, so callers empty the lists first and
// pass each shape once.
void VellSceneViewVector::appendShapeSelection(Profile* profile, int shapeIndex, bool listPoints) {
    selectedProfiles_.appendUnique(profile);
    selectedShapes_.append(SelectedShapeRef{profile, shapeIndex});
    if (!listPoints) return;
    CompositeCurve2& shape = profile->inputProfile()->shapes[shapeIndex];
    for (int c = 0; c < shape.curves.count(); ++c) {
        const DynArray<CurvePoint>& points = shape.curves[c].points;
        for (int p = 0; p < points.count(); ++p)
            if (points[p].selected) selectedPoints_.append(SelectedPointRef{profile, shapeIndex, c, p});
    }
}

// ---- lists ----

void VellSceneViewVector::rebuildSelectionLists() {
    // The marks in the outlines are the source and the lists are derived from them, in order of
    // profile, shape, curve and point. Selected points of a shape that is not itself marked are
    // left out, and a profile without a marked shape is not listed.
    selectedProfiles_.clear();
    selectedShapes_.clear();
    selectedPoints_.clear();
    for (int j = 0; j < editedProfiles().count(); ++j) {
        if (!takesPart(j)) continue;
        Profile* profile = editedProfiles()[j];
        InputProfile2* outline = profile->inputProfile();
        if (!outline) continue;
        for (int s = 0; s < outline->shapes.count(); ++s)
            if (outline->shapes[s].shapeSelected) appendShapeSelection(profile, s, true);
    }
}

void VellSceneViewVector::selectAll() {
    if (!toolShelf()) return;
    // At point level the three lists stay as they are. Only marked parametric shapes of the
    // profiles already selected are visited, and the collected list is dropped: the call is made
    // for its effect on the shape.
    if (atPointLevel()) {
        for (Profile* profile : selectedProfiles_) {
            for (CompositeCurve2& shape : profile->inputProfile()->shapes) {
                if (!shape.shapeSelected || !shape.isParametric()) continue;
                PointRefList thrownAway;
                shape.collectPoints(thrownAway, true);
            }
        }
        return;
    }
    selectedProfiles_.clear();
    selectedShapes_.clear();
    selectedPoints_.clear();
    const bool shapeLevel = atShapeLevel();
    SceneX* scene = context().currentScene();
    for (int j = 0; j < editedProfiles().count(); ++j) {
        if (!takesPart(j)) continue;
        Profile* profile = editedProfiles()[j];
        InputProfile2* outline = profile->inputProfile();
        if (!outline) continue;
        Object* object = editedObject(j);
        const bool objectSelected = object && scene && scene->isSelected(object);
        // An entry with an object follows the scene's selection; one without, as in bevel mode,
        // has only its own marks to go by.
        const bool takes = object ? objectSelected : profile->hasSelection();
        if (!takes) continue;
        // At shape level the shapes already marked stay the selection; otherwise every shape is taken.
        const bool onlyMarked = shapeLevel && profile->hasSelection();
        for (int s = 0; s < outline->shapes.count(); ++s) {
            CompositeCurve2& shape = outline->shapes[s];
            if (onlyMarked && !shape.shapeSelected) continue;
            shape.shapeSelected = 1;
            PointRefList points;
            shape.collectPoints(points, true);
            // A parametric shape is listed without its points, so selectedPoints_ holds only
            // points of the other shapes.
            appendShapeSelection(profile, s, !shape.isParametric());
        }
        // This also lists a profile whose outline has no shapes, which the loop above never
        // reaches; for the others appendUnique changes nothing.
        selectedProfiles_.appendUnique(profile);
    }
}

// Marks are removed from every edited profile, not just the listed or editable ones; a mark left
// behind would bring its shape back at the next rebuildSelectionLists.
void VellSceneViewVector::clearSelection(bool deselectBackground) {
    for (int j = 0; j < editedProfiles().count(); ++j)
        if (Profile* profile = editedProfiles()[j]) profile->deselectAllPoints();
    selectedProfiles_.clear();
    selectedShapes_.clear();
    selectedPoints_.clear();
    if (deselectBackground) backgroundSelected_ = false;
}

void VellSceneViewVector::deselectAll() {
    clearSelection(true);
}

// The results are addresses into the outlines, valid only until an edit moves those arrays.
// Callers that need the points beyond that use collectSelectedPointCopies.
void VellSceneViewVector::collectSelection(DynArray<CompositeCurve2*>& shapesOut, DynArray<CurvePoint*>& pointsOut) {
    shapesOut.clear();
    pointsOut.clear();
    for (Profile* profile : selectedProfiles_) {
        // Profile::collectSelection needs this third list, but its contents are not passed on.
        DynArray<CurvePoint*> moved;
        profile->collectSelection(pointsOut, moved, shapesOut);
    }
}

void VellSceneViewVector::collectSelectedPointCopies(DynArray<CurvePoint>& points) {
    points.clear();
    for (Profile* profile : selectedProfiles_) {
        DynArray<CurvePoint*> anchors, moved;
        DynArray<CompositeCurve2*> shapes;
        profile->collectSelection(anchors, moved, shapes);
        for (CurvePoint* point : anchors) points.append(*point);
    }
}

// The outline is refreshed before the hover record is resolved, so the hover's addresses are
// looked up in the arrays as the refresh leaves them. A null profile skips only the refresh.
void VellSceneViewVector::profileEdited(Profile* profile) {
    if (profile) profile->refreshInputProfile();
    resolveHover();
    SceneX* scene = context().currentScene();
    if (!scene) return;
    // Every selected object that has fragments is marked, not just the one that owns the edited
    // profile.
    for (int i = 0; i < scene->selectionCount(); ++i) {
        SceneMember* member = scene->selectionAt(i);
        if (!member || member->memberKind() != kMemberObject) continue;
        auto* object = static_cast<Object*>(member);
        if (object->hasObjectFlag(kObjectHasFragments)) object->markChanged(kChangedFragments);
    }
}

void VellSceneViewVector::recordUndoForSelection() {
    // The pending flag limits this to one undo step until setUndoPending(true) arms it again: two
    // calls in a row record once. The returns on this line leave the flag set, so the step can
    // still be taken later.
    if (!undoPending_ || bevelMode() || hover_.boxPart == 12 || hover_.boxPart == 18) return;
    undoPending_ = false;
    if (selectedProfiles_.count() == 0) return;
    DynArray<SceneMember*> members(selectedProfiles_.count(), 10);
    for (Profile* profile : selectedProfiles_) members.append(profile);
    recordMembersUndo(members, false);
}

// ---- clipboard ----

bool VellSceneViewVector::canPaste() {
    return hooks_.scrap && (hooks_.scrap->hasObjects() || hooks_.scrap->curveScrap().count() > 0);
}

bool VellSceneViewVector::copySelectedShapes(DynArray<CompositeCurve2>& shapes) {
    shapes.clear();
    for (int i = 0; i < selectedShapes_.count(); ++i) {
        CompositeCurve2* shape = selectedShape(i);
        // Stale references are skipped, so the result can hold fewer shapes than the selection
        // lists, and the function returns false when none resolved.
        if (!shape) continue;
        shapes.append(CompositeCurve2());
        shapes[shapes.count() - 1].assign(*shape);
    }
    return shapes.count() > 0;
}

bool VellSceneViewVector::copy() {
    // Object level hands whole objects to the application. Shape and point level both copy
    // complete shapes as paths, even if only some of a shape's points are selected.
    if (atObjectLevel()) {
        if (hooks_.copyObjects) hooks_.copyObjects();
        return true;
    }
    return copyPaths();
}

bool VellSceneViewVector::copyPaths() {
    DynArray<CompositeCurve2> shapes(0, 10);
    // Nothing selected copies nothing: the paths already on the clipboard stay there.
    if (!copySelectedShapes(shapes) || !hooks_.scrap) return false;
    hooks_.scrap->setCurveScrap(shapes);
    return true;
}

bool VellSceneViewVector::cut() {
    // The copy has to come first, because the deletion removes the shapes it reads.
    copy();
    deleteSelection(false);
    return true;
}

void VellSceneViewVector::paste(bool onNewLayer) {
    if (hooks_.pasteObjects) hooks_.pasteObjects(onNewLayer);
}

bool VellSceneViewVector::pasteCurvesOrBeep() {
    // Only paths count here: a clipboard holding nothing but objects beeps, although canPaste
    // accepts it.
    if (!hooks_.scrap || hooks_.scrap->curveScrap().count() == 0) {
        if (hooks_.beep)
            hooks_.beep();
        else
            warningBeep();
        return false;
    }
    paste(true);
    return true;
}
