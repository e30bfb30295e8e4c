// The bevel canvas: its temporary bevels, copying them back into the style, the locks of library bevels,
// framing, and the edges that move and resize it inside the outline canvas.
#include "views/VellSceneViewProfile.h"

#include "document/BuiltInSceneStore.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileL.h"
#include "extrude/StoredOutlineProfile.h"
#include "foundation/Bounds3.h"
#include "foundation/BusyCursor.h"
#include "scene/SceneX.h"
#include "views/BevelCanvasDrawing.h"
#include "views/ToolShelfIds.h"
#include "views/ViewResources.h"
#include "views/VellToolShelf.h"

#include <algorithm>
#include <cstring>

namespace {

// currentObject and syncTempProfiles cast an Object to ObjectX on the strength of this code alone,
// so it must keep matching only objects that really are of that class.
constexpr int kClassExtruded = 2;

Matrix4 scaled(double x, double y, double z) {
    Matrix4 m;
    m.makeScale(x, y, z);
    return m;
}

Matrix4 translated(double x, double y, double z) {
    Matrix4 m;
    m.makeTranslation(x, y, z);
    return m;
}

Matrix4 turnedAboutZ(double degrees) {
    Matrix4 m;
    m.makeEulerRotation(0.0, 0.0, degrees);
    return m;
}

Matrix4 inverted(const Matrix4& m) {
    Matrix4 inverse;
    Matrix4::inverse(inverse, m);
    return inverse;
}

// Compares with strcmp, so case counts, a partial match is not enough and the name must not be
// null.
bool isBuiltInBevelName(const char* name) {
    for (int i = 0; i < builtInProfileCount(); ++i)
        if (std::strcmp(builtInProfileName(i), name) == 0) return true;
    return false;
}

} // namespace

VellSceneViewProfile::VellSceneViewProfile(const SceneViewContext& context, const ovRect& bounds, ovWindow* parent,
                                           int controlId, const char* cameraName)
    : VellSceneViewVector(context, bounds, parent, controlId, cameraName) {
    // The corner cursor of the edges' grip.
    registerViewResources();
    objectsSelectable_ = false;
    setUseObjectLists(true);
    setSingleTextBlock(true);
    setTranslucentObjects(true);
    setMainCameraMarks(false);
    // The border is the edges' grip, drawn as wide as the grip reaches; the letters' pivots and boxes would only
    // clutter the bevels.
    setInsetBorder(true);
    ViewDisplayState& s = displayState();
    s.showPivotAxes = s.showNullAxes = s.showBoundingBoxes = false;
    // The canvas shows its two bevels instead of the letters.
    s.profileMode = true;
    installBevelCanvasDrawing();
    // Read before the switch is forced on below. The copies are built here only when the layout
    // really changes; otherwise the first setObjects or selection refresh builds them.
    const bool wasSplit = splitBevelDisplay();
    bevelSwitches().bevelMode = true;
    bevelSwitches().splitBevelDisplay = true;
    if (!wasSplit) syncTempProfiles(true);
}

// Leaving the maximised state lays out and frames the canvas again, so the parent window must
// still exist here, and it comes before the copies are deleted.
VellSceneViewProfile::~VellSceneViewProfile() {
    if (maximised_) toggleMaximised();
    releaseTempProfiles();
}

// The object is kept by name and looked up on every call, so one that has left the scene, or now
// has another name, gives null instead of a dangling pointer.
ObjectX* VellSceneViewProfile::currentObject() const {
    SceneX* scene = context().currentScene();
    Object* object = scene != nullptr && !currentName_.empty() ? scene->findObject(currentName_.c_str()) : nullptr;
    return object != nullptr && object->classCode() == kClassExtruded ? static_cast<ObjectX*>(object) : nullptr;
}

bool VellSceneViewProfile::isEditingHole() const {
    return bevelSwitches().bevelMode && bevelSwitches().holeShown;
}

