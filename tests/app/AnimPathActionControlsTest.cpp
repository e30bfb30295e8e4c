// The path action and visibility tabs of the object transition window: what a choice of action resets and keeps,
// the seed a choice draws, the Timing that follows the visibility, and one undo step per gesture and per choice.
#include "tests/app/AnimControlPanelFixture.h"

#include "animation/AnimTransition.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTickSource.h"

#include <string>

namespace {

using namespace animcontrols;
using A = PathActionControls;

// Stands in for the clock, so seeds can be predicted. Each call returns a new number above 9000,
// which makes two choices in a row draw different seeds. The count runs on from test to test, so
// no test may expect an exact value.
uint32_t ticks = 9000;
uint32_t nextTick() {
    return ++ticks;
}

// Puts the panel in advanced mode on the title's transition, the segment between its two poses,
// and takes hold of the path action controls. The tick source is replaced for the length of each
// test and taken out again before the base fixture closes down.
class AnimPathActionControlsTest : public AnimControlPanelTest {
protected:
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        ovSetTickSource(nextTick);
        setMode(true);
        pick(title->segment(1));
        controls = panel->pathActionControls();
        ASSERT_NE(controls, nullptr);
    }
    void TearDown() override {
        ovSetTickSource(nullptr);
        AnimControlPanelTest::TearDown();
    }
    // The cast is unchecked and holds because the fixture lays segment 1 out as a transition. A
    // changed layout would make it wrong without any failure here.
    AnimTransition* transition() { return static_cast<AnimTransition*>(title->segment(1)); }
    void chooseAction(int item) {
        controls->actionMenu()->selectItem(item);
        command(A::kAction, item);
    }
    // Plays a whole slider gesture: the start command, the new value, then the command that ends
    // it. The start comes before the value changes, so the undo step can hold the old state. A
    // negative value2 leaves the second handle alone, so only ranges from zero up can be dragged
    // with it.
    void drag(int id, double value, double value2 = -1) {
        command(id, Panel::kDragStart);
        controls->slider(id)->setValue(value);
        if (value2 >= 0) controls->slider(id)->setValue2(value2);
        command(id, 0);
    }

    A* controls = nullptr;
};

// Coming from no action, a follow action starts with a lean of 100 and the front face. Choosing
// the same action again is no change of kind, so the 40 and the top face set in between must
// survive.
TEST_F(AnimPathActionControlsTest, FollowAfterNoneLeansFullyFacingFrontAndAgainKeepsTheLean) {
    chooseAction(A::kNone);
    chooseAction(A::kFollow3D);
    EXPECT_EQ(transition()->pathAction.actionType, AnimPathAction::Follow3D);
    EXPECT_EQ(controls->slider(A::kLean)->value(), 100);
    EXPECT_EQ(transition()->pathAction.amount2, 100);
    EXPECT_EQ(transition()->pathAction.faceValue, AnimPathAction::Front);
    EXPECT_EQ(std::string(controls->slider(A::kLean)->title()), "Banking");
    EXPECT_FALSE(controls->faceMenu()->isDisabled());
    EXPECT_TRUE(controls->knob()->isDisabled());
    // Menu items for the face are numbered from kFront, so the item less kFront is the value
    // stored in the path action.
    controls->faceMenu()->selectItem(A::kFront + AnimPathAction::Top);
    int before = undoSteps();
    command(A::kFace, A::kFront + AnimPathAction::Top);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(transition()->pathAction.faceValue, AnimPathAction::Top);
    drag(A::kLean, 40);
    chooseAction(A::kFollow3D);
    EXPECT_EQ(transition()->pathAction.amount2, 40) << "chosen again it keeps the lean";
    EXPECT_EQ(transition()->pathAction.faceValue, AnimPathAction::Top);
    chooseAction(A::kFollow3DRollZ);
    EXPECT_FALSE(controls->knob()->isDisabled());
    chooseAction(A::kNone);
    EXPECT_TRUE(controls->slider(A::kTiming)->isDisabled());
    EXPECT_TRUE(controls->slider(A::kLean)->isDisabled());
    EXPECT_TRUE(controls->faceMenu()->isDisabled());
}

// Z, Y and X offsets are stored in amount2, amount3 and amount4. They are set twice: a different
// action in between clears them, while choosing the offset again directly keeps 40, -30 and 25.
// The slider for Z is the one that serves as banking elsewhere, hence the checks of its title.
TEST_F(AnimPathActionControlsTest, OffsetAfterPitchZeroesItsSlidersAndAgainKeepsThem) {
    chooseAction(A::kOffset);
    drag(A::kLean, 40);
    drag(A::kOffsetY, -30);
    drag(A::kOffsetX, 25);
    chooseAction(A::kPitchX);
    EXPECT_TRUE(controls->isShown(controls->commonCenterBox()));
    EXPECT_FALSE(controls->isShown(controls->slider(A::kLean)));
    chooseAction(A::kOffset);
    EXPECT_EQ(std::string(controls->slider(A::kLean)->title()), "Offset Z");
    EXPECT_FALSE(controls->isShown(controls->knob()));
    EXPECT_TRUE(controls->isShown(controls->slider(A::kOffsetY)));
    for (int id : {A::kLean, A::kOffsetY, A::kOffsetX}) EXPECT_EQ(controls->slider(id)->value(), 0) << id;
    EXPECT_EQ(transition()->pathAction.amount3, 0);
    drag(A::kLean, 40);
    drag(A::kOffsetY, -30);
    drag(A::kOffsetX, 25);
    chooseAction(A::kOffset);
    EXPECT_EQ(transition()->pathAction.actionType, AnimPathAction::PathWander);
    EXPECT_EQ(transition()->pathAction.amount2, 40);
    EXPECT_EQ(transition()->pathAction.amount3, -30);
    EXPECT_EQ(transition()->pathAction.amount4, 25);
    chooseAction(A::kFreeOffsetTumble);
    EXPECT_EQ(transition()->pathAction.actionType, AnimPathAction::PathFreeWanderTumble);
    EXPECT_EQ(std::string(controls->slider(A::kLean)->title()), "Maximum Distance");
}

