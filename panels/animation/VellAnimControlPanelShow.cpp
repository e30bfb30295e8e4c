// The Animation Controls panel's refresh: which segment is current, which containers and left-column controls its
// kind shows in each mode, and the caption that names it.
#include "animation/AnimPose.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "panels/animation/AnimControlColours.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "panels/animation/VellAnimPane.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"

#include "foundation/UserAlert.h"

#include <algorithm>

namespace {

// The fallback is used only when the lookup gives null; an empty string that was found is returned
// as it is.
const char* text(int number, const char* fallback) {
    const char* found = uiString(number);
    return found != nullptr ? found : fallback;
}

struct CaptionTips {
    const char* tip;
    const char* help;
};

// A kind outside the cases gets empty strings, so both members can be passed on without a null
// test.
CaptionTips tipsOf(AnimSegmentKind kind) {
    switch (kind) {
    case AnimSegmentKind::ObjectPose:
        return {"An Object Pose sets the position\rof all objects on a track.",
                "Select a pose in the time line then\rmove the objects by adjusting the\rcontrols in the Animation "
                "Controls\rpanel.\r\rDouble click in the time line to\rcreate a new pose."};
    case AnimSegmentKind::CameraPose:
        return {"A Camera Pose sets the position\rand view angle of the camera.",
                "Create a pose in the time line then \rmanipulate the camera by dragging\rin the 3D Preview "
                "window.\r\rDouble click in the time line to\rcreate a new pose."};
    case AnimSegmentKind::WarpPose:
        return {"Animate from one warp pose to another.",
                "When animating warps, use the Set Warp\rTarget button to choose where the warp\rshould look its "
                "best. Like where the objects\rare together at their final \"target\" state.\r\rFor instance, if a "
                "group of letters start\roff screen and fly to center screen, move\rthe Time Marker to the point "
                "when they\rland at center screen then click the Set\rWarp Target button."};
    case AnimSegmentKind::ObjectTransition:
        return {"An Object Transition controls the\rpaths which objects move along\rwhen traveling from one pose "
                "to\rthe next.",
                "A transition is automatically\rcreated between two poses on\rthe time line.\r\rChange the length "
                "of a transition\rby dragging one of its ends.\r\rMaking the transition shorter\rmakes the objects "
                "move faster.\r\rYou can create \"jumps\" in the\rmotion by dragging two poses\runtil they "
                "touch.\r\rHold the Shift key when dragging\rthe line between two touching poses\rto bring the "
                "transition back."};
    case AnimSegmentKind::CameraTransition:
        return {"A Camera Transition is the path\rthe camera moves along when\rgoing from one pose to the next.",
                "A transition is automatically\rcreated between two poses.\r\rChange the length of a "
                "transition\rby moving the poses on either side.\r\rMaking the transition shorter\rmakes the "
                "camera move faster.\r\rYou can create \"cuts\" by dragging\rtwo poses until they touch.\r\rHold "
                "the Shift key when dragging\rthe line between two touching poses\rto bring the transition back."};
    case AnimSegmentKind::WarpTransition:
        return {"A Warp Transition controls\rthe blending from one warp\rpose to the next.",
                "A transition is automatically\rcreated between two poses.\r\rChange the length of a "
                "transition\rby dragging one of its ends.\r\rMaking the transition shorter\rmakes the warp change "
                "faster."};
    }
    return {"", ""};
}

} // namespace

// The order matters: the parent menus are filled before refreshSegment, whose load then shows the
// segment's parent in them. Filling them afterwards would lose that choice.
void VellAnimControlPanel::selectionChanged(int type) {
    VellPanelStandIn::selectionChanged(type);
    ensureBuilt();
    // During an edit nothing is reloaded here; the edit methods refresh the scene themselves once
    // they have cleared the flag.
    if (!built_ || editing_) return;
    if (host_ != nullptr) setModeBoxes(host_->advancedMode());
    fillParentMenus();
    showSegmentTimes();
    refreshSegment();
    if (parent() != nullptr) parent()->reapplyBounds();
}