// Looks at holeShown and not at perimeterShown, so it also answers true while bevel mode is on and
// nothing is shown.
bool VellSceneViewProfile::isEditingPerimOnly() const {
    return bevelSwitches().bevelMode && !bevelSwitches().holeShown;
}

Profile* VellSceneViewProfile::tempProfile(const char* name) const {
    SceneX* scene = context().currentScene();
    return scene != nullptr ? static_cast<Profile*>(scene->findProfile(name)) : nullptr;
}

// Finds the copies by their fixed names, so missing ones are simply skipped. The edited-profile
// list still holds the deleted pointers afterwards; syncTempProfiles replaces that list before it
// does anything else with it.
void VellSceneViewProfile::releaseTempProfiles() {
    for (const char* name : {kTempPerimName, kTempHoleName}) {
        Profile* copy = tempProfile(name);
        if (copy == nullptr) continue;
        copy->setKeep(0);
        delete copy;
    }
}

// A missing source, or one without an outline, still gives a copy, with an empty outline; only a
// missing scene gives null. The outline is copied by value before it is changed, so the style's
// own profile stays as it is. Nobody keeps the pointer as owner: releaseTempProfiles finds the
// copy again by name and deletes it.
Profile* VellSceneViewProfile::makeTempCopy(Profile* source, const char* name, const Matrix4& matrix) {
    SceneX* scene = context().currentScene();
    if (scene == nullptr) return nullptr;
    auto* copy = new ProfileI(scene, name);
    copy->setKeep(1);
    InputProfile2 outline;
    if (source != nullptr && source->inputProfile() != nullptr) outline = *source->inputProfile();
    outline.normalizeOpenDirection();
    outline.transform(matrix, false, false);
    copy->profilePort().setProfile(outline);
    copy->refreshInputProfile();
    return copy;
}

// Rebuilds the canvas for the first selected extruded object that is visible in the editor; later
// ones in the selection are ignored. A rebuild starts from the style's profiles, so edits not yet
// committed are lost with the old copies.
void VellSceneViewProfile::syncTempProfiles(bool force) {
    SceneX* scene = context().currentScene();
    ObjectX* next = nullptr;
    for (int i = 0; scene != nullptr && i < scene->selectionCount() && next == nullptr; ++i) {
        SceneMember* member = scene->selectionAt(i);
        if (member == nullptr || member->memberKind() != kMemberObject) continue;
        auto* object = static_cast<Object*>(member);
        if (object->classCode() == kClassExtruded && object->isEditorVisible(true))
            next = static_cast<ObjectX*>(object);
    }
    // Without force, the same object keeps its copies, and with them any edit in progress. No
    // object before and none now also ends here.
    if (!force && next == currentObject()) return;
    // The old copies must go before new ones are made, because both use the same two names and are
    // looked up by them.
    releaseTempProfiles();
    SceneViewBevelSwitches& s = bevelSwitches();
    // Cleared first so that the early returns below leave a consistent state in which only what
    // they set themselves is shown.
    s.perimeterShown = s.holeShown = s.holeEditable = false;
    s.bevelMode = true;
    setBoxShown(false);
    setEditedProfiles({});
    ObjectXStyle* style = next != nullptr ? next->style() : nullptr;
    if (style == nullptr) {
        currentName_.clear();
        return;
    }
    currentName_ = next->name();
    // A long extrusion has no bevels to show: its outline profile itself is edited, without a
    // copy, which is why commitTempProfiles has nothing to write back for it.
    if (style->isLongExtrusion()) {
        s.perimeterShown = true;
        DynArray<Profile*> face(1, 1);
        face.append(outlineProfileOf(next));
        setEditedProfiles(face);
        return;
    }
    // The perimeter is mirrored in both layouts. Side by side, the two bevels are moved apart
    // along x; otherwise both are also turned a quarter and moved apart along y.
    if (splitBevelDisplay()) {
        perimMatrix_ = scaled(-1, 1, 1) * translated(-kBevelOffset, 0, 0);
        holeMatrix_ = translated(kBevelOffset, 0, 0);
    } else {
        perimMatrix_ = scaled(-1, 1, 1) * turnedAboutZ(-90) * translated(0, kBevelOffset, 0);
        holeMatrix_ = turnedAboutZ(-90) * translated(0, -kBevelOffset, 0);
    }
    // Kept with the copies, since every comparison and write-back needs the inverse of exactly the
    // matrix the copy was made with.
    perimInverse_ = inverted(perimMatrix_);
    holeInverse_ = inverted(holeMatrix_);
    Profile* perimCopy = makeTempCopy(style->perimProfile(), kTempPerimName, perimMatrix_);
    Profile* holeCopy = makeTempCopy(style->holeProfile(), kTempHoleName, holeMatrix_);
    s.perimeterShown = s.holeShown = true;
    // A hole that tracks the perimeter is shown but cannot be edited on its own.
    s.holeEditable = !style->trackProfile();
    DynArray<Profile*> copies(2, 2);
    // The order is fixed: entry 0 is the perimeter and entry 1 the hole, which is how
    // isEditedProfileEditable tells them apart.
    copies.append(perimCopy);
    copies.append(holeCopy);
    setEditedProfiles(copies);
}

