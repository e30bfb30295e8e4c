// ViewManipulator: the gesture's life from press through drags to release, and the one undo step it records.
#include "views/ViewManipulator.h"

#include <cmath>
#include <cstring>

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/Light.h"
#include "views/LightingViewState.h"
#include "views/ProfileViewState.h"

namespace {

// Key steps: scale factors, world units, degrees (camera) and radians (objects) of 15 and 5 degrees.
constexpr double kScaleStep = 0.01, kScaleStepLarge = 0.1;
constexpr double kMoveStep = 1.0, kMoveStepLarge = 10.0;
constexpr double kCameraTurnStep = 5.0, kCameraTurnStepLarge = 15.0;
constexpr double kObjectTurnStep = 0.0872664638888889, kObjectTurnStepLarge = 0.26179939166666666;

} // namespace

ViewManipulator::ViewManipulator(ViewDisplayState* state, DAGNode* camera, const ovRect& viewport, bool trackSetMode)
    : displayState_(state), setModeAtCreation_(trackSetMode) {
    // This goes through attach(), so the light and profile states exist once the constructor is
    // done. No surroundings are set yet, so a null display state stays null until
    // setSurroundings() brings a renderer.
    reset(camera, ViewportRect::ofClient(viewport));
}

// Defined here, where the light and profile state classes are complete: the header only
// forward-declares them, and unique_ptr needs the full type to delete its object.
ViewManipulator::~ViewManipulator() = default;

// The scene is reached only through the camera, so a view without a camera has no scene, and
// callers must expect null.
SceneX* ViewManipulator::scene() const {
    return camera_ ? camera_->scene() : nullptr;
}

// Null when there is no camera and also when the attached node is not a Camera; the camera tools
// test for it and then do nothing.
Camera* ViewManipulator::viewCamera() const {
    return dynamic_cast<Camera*>(camera_);
}

// The scene's own manager wins. The application's manager stands in only while its current scene
// is the one this view shows; otherwise a gesture here would read locks and collect tracks of
// another scene.
VellTrackManager* ViewManipulator::trackManager() const {
    SceneX* edited = scene();
    if (VellTrackManager* own = VellTrackManager::ofScene(edited)) return own;
    VellTrackManager* application = applicationTrackManager();
    return application && edited && application->currentScene() == edited ? application : nullptr;
}

bool ViewManipulator::cameraNamed(const char* name) const {
    return camera_ && std::strcmp(camera_->name(), name) == 0;
}

// The scene's main camera cannot be moved while its track is locked.
bool ViewManipulator::cameraLocked() const {
    SceneX* edited = scene();
    VellTrackManager* manager = trackManager();
    // Only the camera at index 0 is subject to the lock. A view through any other camera, or a
    // scene without a track manager, is never locked.
    if (!edited || !manager || edited->cameraCount() == 0 || edited->cameraAt(0) != camera_) return false;
    for (int i = 0; i < manager->trackCount(); ++i) {
        AnimTrack* track = manager->track(i);
        if (track->trackType() == AnimTrack::kCameraTrack && track->lockState() != AnimTrack::kOff) return true;
    }
    return false;
}

// Stores the camera first, because viewCamera() and scene() below both read it. The light and
// profile states are built on the first call and re-initialized on later ones, so pointers handed
// out by lightState() and profileState() stay valid until reset().
void ViewManipulator::attach(DAGNode* camera, const ViewportRect& viewport) {
    viewport_ = viewport;
    // A view that forgets its scene must not keep a camera of it.
    camera_ = camera;
    Camera* cam = viewCamera();
    if (!lightState_)
        lightState_ = std::make_unique<LightingViewState>(cam, viewport);
    else
        lightState_->init(cam, viewport);
    // The light belongs to the scene that is being let go, so it must not outlive the camera here.
    if (!camera) lightState_->setLight(nullptr);
    SceneX* edited = scene();
    // With no light chosen yet, the second light of the scene becomes the preview light; a scene
    // with a single light leaves the choice empty.
    if (edited && edited->lightCount() > 1 && !lightState_->light())
        lightState_->setLight(dynamic_cast<Light*>(edited->lightAt(1)));
    if (!profileState_)
        profileState_ =
            std::make_unique<ProfileViewState>(cam, viewport.left, viewport.right, viewport.bottom, viewport.top);
    else
        profileState_->attach(cam, viewport.left, viewport.right, viewport.bottom, viewport.top);
    takeMissingDisplayState();
}

