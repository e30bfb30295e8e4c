// The pose action and visibility tabs: where their controls stand, what each action makes of the rotation knob
// and the amount sliders, and how the blocks are read and shown.
#include "panels/animation/PoseActionControls.h"

#include "animation/AnimPathAction.h"
#include "animation/AnimVis.h"
#include "panels/animation/AnimControlColours.h"
#include "panels/animation/AnimUiText.h"
#include "panels/animation/VellAnimPane.h"
#include "panels/animation/AnimValueSlider.h"
#include "panels/animation/PoseControlResources.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"

#include <algorithm>

namespace {

// The origin of the action part inside the pane. Positions in this file go through at(), which
// adds it; the caption alone is placed in pane coordinates, and its bottom edge meets kTop.
constexpr int kLeft = 604;
constexpr int kTop = 31;
constexpr int kMotionPicture = 1182;
constexpr int kMotionPressedPicture = 1183;
constexpr int kVisibilityPicture = 1184;
constexpr int kVisibilityPressedPicture = 1185;
constexpr const char* kPerSecondTip = "Sets the distance that the objects will\rmove per second.";
constexpr const char* kRangeTip = "Sets the range away from the pose that\rthe objects will be moved.";
constexpr const char* kMotionTabTip = "Displays actions that cause objects to\rmove during the pose.";
constexpr const char* kVisibilityTabTip = "Displays actions that make objects\rvisible or invisible.";

// Turns a place within the action part into a pane rectangle: at(10, 58, 205, 34) gives left 614,
// top 89, right 819 and bottom 123.
ovRect at(int x, int y, int width, int height) {
    return ovRect(kLeft + x, kTop + y, kLeft + x + width, kTop + y + height);
}

// A slider with two ends: value() is the start and value2() the finish, which is how readAction()
// and readVisibility() take them.
ovSlider* timingSlider(ovWindow* parent, int id, double first, double second) {
    ovSliderOptions options;
    options.maximum = 100.0;
    options.value = first;
    options.editFields = true;
    options.rangeMode = true;
    options.labelMode = ovSlider::kTitleAbove;
    auto* slider = makeAnimValueSlider(animUiText(318, "Timing"), at(10, 58, 205, 34), parent, id, options);
    slider->setValue2(second);
    return slider;
}

// Needs the ids from kPitchX to kFreeTumble to stay consecutive: Pitch X, Spin Y, Roll Z and Free
// Tumble. They use the knob's angle and no amount.
bool isRotating(int item) {
    return item >= PoseActionControls::kPitchX && item <= PoseActionControls::kFreeTumble;
}

bool isTitleMove(int item) {
    return item >= PoseActionControls::kTitleRollUp && item <= PoseActionControls::kTitleCrawlLeft;
}

} // namespace

PoseActionControls::PoseActionControls(VellAnimPane* window, std::vector<ovControl*>& owned) : owned_(owned) {
    // The picture numbers of the tab buttons are registered before the buttons are built.
    registerPoseControlResources();
    const ovColor colour = animControlColour(AnimControlColour::ObjectPose);
    auto* caption =
        keep(new ovCaption(ovRect(604, 5, 833, 31), window, animUiText(399, "   Pose Actions"), 1, 0, &colour, true));
    caption->setToolTip("Pose actions are little motions you can\rgive objects to \"keep them alive\" while\r"
                        "basically sitting at a pose.");
    caption->setHelpText("An action lasts for the length of the pose.");
    buildMotion(window);
    buildVisibility(window);
    // Comes last, when both tabs hold their controls, and brings the motion tab to the front.
    showTab(false);
}

// Both tabs carry their own pair of buttons at the same two places, with different command ids, so
// switching tabs swaps the pair and the pictures never have to change. isTabCommand() accepts the
// four ids.
void PoseActionControls::addTabButtons(VellAnimPane* window, int tab, int motionId, int visibilityId) {
    // The button of the tab's own window is drawn pressed.
    auto* motion = keep(new ovPictureButton(at(2, 2, 24, 24), window, motionId, 0));
    motion->setNormalPicture(tab == 0 ? kMotionPressedPicture : kMotionPicture);
    motion->setToolTip(kMotionTabTip);
    auto* visibility = keep(new ovPictureButton(at(28, 2, 24, 24), window, visibilityId, 0));
    visibility->setNormalPicture(tab == 1 ? kVisibilityPressedPicture : kVisibilityPicture);
    visibility->setToolTip(kVisibilityTabTip);
    tabs_.add(tab, motion);
    tabs_.add(tab, visibility);
}

