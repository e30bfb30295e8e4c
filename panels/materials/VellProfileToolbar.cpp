// The Material Splits tool strip: its buttons and the view states of the canvas.
#include "panels/materials/VellProfileToolbar.h"

#include "panels/materials/MaterialDockPictures.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "views/ProfileViewState.h"
#include "views/ViewManipulator.h"

namespace {

constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;
constexpr int kButtonTop = 5;
constexpr int kDoubleClickValue = 1;

// Looks the camera up by name at each call and does not keep it. Null results from a missing
// scene, a missing member or a member of that name that is no camera, and the callers pass it on
// to the view states as it is.
Camera* profileCamera(SceneX* scene) {
    return scene != nullptr ? dynamic_cast<Camera*>(scene->findMember(VellProfileToolbar::kProfileCameraName))
                            : nullptr;
}

} // namespace

// The pictures are registered before the buttons that refer to them are made. The strip starts
// with splits visible and the split tool chosen; view states come later, through
// rebuildViewStates.
VellProfileToolbar::VellProfileToolbar(ovWindow* parent) : ovWindow(ovRect(10, 7, 200, 37), parent, "Profile Toolbar") {
    create();
    registerMaterialDockPictures();
    visibility_ = makeButton(kVisibility, 0, kSplitsVisibilityOffPicture, kSplitsVisibilityOnPicture,
                             "Turn the visibility of Splits on or off");
    // Buttons are 24 wide, so those at 0 and 36 each have a gap of 12 after them, while move,
    // scale and zoom at 72, 96 and 120 touch and read as one group.
    split_ = makeButton(kSplit, 36, kSplitsSplitOffPicture, kSplitsSplitOnPicture, "Create or move a Split");
    split_->setHelpText("Click on a profile's edge to split it.\r\rCreate Splits to color bevels differently from "
                        "sides.\r\rSlide an arrow along the edge to move the Split.\r\rDrag a Split arrow off the "
                        "profile to delete it.");
    move_ = makeButton(kMove, 72, kSplitsMoveOffPicture, kSplitsMoveOnPicture, "Move the profile side to side.");
    scale_ = makeButton(kScale, 96, kSplitsScaleOffPicture, kSplitsScaleOnPicture,
                        "Move the profile bigger or smaller\rby dragging up or down.");
    zoom_ = makeButton(kZoom, 120, kSplitsZoomOffPicture, kSplitsZoomOnPicture,
                       "Click to zoom in, Option/Alt click to zoom out.\r\rDouble click to Fit All.");
    zoom_->setDoubleClickNotifies(true);
    visibility_->setOn();
    selectToolButton(split_);
}

VellProfileToolbar::~VellProfileToolbar() {
    for (ovPictureButton* made : {zoom_, scale_, move_, split_, visibility_}) delete made;
    manipulator_.reset();
    profileView_.reset();
}

ovPictureButton* VellProfileToolbar::makeButton(int id, int x, int off, int on, const char* tip) {
    auto* made = new ovPictureButton(ovRect(x, kButtonTop, x + kButtonWidth, kButtonTop + kButtonHeight), this, id, 0);
    made->setNormalPicture(off);
    made->setOnPicture(on);
    made->setToolTip(tip);
    return made;
}

ovPictureButton* VellProfileToolbar::button(int id) const {
    switch (id) {
    case kVisibility: return visibility_;
    case kSplit: return split_;
    case kMove: return move_;
    case kScale: return scale_;
    case kZoom: return zoom_;
    default: return nullptr;
    }
}

// Throws both view states away and makes new ones for the scene's camera. Only the visibility of
// splits is carried over, from the button; the caller has to give the edited style and the tool
// again. Pointers from profileView() or manipulator() taken earlier are dead afterwards.
void VellProfileToolbar::rebuildViewStates(SceneX* scene, const ovRect& viewer) {
    manipulator_.reset();
    profileView_.reset();
    Camera* camera = profileCamera(scene);
    const int w = viewer.width(), h = viewer.height();
    manipulator_ = std::make_unique<ViewManipulator>(nullptr, camera, ovRect(0, 0, w, h), false);
    // The view state takes the last pixel and not the size: a viewer of 200 by 100 gives 199 and
    // 99, while the manipulator above gets the full 200 by 100 rectangle.
    profileView_ = std::make_unique<ProfileViewState>(camera, 0, w - 1, h - 1, 0);
    if (visibility_->isOn()) profileView_->flags |= ProfileViewEdit::kShowPoints | ProfileViewEdit::kShowIntervals;
}

// Moves the existing states to a new size and camera without making them anew. Both get the same
// camera and the same inclusive edges, so picking and camera tools work on one and the same area.
void VellProfileToolbar::setViewport(SceneX* scene, const ovRect& rect) {
    Camera* camera = profileCamera(scene);
    const ViewportRect viewport(0, rect.width() - 1, rect.height() - 1, 0);
    if (manipulator_ != nullptr) manipulator_->attach(camera, viewport);
    if (profileView_ != nullptr) profileView_->attach(camera, 0, rect.width() - 1, rect.height() - 1, 0);
}

// The states stay alive, but without style and camera, so nothing here points into the scene once
// it goes. A later setViewport can attach them again.
void VellProfileToolbar::forgetScene() {
    if (manipulator_ != nullptr) manipulator_->forgetScene();
    if (profileView_ != nullptr) {
        profileView_->setEditedStyle(nullptr, false);
        profileView_->attach(nullptr, 0, 0, 0, 0);
    }
}

