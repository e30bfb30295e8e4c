// The path action and visibility tabs of the object transition window: where their controls stand, what each
// action makes of the rotation knob, the lean slider and the offsets, and how the blocks are read and shown.
#include "panels/animation/PathActionControls.h"

#include "animation/AnimPathAction.h"
#include "animation/AnimVis.h"
#include "panels/animation/AnimControlColours.h"
#include "panels/animation/AnimUiText.h"
#include "panels/animation/PathActionResources.h"
#include "panels/animation/VellAnimPane.h"
#include "panels/animation/AnimValueSlider.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"

#include <algorithm>

namespace {

// The tab windows' place in the object transition window; the controls' rectangles are given within them.
constexpr int kLeft = 604;
constexpr int kTop = 31;
// Besides bounding the offset sliders, this value marks the lean slider as an offset: update()
// compares its minimum with -500 to learn what the previous action used it for.
constexpr double kOffsetRange = 500.0;
constexpr double kFullLean = 100.0;
constexpr int kGroupGrey = 170;
constexpr const char* kMotionTabTip = "Motion Actions add secondary motion\rwhile objects are moving along "
                                      "their\rpaths.";
constexpr const char* kVisibilityTabTip = "Displays actions that make objects\rvisible or invisible.";
constexpr const char* kLeanTip = "Makes objects lean into the curves of the\rpath they are on.";
constexpr const char* kLeanHelp = "The slider lets you decide how much lean the\robjects will have.";

// Turns a position and size within the tab window into corners in the object transition window:
// at(50, 64, 154, 28) gives left 654, top 95, right 808, bottom 123.
ovRect at(int x, int y, int width, int height) {
    return ovRect(kLeft + x, kTop + y, kLeft + x + width, kTop + y + height);
}

// Range mode gives the slider two values, which the read methods take as the start and end times
// on a scale up to 100.
ovSlider* timingSlider(ovWindow* parent, int id) {
    ovSliderOptions options;
    options.maximum = 100.0;
    options.editFields = true;
    options.rangeMode = true;
    options.labelMode = ovSlider::kTitleAbove;
    auto* slider = makeAnimValueSlider(animUiText(318, "Timing"), at(50, 64, 154, 28), parent, id, options);
    slider->setValue2(100.0);
    return slider;
}

// Relies on the ids of the rotating actions standing in one unbroken run, with no other action
// between them.
bool isRotating(int item) {
    return item >= PathActionControls::kPitchX && item <= PathActionControls::kFreeTumble;
}

// Visible and Invisible use no timing, so only the two fades enable the timing bar. The argument
// is a menu item id, not an AnimVis type.
bool isFading(int item) {
    return item != PathActionControls::kVisible && item != PathActionControls::kVisible + AnimVis::Off;
}

struct ActionItem {
    int number;
    const char* text;
    int item;
};

// Each row pairs a string table number and its English fallback with the item id that
// actionTypeOfItem() later turns into an action type. The string numbers follow no order that
// matters; the ids do.
constexpr ActionItem kActions[] = {{480, "None", PathActionControls::kNone},
                                   {481, "Pitch X", 10151},
                                   {482, "Spin Y", 10152},
                                   {483, "Roll Z", 10153},
                                   {484, "Free Tumble", PathActionControls::kFreeTumble},
                                   {485, "Follow 2D", PathActionControls::kFollow2D},
                                   {486, "Follow 3D", PathActionControls::kFollow3D},
                                   {487, "Follow 3D w/ Roll Z", PathActionControls::kFollow3DRollZ},
                                   {488, "Face Camera", PathActionControls::kFaceCamera},
                                   {410, "Offset", PathActionControls::kOffset},
                                   {411, "Free Offset", PathActionControls::kFreeOffset},
                                   {412, "Free Offset w/ Tumble", PathActionControls::kFreeOffsetTumble}};

} // namespace