void PoseActionControls::buildMotion(VellAnimPane* window) {
    addTabButtons(window, 0, kMotionTab, kVisibilityTab);
    // 35 - kTop + 4 is 8, the same height as the visibility menu on the other tab.
    action_ = keep(new ovMenu(at(55, 35 - kTop + 4, 138, 17), window, kAction, 0, nullptr, false));
    action_->setTitle(animUiText(400, "Action"), true, false);
    const char* names[] = {"Hold Still",       "Title Roll Up", "Title Roll Down", "Title Crawl Right",
                           "Title Crawl Left", "Pitch X",       "Spin Y",          "Roll Z",
                           "Free Tumble",      "Offset",        "Free Offset",     "Free Offset w/ Tumble",
                           "Free Arches"};
    // The order of the names is the order of the ids: index 5, Pitch X, gets 10245 (kPitchX), and
    // index 12, Free Arches, gets 10252 (kFreeArches). A name put in between shifts the ids after
    // it, and with them the range tests and the stored types.
    for (int i = 0; i < 13; ++i) action_->addItem(animUiText(401 + i, names[i]), kHoldStill + i);
    action_->selectItem(kHoldStill);
    action_->setToolTip("Choose the type of action.");
    timing_ = keep(timingSlider(window, kTiming, 0, 100));
    timing_->setToolTip("Sets how far through the pose the action\rwill start and finish.");
    timing_->setHelpText("The timing bar represents the duration of\rthe pose segment.\r\rThe white arrow sets when "
                         "the action starts.\r\rThe black arrow sets when the action finishes.");
    // Times 257 widens an 8-bit grey to 16 bits: 170 becomes 43690, hex AAAA.
    const ovColor group(170 * 257, 170 * 257, 170 * 257);
    knobBox_ = keep(new ovFill(at(10, 96, 205, 52), window, group, false));
    knob_ = keep(
        new ovDirectionKnob(animUiText(417, "Rotation"), at(12, 98, 200, 48), window, kRotation, 0, 0, false, true));
    knob_->setToolTip("Sets the amount of rotation in degrees\rfor the selected action.");
    knob_->disable();
    // One slider serves several actions: its title, range and tip change with the action, so its
    // number has a meaning only together with the item the menu shows.
    amount_ = keep(makeRangeAnimSlider(window, "", at(10, 152, 205, 34), kAmount, 0, 100));
    amount_->setToolTip(kPerSecondTip);
    amount_->disable();
    // The offset sliders stand where the knob and its box are, and the check box overlaps the
    // amount slider, so update() shows one or the other.
    offsetY_ = keep(makeRangeAnimSlider(window, "Offset Y", at(10, 96, 205, 26), kOffsetY, -500, 500));
    offsetY_->setToolTip("Sets the Y distance that objects will be\rmoved away from the pose.");
    offsetX_ = keep(makeRangeAnimSlider(window, "Offset X", at(10, 124, 205, 26), kOffsetX, -500, 500));
    offsetX_->setToolTip("Sets the X distance that objects will be\rmoved away from the pose.");
    commonCenter_ = keep(new ovCheckbox(at(12, 156, 150, 17), window, "Use Common Center", kCommonCenter, {}));
    commonCenter_->setToolTip("Sets the rotation pivot at the center of\rall the objects on the track.");
    commonCenter_->setHelpText("When OFF sets the rotation pivot at the\rcenter of each object.");
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (ovControl* control :
         {static_cast<ovControl*>(action_), static_cast<ovControl*>(timing_), static_cast<ovControl*>(knobBox_),
          static_cast<ovControl*>(knob_), static_cast<ovControl*>(amount_), static_cast<ovControl*>(offsetY_),
          static_cast<ovControl*>(offsetX_), static_cast<ovControl*>(commonCenter_)})
        tabs_.add(0, control);
    // This matches Hold Still, selected above, which shows the knob and the amount slider
    // disabled.
    setShown(offsetY_, false);
    setShown(offsetX_, false);
    setShown(commonCenter_, false);
}