void ViewManipulator::setSurroundings(const Surroundings& surroundings) {
    surroundings_ = surroundings;
    takeMissingDisplayState();
}

// A display state already held is kept, so a later renderer does not replace it. Both attach() and
// setSurroundings() call this, so the order in which camera and renderer arrive does not matter.
void ViewManipulator::takeMissingDisplayState() {
    if (!displayState_ && surroundings_.renderer) displayState_ = &surroundings_.renderer->outputSettings();
}

// The viewport survives, so the view can be attached to another scene later. The working list and
// saved selection hold plain pointers to scene members and have to be emptied before those members
// go away.
void ViewManipulator::forgetScene() {
    attach(nullptr, viewport_);
    pickList_.clear();
    workingList_.clear();
    savedSelection_.clear();
    // A negative press mode ends the gesture: a drag that still arrives updates the current point
    // and returns without touching any member.
    pressMode_ = pressTool_ = -1;
    if (profileState_) profileState_->setEditedStyle(nullptr, false);
}

// Both states are destroyed before attach() so that it builds new ones, and no chosen light or
// profile pick carries over. The pick list, the surroundings, the view switches and the track-only
// flag keep their values.
void ViewManipulator::reset(DAGNode* camera, const ViewportRect& viewport) {
    lightState_.reset();
    profileState_.reset();
    attach(camera, viewport);
    minDistance_ = 1.0;
    mode_ = kModeCamera;
    minOrthoWidth_ = 2.0;
    tool_ = kToolTrack;
    pressMode_ = pressTool_ = -1;
    localAxes_ = false;
    pivot_ = Vector3(0.0, 0.0, 0.0);
    groupEditing_ = false;
}

// Entering light mode also switches to Tumble and drops the profile pick; the other modes keep the
// current tool.
void ViewManipulator::setMode(int mode) {
    mode_ = mode;
    if (mode != kModeLight) return;
    tool_ = kToolTumble;
    if (profileState_) profileState_->resetPick(ProfileViewState::kEditNothing);
}

// Choosing the Split tool starts material-split editing; any other tool leaves the edit kind and drops the pick.
void ViewManipulator::setTool(int tool) {
    tool_ = tool;
    if (profileState_)
        profileState_->resetPick(tool == kToolSplit ? ProfileViewState::kEditSplits : ProfileViewState::kEditNothing);
}

// The other views read the switch from the scene manager.
void ViewManipulator::setLocalAxes(bool on) {
    localAxes_ = on;
    if (surroundings_.scenes) surroundings_.scenes->setObjectAxisMode(on);
}

void ViewManipulator::choosePreviewLight(int index) {
    SceneX* edited = scene();
    if (!edited || !lightState_ || edited->lightCount() == 0) return;
    // An index outside the list falls back to the first light: with three lights, index 5 chooses
    // light 0.
    if (index < 0 || index >= edited->lightCount()) index = 0;
    lightState_->setLight(dynamic_cast<Light*>(edited->lightAt(index)));
}

// The horizontal drag since the press as a fraction of the pane's width, times k: with k = 200,
// 150 pixels in a 600 pixel pane give 50. Being measured from the press, it is applied to start
// values and not added up from drag to drag. It divides by the span unguarded; drag() checks
// hasSpans() first.
double ViewManipulator::u(double k, double x) const {
    return k * (x - pressX_) / viewport_.horizontalSpan();
}