// Both tabs are built over the same area of the window, so the closing showTab(false) is needed to
// hide the visibility controls and leave the motion tab in front.
PathActionControls::PathActionControls(VellAnimPane* window, std::vector<ovControl*>& owned) : owned_(owned) {
    registerPathActionResources();
    const ovColor colour = animControlColour(AnimControlColour::ObjectTransition);
    auto* caption =
        keep(new ovCaption(ovRect(604, 5, 833, 31), window, animUiText(478, "   Path Actions"), 1, 0, &colour, true));
    caption->setToolTip("Path Actions are motions that objects \rmake while they are moving along their\rpaths.");
    caption->setHelpText("There are two kinds of Path Actions. Motion\ractions are under the \"running guy\" "
                         "tab.\rVisibility actions are located under the\r\"eyeball\" tab.");
    buildMotion(window);
    buildVisibility(window);
    showTab(false);
}

// The ids form two runs, None to Face Camera and Offset to Free Offset w/ Tumble, and each is
// mapped by its distance from the start of its run. Both runs must keep the order of the action
// types: kOffset + 1 becomes PathWander + 1. An id outside both runs gives None.
int PathActionControls::actionTypeOfItem(int item) {
    if (item >= kNone && item <= kFaceCamera) return AnimPathAction::None + (item - kNone);
    if (item >= kOffset && item <= kFreeOffsetTumble) return AnimPathAction::PathWander + (item - kOffset);
    return AnimPathAction::None;
}

// The inverse of actionTypeOfItem(), with the same two runs. A stored type that has no menu item
// is shown as "None".
int PathActionControls::itemOfActionType(int actionType) {
    if (actionType >= AnimPathAction::None && actionType <= AnimPathAction::FaceCamera)
        return kNone + (actionType - AnimPathAction::None);
    if (actionType >= AnimPathAction::PathWander && actionType <= AnimPathAction::PathFreeWanderTumble)
        return kOffset + (actionType - AnimPathAction::PathWander);
    return kNone;
}

// Each tab has its own pair of buttons, its own one drawn pressed, so switching tabs swaps the
// whole pair and no picture has to change. That is why there are four button ids, all entered in
// tabButtons_ for tabButton().
void PathActionControls::addTabButtons(VellAnimPane* window, int tab, int motionId, int visibilityId) {
    auto* motion = keep(new ovPictureButton(at(2, 2, 24, 24), window, motionId, 0));
    motion->setNormalPicture(tab == 0 ? kMotionPressedPicture : kMotionPicture);
    motion->setToolTip(kMotionTabTip);
    auto* visibility = keep(new ovPictureButton(at(28, 2, 24, 24), window, visibilityId, 0));
    visibility->setNormalPicture(tab == 1 ? kVisibilityPressedPicture : kVisibilityPicture);
    visibility->setToolTip(kVisibilityTabTip);
    tabButtons_[motionId] = motion;
    tabButtons_[visibilityId] = visibility;
    tabs_.add(tab, motion);
    tabs_.add(tab, visibility);
}