// Brings the panel in line with the manager's current segment. The values are loaded first and the
// sections chosen afterwards, because the loads also switch a parent control on or off and, in
// advanced mode, the section methods must have the last word on the column.
void VellAnimControlPanel::refreshSegment() {
    if (!built_) return;
    layoutPanes();
    invalidate();
    VellTrackManager* manager = tracks();
    AnimTrackSegment* segment = manager != nullptr ? manager->currentSegmentControl() : nullptr;
    // A segment of no frames is shown as no segment at all.
    if (segment == nullptr || segment->frameEnd() < segment->frameStart()) {
        // Both end frames belong to the segment: one from 10 to 10 has a single frame and is
        // shown, one from 10 to 9 has none and ends up here.
        showNoSegment();
        clearTimeFields();
        return;
    }
    writeFrame(startField_, segment->frameStart());
    writeFrame(endField_, segment->frameEnd());
    const AnimSegmentKind kind = animSegmentKind(*segment);
    // Conversion affects only what is shown: the segment's values are loaded below in either case.
    const bool convert = needsConversion(*segment);
    if (segment->isTransition()) {
        loadTransition(*segment);
        if (convert)
            showTransitionNeedsConversion();
        else
            showTransitionSection(kind);
    } else {
        loadPose(*segment);
        if (convert)
            showPoseNeedsConversion();
        else
            showPoseSection(kind);
    }
}

void VellAnimControlPanel::clearTimeFields() {
    startField_->setText("");
    endField_->setText("");
}

// The panel keeps what it shows itself: a window inside a hidden frame reports itself hidden whatever it was told.
void VellAnimControlPanel::showOnly(std::initializer_list<Container> shown) {
    // Goes through all containers, so whatever the list leaves out is hidden and an empty list
    // hides everything. The enum values serve as indices into both arrays and must stay
    // consecutive from 0.
    for (int i = 0; i < kContainerCount; ++i) {
        containerShown_[i] = std::find(shown.begin(), shown.end(), static_cast<Container>(i)) != shown.end();
        if (containerShown_[i])
            containers_[i]->show();
        else
            containers_[i]->hide();
    }
}

// Replaces the state of the whole column, including what loadPose or loadTransition has just set
// for a parent control.
void VellAnimControlPanel::showColumnControls(std::initializer_list<ColumnControl> shown) {
    for (int i = 0; i < kColumnControlCount; ++i)
        setColumnControlShown(static_cast<ColumnControl>(i),
                              std::find(shown.begin(), shown.end(), static_cast<ColumnControl>(i)) != shown.end());
}

void VellAnimControlPanel::setColumnControlShown(ColumnControl control, bool shown) {
    // Remembers what was asked for, independent of whether the main pane is visible;
    // isColumnControlShown combines the two.
    columnShown_[control] = shown;
    if (shown)
        columnControls_[control]->show();
    else
        columnControls_[control]->hide();
}

void VellAnimControlPanel::setCaption(const char* captionText, int colour) {
    caption_->setText(captionText);
    // The colour arrives as a plain int, so callers cast an AnimControlColour to int and it is
    // turned back here. Other numbers have no meaning.
    const ovColor shade = animControlColour(static_cast<AnimControlColour>(colour));
    caption_->setColor(&shade);
}

void VellAnimControlPanel::setCaptionTips(AnimSegmentKind kind) {
    const CaptionTips tips = tipsOf(kind);
    caption_->setToolTip(tips.tip);
    caption_->setHelpText(tips.help);
}

// In advanced mode the main pane stays so that the caption and the empty time fields remain
// visible; in the other mode no container is left.
void VellAnimControlPanel::showNoSegment() {
    setCaption(text(337, "Segment\rTime"), static_cast<int>(AnimControlColour::CaptionGrey));
    showColumnControls({});
    if (isAdvanced())
        showOnly({kMainPane});
    else
        showOnly({});
}

// The advanced caption reads as an object pose whatever the pose's kind, since the kind is not
// passed in. Outside advanced mode the column flags keep their earlier values, which does no harm
// because the main pane that holds the column is hidden.
void VellAnimControlPanel::showPoseNeedsConversion() {
    if (isAdvanced()) {
        setCaption(text(338, "Object\rPose"), static_cast<int>(AnimControlColour::ObjectPose));
        showColumnControls({kConvertWindowButton});
        showOnly({kMainPane, kConvertWindow});
    } else {
        setCaption(text(337, "Segment\rTime"), static_cast<int>(AnimControlColour::CaptionGrey));
        showOnly({kConvertStrip});
    }
}