void PoseActionControls::buildVisibility(VellAnimPane* window) {
    addTabButtons(window, 1, kMotionTabBack, kVisibilityTabShown);
    visibility_ = keep(new ovMenu(at(55, 8, 138, 17), window, kVisibility, 0, nullptr, false));
    fillVisibilityMenu(*visibility_, kVisibleItem);
    fadeTiming_ = keep(timingSlider(window, kFadeTiming, 0, 0));
    describeFadeTiming(*fadeTiming_);
    tabs_.add(1, visibility_);
    tabs_.add(1, fadeTiming_);
}

void PoseActionControls::setShown(ovControl* control, bool shown) {
    tabs_.setShown(control, shown);
}

bool PoseActionControls::isShown(const ovControl* control) const {
    return tabs_.isShown(control);
}

void PoseActionControls::showTab(bool visibility) {
    tabs_.showTab(visibility);
}

// Types and items must run in the same order, since a plain offset converts them: the type five
// above PoseNone gives 10245, Pitch X. A type outside the pose actions shows as Hold Still.
int PoseActionControls::itemOfActionType(int actionType) {
    if (actionType < AnimPathAction::PoseNone || actionType > AnimPathAction::PoseFreeWanderTumble2) return kHoldStill;
    return kHoldStill + (actionType - AnimPathAction::PoseNone);
}

int PoseActionControls::actionTypeOfItem(int item) {
    if (item < kHoldStill || item > kFreeArches) return AnimPathAction::PoseNone;
    return AnimPathAction::PoseNone + (item - kHoldStill);
}

// Changes the slider's look and keeps its decimals, but sets no value: update() and load() decide
// whether the old number still means something.
void PoseActionControls::relabelAmount(const char* label, double minimum, double maximum, bool enabled) {
    amount_->setTitle(label);
    amount_->setRange(minimum, maximum, amount_->decimals());
    amount_->setCurve(false, 0.0);
    amount_->setEnabled(enabled);
    amount_->redraw();
}

// Takes the action from the menu, so the menu has to be set first. Values reset here on a load are
// provisional, as load() writes the stored ones afterwards.
void PoseActionControls::update(bool chosen) {
    const int item = action_->currentId();
    setShown(commonCenter_, false);
    setShown(amount_, true);
    const bool offset = item == kOffset;
    setShown(knob_, !offset);
    setShown(knobBox_, !offset);
    setShown(offsetY_, offset);
    setShown(offsetX_, offset);
    timing_->setEnabled(true);
    // The former states are noted before the branches below change them: they tell whether the
    // numbers of the previous action may stay.
    const bool knobWasDisabled = knob_->isDisabled();
    const bool amountWasDisabled = amount_->isDisabled();
    // A minimum of -500 marks the previous action as Offset or one of the free ones, the two
    // branches that pass that minimum to relabelAmount().
    const bool wasOffsetRange = amount_->minimum() == -500.0;
    if (item == kHoldStill) {
        timing_->setEnabled(false);
        relabelAmount(animUiText(414, ""), 0, 100, false);
        amount_->setValue(0.0);
        knob_->disable();
    } else if (isRotating(item)) {
        setShown(commonCenter_, true);
        setShown(amount_, false);
        relabelAmount("", 0, 100, false);
        amount_->setValue(0.0);
        knob_->enable();
        // A knob that was already enabled keeps its angle, so 90 set for Pitch X carries over to
        // Spin Y.
        if (knobWasDisabled) knob_->setAngle1(0.0);
    } else if (offset) {
        // Going from Free Offset at 120 to Offset keeps 120 as Offset Z, as both use the same
        // range. Coming from Hold Still, the three distances start at 0.
        if (chosen && !wasOffsetRange) {
            amount_->setValue(0.0);
            offsetY_->setValue(0.0);
            offsetX_->setValue(0.0);
        }
        relabelAmount("Offset Z", -500, 500, true);
        knob_->disable();
    } else if (item >= kFreeOffset && item <= kFreeArches) {
        if (chosen && !wasOffsetRange) amount_->setValue(0.0);
        relabelAmount(animUiText(418, "Maximum Distance"), -500, 500, true);
        if (chosen && knobWasDisabled) knob_->setAngle1(0.0);
        knob_->setEnabled(item != kFreeOffset);
    } else if (isTitleMove(item)) {
        knob_->disable();
        relabelAmount(animUiText(416, "Rate"), 0, 1000, true);
        // After Hold Still or a rotation the slider was disabled and the rate starts at 0; from
        // one title move to another it stays.
        if (amountWasDisabled) amount_->setValue(0.0);
    }
    const int shown = visibility_->currentId();
    // The first two items have no fade to time. As this state is settled here too, a visibility
    // choice needs update() just as an action choice does.
    fadeTiming_->setEnabled(shown != kVisibleItem && shown != kVisibleItem + 1);
}