// The vertical span is negative for a pane whose pixels count downwards, which is why other code
// negates it to get a height. An upward drag therefore gives a positive result: k = 2, 100 pixels
// up and a span of -400 give 0.5.
double ViewManipulator::v(double k, double y) const {
    return k * (y - pressY_) / viewport_.verticalSpan();
}

// Sorts the corners, so the band may be dragged in any direction. A press at (50, 80) dragged to
// (20, 90) with margin 2 gives (18, 78) here and (52, 92) from dragRectMax().
ovPoint ViewManipulator::dragRectMin(int margin) const {
    return ovPoint(static_cast<int>(std::fmin(pressX_, currentX_)) - margin,
                   static_cast<int>(std::fmin(pressY_, currentY_)) - margin);
}

ovPoint ViewManipulator::dragRectMax(int margin) const {
    return ovPoint(static_cast<int>(std::fmax(pressX_, currentX_)) + margin,
                   static_cast<int>(std::fmax(pressY_, currentY_)) + margin);
}

// The tool a camera gesture runs: the swap modifier pairs Tumble with Roll and Track with Dolly; orthographic
// views that may only track turn the turning tools into Track.
int ViewManipulator::cameraToolOf(int code) const {
    switch (code) {
    case kToolTumble: return trackOnly_ ? kToolTrack : (swapDown_ ? kToolRoll : kToolTumble);
    case kToolRoll: return trackOnly_ ? kToolTrack : (swapDown_ ? kToolTumble : kToolRoll);
    case kToolTrack: return swapDown_ ? kToolDolly : kToolTrack;
    case kToolDolly: return swapDown_ ? kToolTrack : kToolDolly;
    case kToolZoom:
    case kToolRubberBand: return code;
    // Scale and Split have no camera meaning and end up here, so they turn the camera like Tumble,
    // or track it in a track-only view.
    default: return trackOnly_ ? kToolTrack : kToolTumble;
    }
}

// Unlike the camera's mapping, this ignores the track-only flag and lets Scale through; Split acts
// as Tumble.
int ViewManipulator::objectToolOf(int code) const {
    switch (code) {
    case kToolTumble: return swapDown_ ? kToolRoll : kToolTumble;
    case kToolRoll: return swapDown_ ? kToolTumble : kToolRoll;
    case kToolTrack: return swapDown_ ? kToolDolly : kToolTrack;
    case kToolDolly: return swapDown_ ? kToolTrack : kToolDolly;
    case kToolZoom:
    case kToolRubberBand:
    case kToolScale: return code;
    default: return kToolTumble;
    }
}

void ViewManipulator::press(double x, double y, bool shift, bool ctrl, bool alt) {
    pressX_ = currentX_ = x;
    pressY_ = currentY_ = y;
    shiftDown_ = shift;
    swapDown_ = ctrl;
    altDown_ = zoomOutDown_ = alt;
    moved_ = objectsChanged_ = cameraChanged_ = undoTaken_ = false;
    if (camera_) {
        const Matrix4& world = camera_->worldMatrix();
        // Copies of the camera's world axes as they stand at the press, so that they stay fixed
        // for the whole gesture.
        for (int i = 0; i < 3; ++i) cameraAxes_[i] = world.row(i);
    }
    pressMode_ = gestureMode_ = mode_;
    pressTool_ = gestureTool_ = tool_;
    gestureDrags_ = 0;
    // Must come before the tools begin and before the first drag: objectDragActs() and
    // recordGestureUndo() work on this list.
    fillWorkingList();
    if (!camera_) return;
    if (pressMode_ == kModeCamera) {
        // The gesture counts as running even after the beep, since the press mode is already set.
        // drag() tests the lock again, so the camera stays put although no start values were
        // taken.
        if (cameraLocked()) {
            warningBeep();
            return;
        }
        switch (cameraToolOf(pressTool_)) {
        case kToolTumble: beginCameraTumble(); break;
        case kToolRoll: beginCameraRoll(); break;
        case kToolTrack: beginCameraTrack(); break;
        case kToolDolly: beginCameraDolly(); break;
        // Zoom and the rubber band need no start values, as they act at the release.
        default: break;
        }
    } else if (pressMode_ == kModeLight) {
        if (lightState_) lightState_->beginDrag(x, y);
    } else {
        switch (objectToolOf(pressTool_)) {
        case kToolTumble: beginObjectTumble(); break;
        case kToolRoll: beginObjectRoll(); break;
        case kToolTrack: beginObjectMove(false); break;
        case kToolDolly: beginObjectMove(true); break;
        case kToolScale: beginObjectScale(); break;
        default: break;
        }
    }
}