// Gives the copy's outline in the style's own coordinates and leaves the copy unchanged. A null
// copy gives an empty outline.
InputProfile2 VellSceneViewProfile::mappedBack(Profile* copy, const Matrix4& inverse) const {
    InputProfile2 outline;
    if (copy != nullptr && copy->inputProfile() != nullptr) outline = *copy->inputProfile();
    outline.orientShapes();
    outline.transform(inverse, false, false);
    return outline;
}

// With the pencil or shape tool the perimeter counts as changed without any comparison. With other
// tools the copy is mapped back and compared with the style's profile, and a style without a
// perimeter outline counts as changed.
bool VellSceneViewProfile::perimChanged() const {
    ObjectXStyle* style = currentObject() != nullptr ? currentObject()->style() : nullptr;
    if (style == nullptr || !bevelSwitches().perimeterShown || tempPerim() == nullptr) return false;
    if (currentTool() == ToolShelfId::kPencil || currentTool() == ToolShelfId::kShape) return true;
    Profile* perim = style->perimProfile();
    return perim == nullptr || perim->inputProfile() == nullptr ||
           !mappedBack(tempPerim(), perimInverse_).equals(*perim->inputProfile());
}

// Unlike the perimeter, the hole has no shortcut for the drawing tools, and a hole that follows
// the perimeter never counts as changed by itself.
bool VellSceneViewProfile::holeChanged() const {
    ObjectXStyle* style = currentObject() != nullptr ? currentObject()->style() : nullptr;
    const SceneViewBevelSwitches& s = bevelSwitches();
    if (style == nullptr || !s.holeShown || !s.holeEditable || tempHole() == nullptr) return false;
    Profile* hole = style->holeProfile();
    return hole == nullptr || hole->inputProfile() == nullptr ||
           !mappedBack(tempHole(), holeInverse_).equals(*hole->inputProfile());
}

// Only a StoredOutlineProfile can take the outline; for any other kind of target, null included,
// nothing is written.
void VellSceneViewProfile::copyIntoStyleProfile(Profile* copy, const Matrix4& inverse, Profile* target) {
    auto* stored = dynamic_cast<StoredOutlineProfile*>(target);
    if (stored == nullptr) return;
    InputProfile2 outline = mappedBack(copy, inverse);
    outline.normalizeOpenDirection();
    stored->profilePort().setProfile(outline);
    stored->deselectAllPoints();
    stored->refreshInputProfile();
    // A bevel of the user's library keeps the library's member in step, so the next project finds it drawn so.
    SceneX* library = bevelHooks_.userBevels ? bevelHooks_.userBevels() : nullptr;
    auto* member =
        library != nullptr ? dynamic_cast<StoredOutlineProfile*>(library->findProfile(target->name())) : nullptr;
    // When the style uses the library's member itself, it has already been written above.
    if (member != nullptr && member != stored) {
        member->profilePort().setProfile(outline);
        member->deselectAllPoints();
        member->refreshInputProfile();
        // The user's bevels are a file of their own: an edit is kept there at once, as the copy was.
        if (bevelHooks_.saveUserBevels) bevelHooks_.saveUserBevels();
    }
}

