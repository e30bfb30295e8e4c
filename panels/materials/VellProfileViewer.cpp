// The Material Splits canvas: drawing the profile and turning mouse gestures into split edits and view moves.
#include "panels/materials/VellProfileViewer.h"

#include "extrude/ObjectX.h"
#include "panels/materials/VellProfilePanel.h"
#include "panels/materials/VellProfileToolbar.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/ProfileViewGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "views/ProfileViewState.h"
#include "views/ViewManipulator.h"

namespace {

// First arguments of context_.tell. The preview is told during a profile gesture and again at its
// end, the object drawing and the object list only once the gesture is over.
constexpr int k3DPreview = 1;
constexpr int kObjectDrawing = 14;
constexpr int kObjectList = 15;

// One profile canvas paints at a time: a paint that pumps messages must not start another. The guard clears the
// flag however the draw ends, a throw included, so that one failed paint does not leave every canvas blank.
bool paintingNow = false;

// Made only after onPaint has found the flag clear. The destructor sets false instead of restoring
// an earlier value, so a second, nested guard would reopen painting while the outer draw is still
// running.
struct PaintGuard {
    PaintGuard() { paintingNow = true; }
    ~PaintGuard() { paintingNow = false; }
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;
};

// Null both for an empty selection and for a first member that is not an ObjectX. Later members
// are not searched; onPaint then falls back on the context's current object.
ObjectX* firstSelectedExtruded(SceneX& scene) {
    if (scene.selectionCount() == 0) return nullptr;
    return dynamic_cast<ObjectX*>(scene.selectionAt(0));
}

} // namespace

// The context is held as a copy, so a callback assigned to the caller's context after this point
// does not reach the canvas.
VellProfileViewer::VellProfileViewer(const ovRect& bounds, VellProfilePanel* panel,
                                     const MaterialSplitsContext& context)
    : ovGLWindow(bounds, panel, "", 0, false), panel_(panel), context_(context) {}

// Runs before the ovGLWindow base is destroyed, while the window can still name the dc and context
// that the renderer needs to release its lists. Without a renderer or a context the call is
// skipped.
VellProfileViewer::~VellProfileViewer() {
    ovGLContextRecord gl;
    glContext(gl);
    if (context_.renderer != nullptr && gl.context != nullptr) context_.renderer->releaseViewerLists(gl.dc, gl.context);
}

bool VellProfileViewer::paintInProgress() {
    return paintingNow;
}

// The result is false on all paths, so it does not tell whether anything was drawn. paintCount_
// counts the paints that got past the guard, including those that stop for want of a scene, camera
// or GL context; a nested paint is dropped and not counted.
bool VellProfileViewer::onPaint(ovEvent&) {
    if (paintingNow) return false;
    const PaintGuard guard;
    ++paintCount_;
    SceneX* scene = context_.scene ? context_.scene() : nullptr;
    if (scene == nullptr || context_.renderer == nullptr) return false;
    // Without its camera the canvas stays empty.
    auto* camera = dynamic_cast<Camera*>(scene->findMember(VellProfileToolbar::kProfileCameraName));
    if (camera == nullptr) return false;
    ovGLContextRecord gl;
    glContext(gl);
    if (gl.context == nullptr) return false;
    ovRect client;
    getClientRect(client);
    // A local copy is fitted to this window's size, so the adjustment is not written into the
    // renderer's own output settings.
    ViewDisplayState state = context_.renderer->outputSettings();
    context_.renderer->prepareProfileViewerState(state, client.width(), client.height());
    // A selected text stands for its glyphs: the current object is its first one.
    ObjectX* object = firstSelectedExtruded(*scene);
    if (object == nullptr && context_.currentExtruded) object = context_.currentExtruded();
    ProfileViewState* view = panel_->profileViewState();
    // The lambda refers to locals of this paint, so it must run before drawProfileViewer returns.
    // Object and view may both be null here and are handed on as they are.
    context_.renderer->drawProfileViewer(nativeHandle(), gl.dc, gl.context, state, [&](ViewDisplayState& drawn) {
        return drawBevelProfileView(*scene, drawn, *camera, object, view);
    });
    return false;
}