// Shift keeps the drag on the nearest axis (for Scale also the diagonals); Roll and Dolly keep their one axis.
void ViewManipulator::constrainToAxes(double& x, double& y) const {
    // With the swap modifier down, Roll stands for Tumble and Dolly for Track, which use both
    // axes, so the constraint applies to them again.
    const bool oneAxisTool = (pressTool_ == kToolRoll || pressTool_ == kToolDolly) && !swapDown_;
    if (!shiftDown_ || oneAxisTool) return;
    constexpr double kDiagonal = 0.707;
    static const double kDirections[8][2] = {{1, 0},
                                             {0, 1},
                                             {-1, 0},
                                             {0, -1},
                                             {kDiagonal, kDiagonal},
                                             {-kDiagonal, kDiagonal},
                                             {-kDiagonal, -kDiagonal},
                                             {kDiagonal, -kDiagonal}};
    const bool scale = pressTool_ == kToolScale;
    const double dx = x - pressX_, dy = y - pressY_;
    // Starting below zero lets a drag of no length choose the first direction with length 0, which
    // leaves the point at the press.
    double best = -1.0;
    int chosen = -1;
    for (int i = 0; i < (scale ? 8 : 4); ++i) {
        // The dot product is the drag's length along that direction. A drag of (30, -10) scores 30
        // on (1, 0) and 10 on (0, -1), so x keeps its 30 and y returns to the press. On a tie the
        // earlier direction stays.
        const double s = dx * kDirections[i][0] + dy * kDirections[i][1];
        if (s > best) best = s, chosen = i;
    }
    if (chosen < 0) return;
    double sx = best * kDirections[chosen][0];
    const double sy = best * kDirections[chosen][1];
    // Stretches the horizontal part by the pane's aspect so that a diagonal gives equal fractions
    // in u() and v(). In an 800 by 400 pane, 20 pixels each way become 40 across and 20 down, both
    // 0.05 of their span.
    if (scale && viewport_.verticalSpan() != 0)
        sx *= static_cast<double>(viewport_.horizontalSpan()) / -viewport_.verticalSpan();
    x = pressX_ + sx;
    y = pressY_ + sy;
}

// An empty working list stops the drag before an undo step is recorded.
bool ViewManipulator::objectDragActs(int code) const {
    return !workingList_.isEmpty() && code != kToolZoom && code != kToolRubberBand;
}

// TRANSFORM cameras keep their placement; only a dolly still narrows their orthographic view.
bool ViewManipulator::cameraDragActs(int code) const {
    Camera* cam = viewCamera();
    if (!cam || code == kToolZoom || code == kToolRubberBand) return false;
    return cam->mode() != Camera::kTransform || code == kToolDolly;
}

// The gesture's one step, before its first change: a shaky click must not fill the ring with copies.
void ViewManipulator::recordGestureUndo(bool withCamera) {
    if (undoTaken_) return;
    undoTaken_ = true;
    DynArray<SceneMember*> members;
    // The tracks go into the same step as the moved members, because the release also commits the
    // result to the pose under the time marker.
    if (VellTrackManager* manager = trackManager()) manager->collectTracks(members, true);
    if (withCamera) {
        members.append(camera_);
    } else {
        for (DAGNode* node : workingList_) members.append(node);
    }
    recordMembersUndo(members, withCamera ? false : true);
}

