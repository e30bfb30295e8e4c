// What the drawing tools of the vector canvas share: where a gesture was pressed and whether it became a drag,
// the profile a new shape goes to, new objects, and the replay of a click as an Arrow click.
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "extrude/Profile.h"
#include "foundation/BusyCursor.h"
#include "foundation/Bounds3.h"
#include "geometry/InputProfile2.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <cstdlib>

namespace {

// The class code of extruded objects.
constexpr int kExtrudedObject = 2;

// A gesture becomes a drag this many pixels from its press point.
constexpr int kDragPixels = 5;
// In the bevel canvas a press this far left (right) of the axis picks the perimeter (hole) bevel.
constexpr double kBevelSideX = 20.0;

const char* const kNoEditableObjects = "\rNo editable objects are selected. Please select an object and try again.";

} // namespace

Vector3 VellSceneViewVector::canvasPointOf(const ovEvent& event) {
    double u = displayState().unitsPerPixel;
    Vector3 p = screenToCanvas(event.position.x(), event.position.y(), &u);
    p.z = 0;
    return p;
}

void VellSceneViewVector::noteToolPress(const ovEvent& event) {
    pathTools_.pressPixel = event.position;
    pathTools_.pressCanvas = canvasPointOf(event);
    pressCanvasPoint_ = pathTools_.pressCanvas;
    pathTools_.dragged = false;
    pathTools_.pressOnBox = hover_.boxPart != 0;
}

void VellSceneViewVector::noteToolMove(const ovEvent& event) {
    if (std::abs(event.position.x() - pathTools_.pressPixel.x()) >= kDragPixels ||
        std::abs(event.position.y() - pathTools_.pressPixel.y()) >= kDragPixels)
        pathTools_.dragged = true;
}

void VellSceneViewVector::toolBeep() {
    if (hooks_.beep)
        hooks_.beep();
    else
        warningBeep();
}

Profile* VellSceneViewVector::drawingTargetProfile(bool onShape, bool tellUser) {
    if (selectedProfiles_.count() > 0) return selectedProfiles_[0];
    Profile* chosen = nullptr;
    const double x = pathTools_.pressCanvas.x;
    if (!bevelSwitches().holeEditable) {
        if (takesPart(0)) chosen = editedProfiles()[0];
    } else if (bevelMode() && x < -kBevelSideX) {
        if (takesPart(0)) chosen = editedProfiles()[0];
    } else if (bevelMode() && x > kBevelSideX) {
        if (takesPart(1)) chosen = editedProfiles()[1];
    } else if (onShape && hover_.profile) {
        chosen = hover_.profile;
    }
    if (!chosen && tellUser) refuseWithoutEditableObjects();
    return chosen;
}

Profile* VellSceneViewVector::bevelSideProfile() {
    if (!bevelMode()) return nullptr;
    const double x = pathTools_.pressCanvas.x;
    if (x < -kBevelSideX && takesPart(0)) return editedProfiles()[0];
    if (x > kBevelSideX && bevelSwitches().holeEditable && takesPart(1)) return editedProfiles()[1];
    return nullptr;
}

void VellSceneViewVector::refuseWithoutEditableObjects() {
    toolBeep();
    ovMessageBox(kNoEditableObjects, this);
}

namespace {

// The newest undo step of the scene; a full history recycles its oldest slot for a new step, so a new step shows as
// another slot here even where the position stays.
const UndoSlot* newestUndoStep(SceneX* scene) {
    UndoHistory* history = sceneUndoHistory(scene);
    return history ? history->slot(history->position() - 1) : nullptr;
}

} // namespace

Profile* VellSceneViewVector::newObjectProfile() {
    SceneX* scene = context().currentScene();
    const UndoSlot* before = newestUndoStep(scene);
    Profile* made = pathTools_.hooks.createVectorObject ? pathTools_.hooks.createVectorObject() : nullptr;
    if (!made || !made->inputProfile()) {
        // An object whose outline cannot take the path's first point goes again with the step that made it.
        if (newestUndoStep(scene) != before && undoSceneStep(scene) >= 0) sceneUndoHistory(scene)->dropRedo();
        toolBeep();
        return nullptr;
    }
    clearHover();
    return made;
}

void VellSceneViewVector::callArrowTool(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt) {
    if (pathTools_.hooks.arrowTool)
        pathTools_.hooks.arrowTool(ToolCall{&event, phase, subTool, shift, ctrl, alt});
    else
        arrowToolInput(event, static_cast<ToolPhase>(phase), subTool, ModifierKeys{shift, ctrl, alt});
}

void VellSceneViewVector::replayAsArrowClick(ovEvent& event, int subTool, bool pressOnly) {
    setCurrentTool(ToolShelfId::kArrow, subTool);
    onMouseDown(event);
    if (!pressOnly) onMouseUp(event);
}

void VellSceneViewVector::selectOnlyProfile(Profile* profile) {
    // The selection refresh lists the profiles of the objects selected in the scene, so the object drawn into
    // becomes the scene's only selection: another selected object would come back with all its shapes marked.
    // The shape marks its selection sets are cleared with the rest.
    SceneX* scene = context().currentScene();
    for (int j = 0; profile && scene && j < editedProfiles().count(); ++j) {
        Object* object = editedProfiles()[j] == profile ? editedObject(j) : nullptr;
        if (object && !(scene->selectionCount() == 1 && scene->isSelected(object))) scene->selectOnly(object, false);
    }
    clearSelection(false);
    if (profile) selectedProfiles_.append(profile);
}

void VellSceneViewVector::markLastShapeSelected(Profile* profile) {
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    if (!outline || outline->shapes.count() == 0) return;
    const int last = outline->shapes.count() - 1;
    outline->shapes[last].shapeSelected = 1;
    appendShapeSelection(profile, last, false);
}

void VellSceneViewVector::centrePivotOfDrawnObject() {
    SceneX* scene = context().currentScene();
    SceneMember* member = scene && scene->selectionCount() > 0 ? scene->selectionAt(0) : nullptr;
    if (!member || member->memberKind() != kMemberObject) return;
    auto* object = static_cast<Object*>(member);
    if (object->classCode() != kExtrudedObject) return;
    // The object turns and scales about the middle of what it now holds.
    const Bounds3 box = object->localBounds(kVariantPreview);
    if (box.xmin > box.xmax) return;
    object->transform().setPivot(
        Vector3((box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2, (box.zmin + box.zmax) / 2));
    if (pathTools_.hooks.objectControlsChanged) pathTools_.hooks.objectControlsChanged();
}