void PathActionControls::buildMotion(VellAnimPane* window) {
    addTabButtons(window, 0, kMotionTab, kVisibilityTab);
    action_ = keep(new ovMenu(at(60, 10, 138, 17), window, kAction, 0, nullptr, false));
    action_->setTitle(animUiText(479, "Action"), true, false);
    for (const ActionItem& item : kActions) action_->addItem(animUiText(item.number, item.text), item.item);
    action_->selectItem(kNone);
    action_->setToolTip("Choose the motion you'd like to create.");
    face_ = keep(new ovMenu(at(92, 35, 64, 17), window, kFace, 0, nullptr, false));
    const char* faces[] = {"Front", "Back", "Top", "Bottom", "Left", "Right"};
    // The face ids must run without a gap from kFront to kRight and span exactly the six names;
    // the string numbers run along with them from 495 to 500.
    for (int i = 0; i <= kRight - kFront; ++i) face_->addItem(animUiText(495 + i, faces[i]), kFront + i);
    face_->selectItem(kFront);
    face_->setToolTip("Choose which side of an object faces the\rpath direction.");
    face_->disable();
    timing_ = keep(timingSlider(window, kTiming));
    // Brings the end down from the 100 that timingSlider() set; load() later puts in the action's
    // own times.
    timing_->setValue2(0.0);
    timing_->setToolTip("Sets how far through the transition the\rpath action will start and finish.");
    timing_->setHelpText("The timing bar represents the duration of\rthe transition segment.\r\rThe white arrow sets "
                         "when the action starts.\r\rThe black arrow sets when the action finishes.");
    // Multiplying by 257 widens 8 bits to 16, so that 255 becomes 65535 and this grey 43690.
    const ovColor group(kGroupGrey * 257, kGroupGrey * 257, kGroupGrey * 257);
    knobBox_ = keep(new ovFill(at(50, 100, 154, 48), window, group, false));
    knob_ = keep(
        new ovDirectionKnob(animUiText(417, "Rotation"), at(61, 104, 134, 40), window, kRotation, 0, 0, false, true));
    knob_->setToolTip("Sets the maximum amount of rotation\rused by the action.");
    knob_->disable();
    lean_ = keep(makeRangeAnimSlider(window, animUiText(490, ""), at(50, 154, 154, 28), kLean, 0, 100));
    lean_->setToolTip(kLeanTip);
    lean_->setHelpText(kLeanHelp);
    lean_->disable();
    // The offset sliders stand where the knob and its box are, and the common centre checkbox
    // where the lean slider is. update() must therefore show only one of each pair.
    offsetY_ =
        keep(makeRangeAnimSlider(window, "Offset Y", at(50, 126, 154, 28), kOffsetY, -kOffsetRange, kOffsetRange));
    offsetY_->setToolTip("Sets the Y distance that objects will be\rmoved off of their path.");
    offsetX_ =
        keep(makeRangeAnimSlider(window, "Offset X", at(50, 98, 154, 28), kOffsetX, -kOffsetRange, kOffsetRange));
    offsetX_->setToolTip("Sets the X distance that objects will be\rmoved off of their path.");
    commonCenter_ = keep(new ovCheckbox(at(50, 154, 150, 17), window, "Use Common Center", kCommonCenter, {}));
    commonCenter_->setToolTip("Uses the center of all objects on the track\ras the pivot point for rotations.");
    commonCenter_->setHelpText("Makes objects spin as a group instead of\rspinning on their own axes.");
    // A control left out of this list would stay on screen when the visibility tab comes to the
    // front, as showTab() hides only what was added.
    for (ovControl* control : std::initializer_list<ovControl*>{action_, face_, timing_, knobBox_, knob_, lean_,
                                                                offsetY_, offsetX_, commonCenter_})
        tabs_.add(0, control);
    for (ovControl* control : std::initializer_list<ovControl*>{timing_, lean_, offsetY_, offsetX_})
        window->addTabStop(control);
    // This matches the "None" action selected above, for which the knob and the lean slider are
    // showing.
    setShown(offsetY_, false);
    setShown(offsetX_, false);
    setShown(commonCenter_, false);
}

// The visibility tab gets its own button pair and its own timing bar, so the times of the fade and
// of the path action are held independently.
void PathActionControls::buildVisibility(VellAnimPane* window) {
    addTabButtons(window, 1, kMotionTabBack, kVisibilityTabShown);
    visibility_ = keep(new ovMenu(at(60, 35, 138, 17), window, kVisibility, 0, nullptr, false));
    // The visibility controls of the pose say the same for a transition.
    fillVisibilityMenu(*visibility_, kVisible);
    visibilityTiming_ = keep(timingSlider(window, kVisibilityTiming));
    visibilityTiming_->setValue2(0.0);
    describeFadeTiming(*visibilityTiming_);
    tabs_.add(1, visibility_);
    tabs_.add(1, visibilityTiming_);
}

void PathActionControls::setShown(ovControl* control, bool shown) {
    tabs_.setShown(control, shown);
}

bool PathActionControls::isShown(const ovControl* control) const {
    return tabs_.isShown(control);
}

void PathActionControls::showTab(bool visibility) {
    tabs_.showTab(visibility);
}