// Takes the other copy's outline back to the style's coordinates first and then into this copy's
// place. The two transforms must run in this order, as each copy has its own mirroring and offset.
void VellSceneViewProfile::refreshCopyFrom(Profile* copy, const Matrix4& matrix, Profile* other,
                                           const Matrix4& otherInverse) {
    auto* stored = dynamic_cast<StoredOutlineProfile*>(copy);
    if (stored == nullptr || other == nullptr) return;
    InputProfile2 outline;
    if (other->inputProfile() != nullptr) outline = *other->inputProfile();
    outline.transform(otherInverse, false, false);
    outline.transform(matrix, false, false);
    stored->profilePort().setProfile(outline);
    stored->deselectAllPoints();
    stored->refreshInputProfile();
}

// Writes at most one bevel per call: a forced or changed perimeter wins, and the hole is looked at
// only otherwise. Locks are not checked here, so wouldEditLockedBevel has to be asked beforehand.
// The answer is true in every case.
bool VellSceneViewProfile::commitTempProfiles(bool force) {
    ObjectX* object = currentObject();
    ObjectXStyle* style = object != nullptr ? object->style() : nullptr;
    if (style == nullptr || style->isLongExtrusion()) return true;
    // The style may use one profile for both bevels. An edit to either copy must then reach the
    // other, or the stale copy would differ from the style at the next commit and be written back
    // over the edit.
    const bool sameMember = style->perimProfile() == style->holeProfile();
    const bool holeFollows = bevelSwitches().holeShown && (style->trackProfile() || sameMember);
    if (force || perimChanged()) {
        copyIntoStyleProfile(tempPerim(), perimInverse_, style->perimProfile());
        if (holeFollows) refreshCopyFrom(tempHole(), holeMatrix_, tempPerim(), perimInverse_);
    } else if (holeChanged()) {
        copyIntoStyleProfile(tempHole(), holeInverse_, style->holeProfile());
        if (sameMember) refreshCopyFrom(tempPerim(), perimMatrix_, tempHole(), holeInverse_);
    }
    return true;
}

// Built-in bevels are recognised by name, library bevels by an index of 0 or more, so an index of
// -1 leaves one editable. Sequence and character profiles are locked regardless, and null is not
// locked.
bool VellSceneViewProfile::isLockedBevel(Profile* profile) {
    if (profile == nullptr) return false;
    switch (profile->classCode()) {
    case Profile::kStored: return isBuiltInBevelName(profile->name());
    case Profile::kLibrary: return static_cast<ProfileL*>(profile)->libraryIndex() >= 0;
    case Profile::kSequence:
    case Profile::kCharacter: return true;
    default: return false;
    }
}

// Changes nothing. It compares the copies with the style, so it must run before a commit makes
// them equal. A drawing tool at point or shape level counts as an edit of every bevel shown: with
// the pencil there, a locked perimeter answers true before a point is drawn.
bool VellSceneViewProfile::wouldEditLockedBevel() {
    ObjectX* object = currentObject();
    ObjectXStyle* style = object != nullptr ? object->style() : nullptr;
    if (style == nullptr || style->isLongExtrusion()) return false;
    if (currentTool() != ToolShelfId::kArrow && !atPointLevel() && !atShapeLevel()) return false;
    const bool drawing = currentTool() == ToolShelfId::kPencil || currentTool() == ToolShelfId::kShape;
    const SceneViewBevelSwitches& s = bevelSwitches();
    const bool perim = s.perimeterShown && (drawing || perimChanged()) && isLockedBevel(style->perimProfile());
    const bool hole = s.holeShown && (drawing || holeChanged()) && isLockedBevel(style->holeProfile());
    return perim || hole;
}