bool ViewManipulator::drag(double x, double y, bool shift, bool ctrl, bool alt, bool fromKey) {
    // The unconstrained pointer position is stored; the shift constraint below changes only the
    // local x and y handed to the tools.
    currentX_ = x;
    currentY_ = y;
    shiftDown_ = shift;
    if (!fromKey) {
        swapDown_ = ctrl;
        altDown_ = zoomOutDown_ = alt;
    }
    if (pressMode_ < 0 || pressTool_ < 0) return false;
    ++gestureDrags_;
    // In a key step shift selects the larger step and must not constrain, and x and y are step
    // amounts instead of positions.
    if (!fromKey) constrainToAxes(x, y);
    // A drag back at the press point, or in a pane with no span, changes nothing and records nothing.
    const bool displaced = fromKey ? (x != 0.0 || y != 0.0) : (x != pressX_ || y != pressY_);
    const bool measurable = fromKey || viewport_.hasSpans();
    bool notConsumed = false;
    if (pressMode_ == kModeCamera) {
        const int code = cameraToolOf(pressTool_);
        notConsumed = code == kToolRubberBand;
        if (!cameraLocked() && displaced && measurable && cameraDragActs(code)) {
            recordGestureUndo(true);
            cameraChanged_ = true;
            switch (code) {
            case kToolTumble: tumbleCamera(x, y, fromKey); break;
            case kToolRoll: rollCamera(x, y, fromKey); break;
            case kToolTrack: trackCamera(x, y, fromKey); break;
            case kToolDolly: dollyCamera(x, y, fromKey); break;
            default: break;
            }
        }
    } else if (mode_ == kModeLight) {
        if (lightState_) lightState_->drag(x, y);
    } else {
        const int code = objectToolOf(pressTool_);
        notConsumed = code == kToolRubberBand;
        if (displaced && measurable && objectDragActs(code)) {
            recordGestureUndo(false);
            objectsChanged_ = true;
            switch (code) {
            case kToolTumble: tumbleObjects(x, y, fromKey); break;
            case kToolRoll: rollObjects(x, y, fromKey); break;
            case kToolTrack:
            case kToolDolly: moveObjects(x, y, fromKey); break;
            case kToolScale: scaleObjects(x, y, fromKey); break;
            default: break;
            }
        }
    }
    // Once set, this stays set until the next press, even if the pointer returns to where it
    // started.
    if (currentX_ != pressX_ || currentY_ != pressY_) moved_ = true;
    return notConsumed;
}

// Runs one whole gesture per key press, so each step records its own undo and commits like a mouse
// drag. Zoom, the rubber band and Split are counted in keySteps_ but do nothing.
void ViewManipulator::keyStep(int direction, bool shift) {
    ++keySteps_;
    const int code = tool_;
    if (!(code >= kToolTumble && code <= kToolDolly) && code != kToolScale) return;
    // Pressing at the origin makes the offsets passed to drag() the displacement itself; ctrl and
    // alt are off, so the tool is not swapped.
    press(0.0, 0.0, shift, false, false);
    double h = 0.0;
    if (code == kToolScale)
        h = shift ? kScaleStepLarge : kScaleStep;
    else if (code == kToolTrack || code == kToolDolly)
        h = shift ? kMoveStepLarge : kMoveStep;
    else if (mode_ == kModeCamera)
        h = shift ? kCameraTurnStepLarge : kCameraTurnStep;
    else
        h = shift ? kObjectTurnStepLarge : kObjectTurnStep;
    // In the order left, right, up, down, with up positive as in v(). Up with shift and Track
    // becomes drag(0, 10).
    static const int kSigns[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    if (direction >= 0 && direction < 4)
        drag(kSigns[direction][0] * h, kSigns[direction][1] * h, shift, false, false, true);
    // Runs for an unknown direction too, so the press above is always closed.
    release(false, nullptr, false);
}
