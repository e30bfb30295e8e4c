// The Text tool's release: a click makes a 3D text object at the press point, or, with the outline sub-tool,
// adds the outlines of the typed text to the one selected profile.
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

namespace {

using namespace ToolShelfId;

const char* const kNoProfile = "\rNo editable objects are selected. Select an object and try again.";
const char* const kTooManyProfiles = "\rToo many objects are selected. Select a single object and try again.";

} // namespace

void VellSceneViewVector::textToolRelease(ovEvent& event, int subTool, bool shift, bool ctrl, bool alt) {
    VectorToolState& t = pathTools_;
    if (toolShelf()) toolShelf()->setToolCursor(currentTool(), subTool);
    if (bevelMode()) return;
    if (hover_.shape || hover_.boxPart) {
        callArrowTool(event, kToolRelease, kObjectSelect, shift, ctrl, alt);
        return;
    }
    if (dragStarted() || t.dragged) {
        if (t.hooks.refreshPreview) t.hooks.refreshPreview();
        return;
    }
    // The mouse handlers pass the shelf's current sub-tool; the outline sub-tool has no button of its own yet.
    const int current = subTool;
    if (current == kTextBlock) {
        if (t.hooks.createTextObject) t.hooks.createTextObject(pressCanvasPoint_);
        refreshSelection(true);
        ovSetFocus(this);
        return;
    }
    if (current != kTextOutline) return;
    if (selectedProfiles_.count() == 0) {
        ovMessageBox(kNoProfile, this);
        return;
    }
    if (selectedProfiles_.count() > 1) {
        ovMessageBox(kTooManyProfiles, this);
        return;
    }
    SceneX* scene = context().currentScene();
    SceneMember* object = scene && scene->selectionCount() > 0 ? scene->selectionAt(0) : nullptr;
    const DynArray<Profile*> profiles = selectedProfiles_;
    DynArray<CompositeCurve2> shapes;
    const bool made = t.hooks.textOutlines && t.hooks.textOutlines(pressCanvasPoint_, shapes);
    if (objectsSelectable_ && object && scene) scene->selectOnly(object, true);
    Profile* profile = profiles[0];
    InputProfile2* outline = profile->inputProfile();
    if (!made || !outline) return;
    selectOnlyProfile(profile);
    for (const CompositeCurve2& shape : shapes) {
        const int index = outline->shapes.append(shape);
        CompositeCurve2& added = outline->shapes[index];
        added.shapeSelected = 1;
        PointRefList points;
        added.collectPoints(points, true);
        appendShapeSelection(profile, index, true);
    }
    profileEdited(profile);
    refreshSelection(true);
    ovSetFocus(this);
}