void VellSceneViewProfile::resyncAndRefresh() {
    syncTempProfiles(true);
    if (bevelSwitches().holeShown && bevelSwitches().holeEditable && tempHole() != nullptr) {
        tempHole()->deselectAllPoints();
        // False, because the copies were just rebuilt from the style and there is nothing to write
        // back.
        refreshSelection(false);
    }
}

// Adds fixed points to the caller's, so the view keeps room for the bevels even when they are
// small or empty. With the hole shown they span x from -kBevelOffset to kBevelOffset and y from 0
// to 100; otherwise only the origin is added.
void VellSceneViewProfile::frameBevel(bool selectedOnly, const DynArray<Vector3>* points) {
    DynArray<Vector3> framed(4, 4);
    if (points != nullptr)
        for (const Vector3& p : *points) framed.append(p);
    if (bevelSwitches().holeShown) {
        framed.append(Vector3(kBevelOffset, 0, 0));
        framed.append(Vector3(-kBevelOffset, 100, 0));
    } else {
        framed.append(Vector3(0, 0, 0));
    }
    frameSelection(selectedOnly, &framed);
}

// The fit argument is ignored and the base class is told not to fit, because framing makes sense
// only once the copies for the new objects exist.
void VellSceneViewProfile::setObjects(const DynArray<AString>& names, bool) {
    VellSceneViewVector::setObjects(names, false);
    rebuildSelectionLists();
    syncTempProfiles(true);
    if (ObjectX* object = currentObject()) profileState_.setEditedStyle(object->style(), false);
    frameBevel(false, nullptr);
    invalidate();
}

void VellSceneViewProfile::refreshSelection(bool commit) {
    // Commits first, while currentObject still names the object the copies were made from. If the
    // selection has moved on, the sync below deletes those copies, and edits not written by then
    // would be lost.
    if (commit) commitTempProfiles(false);
    syncTempProfiles(false);
    VellSceneViewVector::refreshSelection(true);
}

void VellSceneViewProfile::setSplitBevelDisplay(bool on) {
    const bool changed = on != splitBevelDisplay();
    VellSceneViewVector::setSplitBevelDisplay(on);
    // The two layouts use different matrices, so the copies are rebuilt although the object is the
    // same.
    if (changed) syncTempProfiles(true);
}

// ---- the inset's edges ----

int VellSceneViewProfile::gripAt(const ovPoint& point, int* cornerIndex) const {
    // The edges' grip is as wide as the inset border the renderer draws around the canvas.
    const int grip = insetBorderWidth();
    ovRect client;
    getBounds(client);
    const int w = client.width(), h = client.height();
    const bool left = point.x() < grip, right = point.x() >= w - grip;
    const bool top = point.y() < grip, bottom = point.y() >= h - grip;
    *cornerIndex = top && left ? 0 : top && right ? 1 : bottom && right ? 2 : bottom && left ? 3 : -1;
    // Answers 2 for a corner, 1 for an edge and 0 for the inside. With a grip of 8 in a client
    // area of 200 by 100, the point (195, 3) gives 2 with corner 1, and (195, 50) gives 1 with
    // corner -1.
    if (*cornerIndex >= 0) return 2;
    return left || right || top || bottom ? 1 : 0;
}

void VellSceneViewProfile::relayoutParent() {
    ovWindow* outline = parent();
    if (outline == nullptr) return;
    ovRect area;
    outline->getBounds(area);
    const int w = area.width(), h = area.height();
    // Insets are fractions of the outline canvas, cut to whole pixels. In a 400 by 300 canvas, the
    // insets 0.65, 0.65, 1.0 and 1.0 give the rectangle 260, 195, 400, 300.
    setBounds(ovRect(static_cast<int>(insetLeft() * w), static_cast<int>(insetTop() * h),
                     static_cast<int>(insetRight() * w), static_cast<int>(insetBottom() * h)));
    invalidate();
    // Comes after setBounds, so that the bevels are framed for the new size.
    frameBevel(false, nullptr);
}