// Writes the amounts the current action uses and leaves the others in `staging` as they were.
// amount1 is the knob's angle or, for a title move, the rate; amount2 is the distance from the
// amount slider.
void PoseActionControls::readAction(AnimPathAction& staging, int command) {
    const int item = action_->currentId();
    staging.actionType = static_cast<AnimPathAction::ActionType>(actionTypeOfItem(item));
    staging.startTime = timing_->value();
    staging.endTime = timing_->value2();
    staging.randomSeed = command == kAction ? 1 : 0;
    if (item == kHoldStill) {
        staging.amount1 = 0.0;
    } else if (isTitleMove(item)) {
        staging.amount1 = amount_->value();
        amount_->setToolTip(kPerSecondTip);
    } else if (isRotating(item)) {
        staging.amount1 = knob_->angle1();
        staging.useCommonCenter = commonCenter_->isChecked();
    } else if (item == kOffset) {
        staging.amount2 = amount_->value();
        staging.amount3 = offsetY_->value();
        staging.amount4 = offsetX_->value();
        amount_->setToolTip("Sets the Z distance that objects will be\rmoved away from the pose.");
    } else if (item == kFreeOffset) {
        staging.amount2 = amount_->value();
        amount_->setToolTip(kRangeTip);
    } else {
        // Free Offset w/ Tumble and Free Arches get here, the items that use the knob and the
        // amount slider together.
        staging.amount1 = knob_->angle1();
        staging.amount2 = amount_->value();
        amount_->setToolTip(kRangeTip);
    }
}

void PoseActionControls::readVisibility(AnimVis& staging) const {
    // The items follow the order of the stored types: item 10265 less 10263 stores 2.
    staging.visType = visibility_->currentId() - kVisibleItem;
    staging.startTime = fadeTiming_->value();
    staging.endTime = fadeTiming_->value2();
}

// The order matters: the menu is selected first, update(false) sets the ranges and shown controls
// for that item, and then the values go in, replacing what update() reset.
void PoseActionControls::load(const AnimPathAction& action, const AnimVis& vis) {
    const int item = itemOfActionType(action.actionType);
    action_->selectItem(item);
    update(false);
    timing_->setValue(action.startTime);
    timing_->setValue2(action.endTime);
    // Cleared for the actions that do not use them, so the distances of a pose shown before do not
    // linger.
    offsetY_->setValue(0.0);
    offsetX_->setValue(0.0);
    if (item == kHoldStill) {
        amount_->setValue(0.0);
        knob_->setAngle1(0.0);
    } else if (isRotating(item)) {
        amount_->setValue(0.0);
        knob_->setAngle1(action.amount1);
    } else if (item == kOffset) {
        amount_->setValue(action.amount2);
        offsetY_->setValue(action.amount3);
        offsetX_->setValue(action.amount4);
        knob_->setAngle1(0.0);
    } else if (item == kFreeOffset) {
        amount_->setValue(action.amount2);
        knob_->setAngle1(0.0);
    } else if (isTitleMove(item)) {
        amount_->setValue(action.amount1);
        knob_->setAngle1(0.0);
    } else {
        knob_->setAngle1(action.amount1);
        amount_->setValue(action.amount2);
    }
    if (action.useCommonCenter)
        commonCenter_->check();
    else
        commonCenter_->uncheck();
    // A stored type outside On to FadeOff shows as On; the block itself is not changed.
    const int visType = vis.visType >= AnimVis::On && vis.visType <= AnimVis::FadeOff ? vis.visType : AnimVis::On;
    visibility_->selectItem(kVisibleItem + visType);
    fadeTiming_->setValue(vis.startTime);
    fadeTiming_->setValue2(vis.endTime);
    // update() ran while the menu still showed the former visibility, so the enabled state is
    // settled again for the loaded type.
    fadeTiming_->setEnabled(visType == AnimVis::FadeOn || visType == AnimVis::FadeOff);
}

// Null for an id that is not one of these sliders.
ovSlider* PoseActionControls::slider(int id) const {
    switch (id) {
    case kTiming: return timing_;
    case kAmount: return amount_;
    case kOffsetY: return offsetY_;
    case kOffsetX: return offsetX_;
    case kFadeTiming: return fadeTiming_;
    default: return nullptr;
    }
}