// The counterpart for transitions: it shows the same containers as for a pose and differs in the
// advanced caption.
void VellAnimControlPanel::showTransitionNeedsConversion() {
    if (isAdvanced()) {
        setCaption(text(419, "Object\rTransition"), static_cast<int>(AnimControlColour::ObjectTransition));
        showColumnControls({kConvertWindowButton});
        showOnly({kMainPane, kConvertWindow});
    } else {
        setCaption(text(337, "Segment\rTime"), static_cast<int>(AnimControlColour::CaptionGrey));
        showOnly({kConvertStrip});
    }
}

void VellAnimControlPanel::showPoseSection(AnimSegmentKind kind) {
    // The parenting menus were filled by the refresh that chose this section; filling them again here would lose
    // the parent the segment's load has just shown.
    setCaptionTips(AnimSegmentKind::ObjectPose);
    if (!isAdvanced()) {
        // Any kind that is neither a camera nor a warp pose gets the object strip. The object pose
        // tips set above stay on the caption for all three strips, as the tips of the other kinds
        // are set only in advanced mode.
        showOnly({kind == AnimSegmentKind::CameraPose ? kCameraPoseStrip
                  : kind == AnimSegmentKind::WarpPose ? kWarpPoseStrip
                                                      : kObjectPoseStrip});
        return;
    }
    // One button serves both kinds, so its text is set on every pass; otherwise a label left by a
    // warp pose would stay on an object pose. The warp label matches resetPose, which measures a
    // warp pose on an object track instead of restoring defaults.
    resetPoseButton_->setText(kind == AnimSegmentKind::WarpPose ? "Auto Set Values" : text(322, "Reset Pose"));
    switch (kind) {
    case AnimSegmentKind::CameraPose:
        setCaption(text(339, "Camera\rPose"), static_cast<int>(AnimControlColour::CameraPose));
        setCaptionTips(kind);
        // The empty list also hides the parent control. For a camera pose loadPose has just shown
        // it, as it hides it for warp poses alone, and this call takes it away again.
        showColumnControls({});
        showOnly({kMainPane, kCameraPoseWindow});
        break;
    case AnimSegmentKind::WarpPose:
        setCaption("Warp\rPose", static_cast<int>(AnimControlColour::Warp));
        setCaptionTips(kind);
        // No parent control and no tweaks button here: a warp pose is left with the two resets
        // that act on its warp.
        showColumnControls({kResetPoseControl, kResetAllControl});
        showOnly({kMainPane, kWarpPoseWindow});
        break;
    default:
        setCaption(text(338, "Object\rPose"), static_cast<int>(AnimControlColour::ObjectPose));
        showColumnControls({kPoseParentControl, kResetTweaksControl, kResetPoseControl, kResetAllControl});
        showOnly({kMainPane, kObjectPoseWindow});
        break;
    }
}

// The tips begin as those of an object transition and are replaced below for the two other kinds,
// but only in advanced mode.
void VellAnimControlPanel::showTransitionSection(AnimSegmentKind kind) {
    setCaptionTips(AnimSegmentKind::ObjectTransition);
    if (!isAdvanced()) {
        showOnly({kTransitionStrip});
        return;
    }
    // Camera and warp transitions share one window, so its captions are set for the current kind
    // before it is shown. Object transitions have a window of their own and need no relabelling.
    if (transitions_ != nullptr && kind != AnimSegmentKind::ObjectTransition) transitions_->relabelCameraWindow(kind);
    switch (kind) {
    case AnimSegmentKind::CameraTransition:
        setCaption(text(420, "Camera\rTransition"), static_cast<int>(AnimControlColour::CameraTransition));
        setCaptionTips(kind);
        // Leaves out the parent control that loadTransition has just switched on, so among
        // transitions it remains visible for the object kind alone.
        showColumnControls({kResetTransitionControl});
        showOnly({kMainPane, kCameraTransitionWindow});
        break;
    case AnimSegmentKind::WarpTransition:
        // Warps share the camera's timing window; its captions are relabelled with the warp sections.
        setCaption("Warp\rTransition", static_cast<int>(AnimControlColour::WarpTransition));
        setCaptionTips(kind);
        showColumnControls({kResetTransitionControl});
        showOnly({kMainPane, kCameraTransitionWindow});
        break;
    default:
        setCaption(text(419, "Object\rTransition"), static_cast<int>(AnimControlColour::ObjectTransition));
        showColumnControls({kTransitionParentControl, kResetTransitionControl});
        showOnly({kMainPane, kObjectTransitionWindow});
        break;
    }
}