void VellSceneViewProfile::followGrip(const ovPoint& mouse) {
    const int grip = insetBorderWidth();
    ovWindow* outline = parent();
    if (outline == nullptr) return;
    ovRect area;
    outline->getBounds(area);
    const int w = area.width(), h = area.height();
    // The insets are divided by these below.
    if (w <= 0 || h <= 0) return;
    // Measured from the press and applied to the rectangle of that moment, not to the last one, so
    // clamped or refused steps do not add up during a drag.
    const int dx = mouse.x() - grip_.press.x(), dy = mouse.y() - grip_.press.y();
    int l = grip_.start.left(), t = grip_.start.top(), r = grip_.start.right(), b = grip_.start.bottom();
    if (grip_.corner) {
        // A corner moves its two edges; the canvas is no longer maximised.
        if (grip_.cornerIndex == 0 || grip_.cornerIndex == 3) l += dx;
        if (grip_.cornerIndex == 1 || grip_.cornerIndex == 2) r += dx;
        if (grip_.cornerIndex == 0 || grip_.cornerIndex == 1) t += dy;
        if (grip_.cornerIndex == 2 || grip_.cornerIndex == 3) b += dy;
        // The next toggle then saves the resized insets instead of bringing back the older saved
        // ones.
        maximised_ = false;
    } else {
        // An edge drag moves the whole canvas. Running over a side pushes both edges back equally,
        // which keeps the size: in a width of 400, edges 260 and 400 moved by 30 become 290 and
        // 430, then 260 and 400 again.
        l += dx, r += dx, t += dy, b += dy;
        // The moved rectangle stays inside the outline canvas.
        if (l < 0) r -= l, l = 0;
        if (t < 0) b -= t, t = 0;
        if (r > w) l -= r - w, r = w;
        if (b > h) t -= b - h, b = h;
    }
    // Needed for corner drags, which have not been limited to the outline canvas yet.
    l = std::max(0, l), t = std::max(0, t), r = std::min(w, r), b = std::min(h, b);
    // A step that would leave less than two grip widths either way is dropped, and the canvas
    // keeps its last rectangle. With a grip of 8 the smallest side is 16 pixels.
    if (r - l < 2 * grip || b - t < 2 * grip) return;
    setInsetLeft(static_cast<double>(l) / w);
    setInsetRight(static_cast<double>(r) / w);
    setInsetTop(static_cast<double>(t) / h);
    setInsetBottom(static_cast<double>(b) / h);
    relayoutParent();
}

// The saved insets are in the order left, right, top, bottom, and are valid only while maximised,
// since they are written on the way in.
void VellSceneViewProfile::toggleMaximised() {
    if (!maximised_) {
        savedInsets_[0] = insetLeft(), savedInsets_[1] = insetRight();
        savedInsets_[2] = insetTop(), savedInsets_[3] = insetBottom();
        setInsetLeft(0.0), setInsetRight(1.0), setInsetTop(0.0), setInsetBottom(1.0);
    } else {
        setInsetLeft(savedInsets_[0]), setInsetRight(savedInsets_[1]);
        setInsetTop(savedInsets_[2]), setInsetBottom(savedInsets_[3]);
    }
    // Flipped only here, after the branch above has used the old value.
    maximised_ = !maximised_;
    relayoutParent();
}

// Zero means the mouse is off the grip, and the cursor goes back to the shelf's tool, or to the
// arrow without a shelf. The last value is remembered, so repeated calls with the same one do not
// touch the cursor.
void VellSceneViewProfile::showGripCursor(int cursor) {
    if (cursor == gripCursor_) return;
    gripCursor_ = cursor;
    if (cursor != 0)
        setCursorResource(cursor);
    else if (toolShelf() != nullptr)
        toolShelf()->setToolCursor();
    else
        restoreArrowCursor();
}