// The lean slider serves several actions: as the lean, as "Banking", as "Offset Z" and as "Maximum
// Distance". A null tip leaves the previous one in place. The value is not set here; callers that
// need it reset do so themselves.
void PathActionControls::relabelLean(const char* label, const char* tip, double minimum, double maximum) {
    lean_->setTitle(label);
    if (tip != nullptr) lean_->setToolTip(tip);
    lean_->setRange(minimum, maximum, lean_->decimals());
    lean_->redraw();
}

// Fits the controls to the current action. With chosen true, values that meant something else
// under the previous action are reset; load() passes false because it fills in the stored values
// straight afterwards.
void PathActionControls::update(bool chosen) {
    const int item = action_->currentId();
    setShown(commonCenter_, false);
    setShown(lean_, true);
    const bool offset = item == kOffset;
    setShown(knob_, !offset);
    setShown(knobBox_, !offset);
    setShown(offsetY_, offset);
    setShown(offsetX_, offset);
    timing_->setEnabled(true);
    // These three are read before any branch changes the controls, as they are the only trace of
    // the previous action. A disabled knob means that it used no rotation, and a minimum of -500
    // that the lean slider already held an offset.
    const bool knobWasDisabled = knob_->isDisabled();
    const bool leanWasDisabled = lean_->isDisabled();
    const bool wasOffsetRange = lean_->minimum() == -kOffsetRange;
    bool knobOn = false, leanOn = false, faceOn = false;
    // Both clear the lean and leave knob, lean and face disabled, but Face Camera keeps its timing
    // and the knob's angle, while None gives up both.
    if (item == kNone || item == kFaceCamera) {
        if (item == kNone) timing_->setEnabled(false);
        relabelLean(animUiText(490, ""), nullptr, 0, 100);
        lean_->setValue(0.0);
        if (item == kNone) knob_->setAngle1(0.0);
    } else if (isRotating(item)) {
        setShown(commonCenter_, true);
        setShown(lean_, false);
        relabelLean(animUiText(490, ""), nullptr, 0, 100);
        lean_->setValue(0.0);
        // Going from None to Pitch X starts at angle 0, but going from Pitch X to Spin Y keeps the
        // angle, since the knob was already in use.
        if (chosen && knobWasDisabled) knob_->setAngle1(0.0);
        knobOn = true;
    } else if (item >= kFollow2D && item <= kFollow3DRollZ) {
        relabelLean(animUiText(493, "Banking"), kLeanTip, 0, 100);
        lean_->setHelpText(kLeanHelp);
        if (item == kFollow3DRollZ) {
            if (chosen && knobWasDisabled) knob_->setAngle1(0.0);
            knobOn = true;
        } else {
            // Follow 2D and Follow 3D have no roll, so no angle is left behind for readAction() to
            // pick up.
            knob_->setAngle1(0.0);
        }
        // A first step from None to Follow 2D starts with full banking and the front facing the
        // path; a further step to Follow 3D keeps whatever the user has set since.
        if (chosen && leanWasDisabled) {
            lean_->setValue(kFullLean);
            face_->selectItem(kFront);
        }
        leanOn = faceOn = true;
    } else if (offset) {
        // Coming from Pitch X the minimum is 0, so all three offsets start at 0. Coming from Free
        // Offset it is already -500, and the distance set there is carried over as Offset Z.
        if (chosen && !wasOffsetRange) {
            lean_->setValue(0.0);
            offsetY_->setValue(0.0);
            offsetX_->setValue(0.0);
        }
        relabelLean("Offset Z", "Sets the Z distance that objects will be\rmoved off of their path.", -kOffsetRange,
                    kOffsetRange);
        leanOn = true;
    } else if (item == kFreeOffset || item == kFreeOffsetTumble) {
        if (chosen && !wasOffsetRange) lean_->setValue(0.0);
        relabelLean(animUiText(418, "Maximum Distance"),
                    "Sets the most an object will be randomly offset away from its path.", -kOffsetRange, kOffsetRange);
        if (chosen && knobWasDisabled) knob_->setAngle1(0.0);
        // Free Offset leaves the knob in view but disabled; only the tumbling variant rotates.
        knobOn = item == kFreeOffsetTumble;
        leanOn = true;
    }
    // The flags are applied once, after all the branches, so that an item no branch handles ends
    // with knob, lean and face disabled.
    knob_->setEnabled(knobOn);
    lean_->setEnabled(leanOn);
    face_->setEnabled(faceOn);
    // This depends on the visibility menu alone, so one call of update() brings both tabs up to
    // date.
    visibilityTiming_->setEnabled(isFading(visibility_->currentId()));
}

