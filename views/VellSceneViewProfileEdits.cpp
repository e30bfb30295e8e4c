// The bevel canvas's Edit commands and undo: cut, copy, paste and duplicate always work on paths of the bevels,
// and every undo step holds the style's bevels, not the temporary copies the canvas draws.
#include "views/VellSceneViewProfile.h"

#include "document/ObjectScrap.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"

namespace {

void appendOnce(DynArray<SceneMember*>& members, SceneMember* member) {
    if (member == nullptr) return;
    for (SceneMember* held : members)
        if (held == member) return;
    members.append(member);
}

} // namespace

void VellSceneViewProfile::recordBevelStep() {
    // The step must hold what the canvas shows, so the copies go back into the style first.
    commitTempProfiles(true);
    ObjectX* object = currentObject();
    ObjectXStyle* style = object != nullptr ? object->style() : nullptr;
    if (style == nullptr) return;
    const SceneViewBevelSwitches& s = bevelSwitches();
    DynArray<SceneMember*> members(3, 3);
    if (s.perimeterShown) appendOnce(members, style->perimProfile());
    if (s.holeShown && s.holeEditable) appendOnce(members, style->holeProfile());
    appendOnce(members, outlineProfileOf(object));
    recordMembersUndo(members, false);
}

void VellSceneViewProfile::recordUndoForSelection() {
    if (!undoPending()) return;
    setUndoPending(false);
    if (bevelMode()) recordBevelStep();
}

bool VellSceneViewProfile::copy() {
    // Objects are never selected here: even at object level the selected bevel shapes are copied as paths.
    return copyPaths();
}

void VellSceneViewProfile::deleteSelectedBevelPoints(bool keepJoined) {
    // The vector canvas deletes wholly selected outlines with their objects; here that would delete the letters
    // whose bevel was selected, so a wholly selected bevel only loses its points.
    if (selectedProfileCount() == 0) return;
    recordBevelStep();
    deleteSelectedPoints(nullptr, keepJoined);
    afterBevelEdit();
    invalidate();
}

bool VellSceneViewProfile::cut() {
    if (!copy()) return false;
    deleteSelectedBevelPoints(false);
    return true;
}

bool VellSceneViewProfile::duplicate() {
    // Nothing selected duplicates nothing, rather than pasting whatever the clipboard still holds.
    if (!copy()) {
        toolBeep();
        return false;
    }
    paste(true);
    return true;
}

void VellSceneViewProfile::paste(bool offset) {
    ObjectX* object = currentObject();
    if (object == nullptr || tempPerim() == nullptr) return;
    if (wouldEditLockedBevel()) commitTempProfiles(true);
    ObjectScrap* scrap = hooks().scrap;
    if (scrap == nullptr || scrap->curveScrap().count() == 0) {
        toolBeep();
        return;
    }
    // The object's step holds its style and the style's bevels.
    recordMemberUndo(object, false);
    const Point2D shift = offset && bevelHooks_.pasteOffset ? bevelHooks_.pasteOffset() : Point2D();
    Profile* perim = tempPerim();
    InputProfile2* outline = perim->inputProfile();
    for (const CompositeCurve2& path : scrap->curveScrap()) {
        CompositeCurve2 copy = path;
        copy.translate(shift.x, shift.y);
        copy.detectClosedCurves();
        outline->shapes.append(copy);
    }
    // Pasted paths that fell apart become shapes of their own; ends that shrank to nothing go.
    perim->separatePieces();
    perim->removeDegenerateEndCurves();
    for (CompositeCurve2& shape : outline->shapes) shape.detectClosedCurves();
    perim->refreshInputProfile();
    commitTempProfiles(true);
    frameBevel(false, nullptr);
    if (bevelHooks_.bevelsChanged) bevelHooks_.bevelsChanged();
    invalidate();
}