TEST_F(AnimPathActionControlsTest, EachChoiceDrawsASeedAndIsOneStepAndTimingKeepsTheSeed) {
    const double blending = 0.6;
    // Set directly on the transition, so the check below shows that choosing an action leaves a
    // value alone that it does not own.
    transition()->pathAction.blendingRange = blending;
    int before = undoSteps();
    chooseAction(10152); // Spin Y
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(transition()->pathAction.actionType, AnimPathAction::Spin);
    // Kept to compare twice: dragging the timing must leave the seed as it is, and choosing the
    // very same action again must replace it.
    const int32_t seed = transition()->pathAction.randomSeed;
    EXPECT_GT(seed, 9000) << "the seed comes from the tick source";
    EXPECT_EQ(transition()->pathAction.blendingRange, blending);
    before = undoSteps();
    drag(A::kTiming, 20, 80);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(transition()->pathAction.startTime, 20);
    EXPECT_EQ(transition()->pathAction.endTime, 80);
    EXPECT_EQ(transition()->pathAction.randomSeed, seed);
    command(A::kRotation, Panel::kDragStart);
    controls->knob()->setAngle1(270);
    command(A::kRotation, 0);
    EXPECT_EQ(transition()->pathAction.amount1, 270);
    // The box changes before its command arrives, as with a real click, so the command finds the
    // new state in the control.
    controls->commonCenterBox()->check();
    before = undoSteps();
    command(A::kCommonCenter, 0);
    EXPECT_EQ(undoSteps() - before, 1) << "the box records before it applies";
    EXPECT_TRUE(transition()->pathAction.useCommonCenter);
    chooseAction(10152);
    EXPECT_NE(transition()->pathAction.randomSeed, seed);
    before = undoSteps();
    command(A::kAction, Panel::kDragStart);
    EXPECT_EQ(undoSteps(), before) << "a menu closed without a choice";
}

TEST_F(AnimPathActionControlsTest, TheVisibilityTimingIsEnabledOnlyForTheFades) {
    command(A::kVisibilityTab, 0);
    EXPECT_TRUE(controls->showsVisibilityTab());
    struct Case {
        int item;
        int visType;
        bool timing;
    } cases[] = {{A::kVisible, AnimVis::On, false},
                 {A::kVisible + 1, AnimVis::Off, false},
                 {A::kVisible + 2, AnimVis::FadeOn, true},
                 {A::kFadeOff, AnimVis::FadeOff, true}};
    for (const Case& c : cases) {
        // The menu takes the item before the command is sent, and the undo count is read in
        // between, so the difference belongs to the command alone.
        controls->visibilityMenu()->selectItem(c.item);
        const int before = undoSteps();
        command(A::kVisibility, c.item);
        EXPECT_EQ(undoSteps() - before, 1) << c.item;
        EXPECT_EQ(transition()->vis.visType, c.visType);
        EXPECT_EQ(!controls->slider(A::kVisibilityTiming)->isDisabled(), c.timing) << c.item;
    }
    // The loop ended on the fade off, which leaves the timing slider enabled for this drag. A row
    // added after it without a fade would leave the slider disabled.
    drag(A::kVisibilityTiming, 10, 60);
    EXPECT_EQ(transition()->vis.startTime, 10);
    EXPECT_EQ(transition()->vis.endTime, 60);
    EXPECT_EQ(std::string(controls->visibilityMenu()->toolTip()), "Choose what this visibility action will do.");
    // Selecting the pose and coming back makes the panel load the transition anew. The open tab
    // has to stay, and the menu has to find the fade off again from the stored visibility.
    pick(title->segment(0));
    pick(title->segment(1));
    EXPECT_TRUE(controls->showsVisibilityTab()) << "loading a transition keeps the tab";
    EXPECT_EQ(controls->visibilityMenu()->currentId(), A::kFadeOff);
    command(A::kMotionTabBack, 0);
    EXPECT_FALSE(controls->showsVisibilityTab());
    ASSERT_NE(controls->tabButton(A::kMotionTab), nullptr);
    EXPECT_NE(controls->tabButton(A::kMotionTab)->normalPicture(), nullptr) << "the tab pictures are compiled in";
}

} // namespace