// Copies every control, hidden or disabled ones included, which is why update() resets values an
// action does not use. The amounts are fixed to controls: 1 the knob, 2 the lean slider in
// whichever role it has, 3 Offset Y and 4 Offset X. load() must keep the same pairing.
void PathActionControls::readAction(AnimPathAction& staging, int command) const {
    staging.startTime = timing_->value();
    staging.endTime = timing_->value2();
    staging.amount1 = knob_->angle1();
    staging.amount2 = lean_->value();
    staging.amount3 = offsetY_->value();
    staging.amount4 = offsetX_->value();
    staging.useCommonCenter = commonCenter_->isChecked();
    staging.actionType = static_cast<AnimPathAction::ActionType>(actionTypeOfItem(action_->currentId()));
    // An id below the run of faces becomes Front and one above it Right, so the cast below stays
    // within the enumeration.
    const int face = std::clamp(face_->currentId(), kFront, kRight);
    staging.faceValue = static_cast<AnimPathAction::FaceValue>(face - kFront);
    // It is 1 only when the command comes from the action menu itself; a read caused by another
    // control writes 0.
    staging.randomSeed = command == kAction ? 1 : 0;
}

void PathActionControls::readVisibility(AnimVis& staging) const {
    // The clamp keeps the type between 0 for Visible and the distance from kVisible to kFadeOff.
    staging.visType = std::clamp(visibility_->currentId(), kVisible, kFadeOff) - kVisible;
    staging.startTime = visibilityTiming_->value();
    staging.endTime = visibilityTiming_->value2();
}

// The order matters: the action is selected first, update() then sets ranges and enabled states
// for it, and only then are the values filled in. Set earlier, they could be lost, as update()
// zeroes the lean for None and the angle for Follow 2D.
void PathActionControls::load(const AnimPathAction& action, const AnimVis& vis) {
    action_->selectItem(itemOfActionType(action.actionType));
    // A stored face outside the enumeration is shown as Front, whichever side it lies on.
    const int face = action.faceValue >= AnimPathAction::Front && action.faceValue <= AnimPathAction::Right
                         ? action.faceValue
                         : AnimPathAction::Front;
    face_->selectItem(kFront + face);
    update(false);
    timing_->setValue(action.startTime);
    timing_->setValue2(action.endTime);
    knob_->setAngle1(action.amount1);
    lean_->setValue(action.amount2);
    offsetY_->setValue(action.amount3);
    offsetX_->setValue(action.amount4);
    if (action.useCommonCenter)
        commonCenter_->check();
    else
        commonCenter_->uncheck();
    const int visType = vis.visType >= AnimVis::On && vis.visType <= AnimVis::FadeOff ? vis.visType : AnimVis::On;
    visibility_->selectItem(kVisible + visType);
    visibilityTiming_->setValue(vis.startTime);
    visibilityTiming_->setValue2(vis.endTime);
    // The call of update() above still saw the previous visibility choice, so the timing bar is
    // enabled or disabled again for the one just loaded.
    visibilityTiming_->setEnabled(isFading(kVisible + visType));
}

// Finds a slider by its control id. Ids of other controls, such as the menus or the rotation knob,
// give null, so callers must check the result.
ovSlider* PathActionControls::slider(int id) const {
    switch (id) {
    case kTiming: return timing_;
    case kLean: return lean_;
    case kOffsetY: return offsetY_;
    case kOffsetX: return offsetX_;
    case kVisibilityTiming: return visibilityTiming_;
    default: return nullptr;
    }
}

// Looks among the buttons of both tabs, including the pair now hidden, and gives null for an id
// that is not a tab button.
ovPictureButton* PathActionControls::tabButton(int id) const {
    const auto found = tabButtons_.find(id);
    return found != tabButtons_.end() ? found->second : nullptr;
}