// Without a view state the style is not remembered. That is why the panel sets it again after each
// rebuildViewStates.
void VellProfileToolbar::setEditedObject(ObjectXStyle* style) {
    if (profileView_ != nullptr) profileView_->setEditedStyle(style, true);
}

// Keeps at most one tool button on. The visibility button is a switch of its own and must not be
// passed here, or it would go off with the next tool.
void VellProfileToolbar::selectToolButton(ovPictureButton* chosen) {
    if (selected_ != nullptr && selected_ != chosen) selected_->setOff();
    selected_ = chosen;
    if (selected_ != nullptr) selected_->setOn();
}

// Sets the button and the view flags together. While there is no view state the button alone holds
// the choice, and rebuildViewStates takes it over from there.
void VellProfileToolbar::showSplits(bool on) {
    if (on)
        visibility_->setOn();
    else
        visibility_->setOff();
    if (profileView_ == nullptr) return;
    constexpr int kShown = ProfileViewEdit::kShowPoints | ProfileViewEdit::kShowIntervals;
    if (on)
        profileView_->flags |= kShown;
    else
        profileView_->flags &= ~kShown;
}

// Shared by the move, scale and zoom tools. Without a manipulator only the button and toolKind_
// change, and currentToolCode then reports split editing.
void VellProfileToolbar::chooseViewTool(ovPictureButton* chosen, int mode) {
    selectToolButton(chosen);
    toolKind_ = kViewTools;
    if (manipulator_ != nullptr) {
        manipulator_->setMode(ViewManipulator::kModeCamera);
        manipulator_->setTool(mode);
    }
}

// Chooses a tool by code: first the button, then the state behind it. An unknown code lights the
// split button but leaves toolKind_ and both view states as they were.
void VellProfileToolbar::setTool(int code) {
    // Splits that are hidden could not be seen while editing, so choosing split editing turns them
    // on.
    if (code == kSplitEditing && !visibility_->isOn()) showSplits(true);
    if (code <= kInertProfile || code > kZoomView)
        selectToolButton(split_);
    else
        selectToolButton(code == kScaleView ? scale_ : code == kMoveView ? move_ : zoom_);
    // Both range tests need the codes to stay in order: the profile codes in one run and, after
    // them, the view codes from kScaleView to kZoomView. The code + 1 below also depends on the
    // order of the profile codes.
    if (code >= kSplitEditing && code <= kInertProfile) {
        toolKind_ = kProfileTools;
        // Profile view modes 1 to 3: split editing, marker editing, neither.
        if (profileView_ != nullptr) profileView_->resetPick(code + 1);
    } else if (code >= kScaleView && code <= kZoomView) {
        const int mode = code == kScaleView  ? ViewManipulator::kToolDolly
                         : code == kMoveView ? ViewManipulator::kToolTrack
                                             : ViewManipulator::kToolZoom;
        // selected_ is already the right button from the choice above, so it is passed again only
        // to share the mode setting.
        chooseViewTool(selected_, mode);
    }
}

// Reads the tool back from the view states instead of keeping the code. Whatever cannot be read
// counts as split editing: after setTool(kInertProfile) without a view state, the answer is
// kSplitEditing.
int VellProfileToolbar::currentToolCode() const {
    if (toolKind_ == kProfileTools && profileView_ != nullptr) {
        if (profileView_->editKind() == ProfileViewState::kEditMarkers) return kMaterialAssignment;
        if (profileView_->editKind() == ProfileViewState::kEditInert) return kInertProfile;
    } else if (toolKind_ == kViewTools && manipulator_ != nullptr) {
        switch (manipulator_->tool()) {
        case ViewManipulator::kToolTrack: return kMoveView;
        case ViewManipulator::kToolDolly: return kScaleView;
        case ViewManipulator::kToolZoom: return kZoomView;
        default: break;
        }
    }
    return kSplitEditing;
}

// Handles the strip's own buttons. An id it does not know returns false at once and reaches
// neither the refresh callback nor the parent.
bool VellProfileToolbar::onCommand(ovEvent& event) {
    bool refresh = false;
    switch (event.commandId) {
    case kVisibility:
        // Reads the button's present state and sets the opposite, so the button and the flags
        // cannot drift apart.
        showSplits(!visibility_->isOn());
        refresh = true;
        break;
    case kSplit:
        if (!visibility_->isOn()) showSplits(true);
        selectToolButton(split_);
        toolKind_ = kProfileTools;
        if (profileView_ != nullptr) profileView_->resetPick(ProfileViewState::kEditSplits);
        refresh = true;
        break;
    case kMove: chooseViewTool(move_, ViewManipulator::kToolTrack); break;
    case kScale: chooseViewTool(scale_, ViewManipulator::kToolDolly); break;
    case kZoom:
        chooseViewTool(zoom_, ViewManipulator::kToolZoom);
        // A double click first chooses the zoom tool like a single one, then fits the profile into
        // the view; only the fitting needs a repaint.
        if (event.value == kDoubleClickValue && profileView_ != nullptr) {
            profileView_->zoomToFit();
            refresh = true;
        }
        break;
    default: return false;
    }
    // Refreshes only when the picture itself changed. Choosing move, scale or zoom with a single
    // click changes what the next drag does, not what is shown.
    if (refresh && refresh_) refresh_();
    // The panel hears every command too (its object style swatch follows).
    if (parent() != nullptr) parent()->onCommand(event);
    return true;
}