// Begins a gesture. The tool kind at this moment decides whether the profile view state or the
// manipulator gets the press, and pressed_ lets the move and release handlers carry on with it.
// With no tool chosen yet neither is pressed, but the mouse is captured all the same.
bool VellProfileViewer::onMouseDown(ovEvent& event) {
    temporaryTool_ = false;
    if (ovIsSpaceDown()) {
        // Read before setTool replaces it, so that onMouseUp can put it back: with
        // kMaterialAssignment (1) set, Space switches to kMoveView (4) and the release sets 1
        // again.
        replacedTool_ = panel_->currentToolCode();
        panel_->setTool(event.control ? VellProfileToolbar::kScaleView : VellProfileToolbar::kMoveView);
        temporaryTool_ = true;
    }
    pressPoint_ = currentPoint_ = event.position;
    pressed_ = true;
    const double x = event.position.x(), y = event.position.y();
    // For a temporary tool Ctrl has already chosen scaling over moving, so it must not reach the
    // manipulator a second time as a modifier. Alt is masked too; Shift passes through.
    const bool ctrl = event.control && !temporaryTool_, alt = event.alt && !temporaryTool_;
    if (panel_->toolKind() == VellProfileToolbar::kProfileTools) {
        if (ProfileViewState* view = panel_->profileViewState()) view->press(x, y, event.shift);
    } else if (panel_->toolKind() == VellProfileToolbar::kViewTools) {
        if (ViewManipulator* manipulator = panel_->manipulator()) manipulator->press(x, y, event.shift, ctrl, alt);
    }
    invalidate();
    captureMouse();
    return true;
}

// Moves without a press are ignored. A profile drag changes the view state first, then copies that
// edit to the objects and tells the preview, so the preview follows the mouse; a view drag only
// redraws the canvas.
bool VellProfileViewer::onMouseMove(ovEvent& event) {
    if (!pressed_) return false;
    currentPoint_ = event.position;
    const double x = event.position.x(), y = event.position.y();
    const bool ctrl = event.control && !temporaryTool_, alt = event.alt && !temporaryTool_;
    if (panel_->toolKind() == VellProfileToolbar::kProfileTools) {
        if (ProfileViewState* view = panel_->profileViewState()) {
            view->drag(x, y);
            copyPendingEdit();
            context_.tell(k3DPreview, 1);
        }
    } else if (panel_->toolKind() == VellProfileToolbar::kViewTools) {
        if (ViewManipulator* manipulator = panel_->manipulator())
            manipulator->drag(x, y, event.shift, ctrl, alt, false);
    }
    panel_->redrawViewer();
    return true;
}

bool VellProfileViewer::onMouseUp(ovEvent& event) {
    if (!pressed_) return false;
    // The gesture ends with the tool it began with; only then does a temporary tool give way.
    const int kind = panel_->toolKind();
    // Cleared before the work below, so that a mouse event arriving during one of the callbacks
    // finds no gesture to continue or to end twice.
    pressed_ = false;
    if (kind == VellProfileToolbar::kProfileTools) {
        if (ProfileViewState* view = panel_->profileViewState()) {
            view->release();
            // Copied once more after release(), so that the objects get the state the gesture
            // ended with and not that of the last move.
            copyPendingEdit();
        }
    } else if (kind == VellProfileToolbar::kViewTools) {
        if (ViewManipulator* manipulator = panel_->manipulator()) manipulator->release(false, nullptr, event.alt);
    }
    if (temporaryTool_) {
        panel_->setTool(replacedTool_);
        temporaryTool_ = false;
    }
    releaseMouse();
    if (context_.storeCurrentView) context_.storeCurrentView();
    refreshAfterGesture();
    return true;
}

// Ends a gesture that is still pressed. If the button's release has already been handled, pressed_
// is false and nothing happens.
bool VellProfileViewer::onDoubleClick(ovEvent& event) {
    return onMouseUp(event);
}

// Asks the view state which element is selected and passes it to the context; a row below 0 or a
// kind of 0 means there is nothing to copy. The drop of a material ends here too, so it reaches
// the objects the same way as a drag.
void VellProfileViewer::copyPendingEdit() {
    ProfileViewState* view = panel_->profileViewState();
    if (view == nullptr || !context_.applyStyleSetting) return;
    int row = -1, kind = 0, mark = -1;
    view->selectionInfo(&row, &kind, &mark);
    if (row < 0 || kind == 0) return;
    MaterialSplitsContext::PendingEdit edit;
    edit.element = row;
    edit.kind = kind;
    // Only these two kinds also send interval 0 and its material; for others the edit keeps its
    // defaults there. A row without intervals sends nothing at all, since intervals[0] would not
    // exist.
    if (kind == ProfileViewState::kPerimRow || kind == ProfileViewState::kHoleRow) {
        const ProfileProperty::ShapeIntervals* element = view->propertyRow(kind == ProfileViewState::kPerimRow, row);
        if (element == nullptr || element->intervals.count() == 0) return;
        // The element's intervals go over as the edited style has them now.
        edit.interval = 0;
        edit.material = element->intervals[0].material;
    }
    // The gesture's own step, taken before its first change, already holds every selected extruded style.
    context_.applyStyleSetting(edit);
}

// The fuller refresh, kept out of onMouseMove: the swatch, the object drawing and the object list
// are brought up to date once per gesture instead of at each step of a drag.
void VellProfileViewer::refreshAfterGesture() {
    context_.tell(k3DPreview, 1);
    if (context_.refreshStyleSwatch) context_.refreshStyleSwatch();
    context_.tell(kObjectDrawing, 0);
    context_.tell(kObjectList, 0);
    panel_->redrawViewer();
}