// Also called by resetTweaks without a section method after it, so the state it gives the parent
// control then stands until the next refresh.
void VellAnimControlPanel::loadPose(AnimTrackSegment& segment) {
    setColumnControlShown(kPoseParentControl, animSegmentKind(segment) != AnimSegmentKind::WarpPose);
    showParentInMenu(poseParentMenu_, segment);
    // This test guards the cast below and keeps the positioning and action controls untouched when
    // a camera or warp pose is loaded; they go on holding the values of the last object pose.
    if (!segment.isTransition() && animSegmentKind(segment) == AnimSegmentKind::ObjectPose) {
        auto& pose = static_cast<AnimPose&>(segment);
        if (positioning_ != nullptr) positioning_->load(pose.settings());
        if (actions_ != nullptr) actions_->load(pose.action(), pose.vis());
    }
    // Goes by the warp instance and not by the kind: a pose without one leaves the warp controls
    // as they were.
    if (warp_ != nullptr && !segment.isTransition() && segment.warpInstance() != nullptr)
        warp_->load(*segment.warpInstance());
}

void VellAnimControlPanel::loadTransition(AnimTrackSegment& segment) {
    setColumnControlShown(kTransitionParentControl, true);
    showParentInMenu(transitionParentMenu_, segment);
    // A segment that is not an AnimTransition gets no further than the parent menu, and neither
    // does any segment while the transition controls do not exist.
    auto* transition = dynamic_cast<AnimTransition*>(&segment);
    if (transition == nullptr || transitions_ == nullptr) return;
    const bool objectTransition = animSegmentKind(segment) == AnimSegmentKind::ObjectTransition;
    // Set before the values are loaded. The second argument tells the controls whether an object
    // transition is shown, as opposed to a camera or warp one.
    transitions_->showKeyframeBased(transition->doAutoSmooth, objectTransition);
    // Every control shows this transition, also those a camera or warp transition does not show: an easy control
    // edited on it then carries the stored values, not those of a transition shown before.
    transitions_->load(*transition);
    if (pathActions_ != nullptr) pathActions_->load(transition->pathAction, transition->vis);
}

// ---- what the panel shows

bool VellAnimControlPanel::isContainerShown(Container container) const {
    // A section window shows only inside a shown main pane.
    if (!containerShown_[container]) return false;
    // Relies on the order of the enum: containers numbered from kConvertWindow up are the windows
    // inside the main pane, lower ones answer for themselves. Moving a container across that value
    // changes its answer. With the main pane hidden, kObjectPoseWindow reports false even if its
    // own flag is set.
    return container < kConvertWindow || containerShown_[kMainPane];
}

// Needs the control's own flag and a visible place for it. The convert button depends on its
// window, which in turn needs the main pane; the other controls depend on the main pane directly.
// A flag left over from advanced mode therefore does not count while a strip is shown.
bool VellAnimControlPanel::isColumnControlShown(ColumnControl control) const {
    if (!columnShown_[control]) return false;
    if (control == kConvertWindowButton) return isContainerShown(kConvertWindow);
    return isContainerShown(kMainPane);
}

// Gives an empty string while the caption does not exist yet, so it can be asked before the panel
// is built.
std::string VellAnimControlPanel::captionText() const {
    return caption_ != nullptr ? caption_->text() : "";
}

// The text follows the last pose section shown in advanced mode; it is not reset when a transition
// or no segment is shown.
std::string VellAnimControlPanel::resetPoseLabel() const {
    return resetPoseButton_ != nullptr ? resetPoseButton_->text() : "";
}
