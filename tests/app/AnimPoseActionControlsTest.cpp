// The pose action and visibility tabs of the Animation Controls panel: what each action writes, which controls
// it shows, the seeds a choice draws, and that showing a pose never writes it.
#include "tests/app/AnimControlPanelFixture.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTickSource.h"

#include <string>

namespace {

using namespace animcontrols;
using A = PoseActionControls;

// The counter moves on with each read, so two reads in one run get different ticks even within the
// same millisecond. The checks below that a new choice gives a different seed would depend on
// timing with a real clock.
uint32_t ticks = 5000;
uint32_t nextTick() {
    return ++ticks;
}

class AnimPoseActionControlsTest : public AnimControlPanelTest {
protected:
    // The base SetUp comes first because it provides the title and panel used here. The mode is
    // set and the pose at segment 0 picked before the controls are fetched. A failed assertion in
    // SetUp keeps the test body from running with a null pointer.
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        ovSetTickSource(nextTick);
        setMode(true);
        pick(title->segment(0));
        controls = panel->actionControls();
        ASSERT_NE(controls, nullptr);
    }
    void TearDown() override {
        ovSetTickSource(nullptr);
        AnimControlPanelTest::TearDown();
    }
    // Always reads segment 0, whatever is selected, so a test can pick another segment and still
    // look at this pose. The cast is unchecked and relies on segment 0 being an AnimPose.
    AnimPose* pose() { return static_cast<AnimPose*>(title->segment(0)); }
    void chooseAction(int item) {
        controls->actionMenu()->selectItem(item);
        command(A::kAction, item);
    }
    void chooseVisibility(int item) {
        controls->visibilityMenu()->selectItem(item);
        command(A::kVisibility, item);
    }
    // Plays one whole gesture: the start event, the new slider state, then the event that reports
    // it. A negative value2 leaves the second handle alone, so drag(A::kAmount, -120) sets one
    // value and drag(A::kTiming, 20, 80) sets both.
    void drag(int id, double value, double value2 = -1) {
        command(id, Panel::kDragStart);
        controls->slider(id)->setValue(value);
        if (value2 >= 0) controls->slider(id)->setValue2(value2);
        command(id, 0);
    }

    A* controls = nullptr;
};

TEST_F(AnimPoseActionControlsTest, ActionsWriteTheirAmountsAndEachChoiceIsOneStepWithANewSeed) {
    int before = undoSteps();
    chooseAction(10246); // Spin Y
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(pose()->action().actionType, AnimPathAction::PoseSpin);
    EXPECT_TRUE(controls->isShown(controls->commonCenterBox()));
    EXPECT_FALSE(controls->isShown(controls->slider(A::kAmount)));
    EXPECT_FALSE(controls->knob()->isDisabled());
    const int32_t seed = pose()->action().randomSeed;
    EXPECT_GT(seed, 1);
    command(A::kRotation, Panel::kDragStart);
    controls->knob()->setAngle1(90);
    command(A::kRotation, 0);
    EXPECT_EQ(pose()->action().amount1, 90);
    controls->commonCenterBox()->check();
    // Counted again here, because the knob gesture above lies between this point and the first
    // count.
    before = undoSteps();
    command(A::kCommonCenter, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_TRUE(pose()->action().useCommonCenter);
    drag(A::kTiming, 20, 80);
    EXPECT_EQ(pose()->action().startTime, 20);
    EXPECT_EQ(pose()->action().endTime, 80);
    EXPECT_EQ(pose()->action().randomSeed, seed) << "Timing keeps the seed";
    // The same item is chosen again, so a new seed cannot come from a change of action type.
    chooseAction(10246);
    EXPECT_NE(pose()->action().randomSeed, seed) << "a choice draws a new seed";

    chooseAction(10250); // Free Offset
    EXPECT_EQ(std::string(controls->slider(A::kAmount)->title()), "Maximum Distance");
    // One slider serves several actions and writes a different field for each: amount2 here for
    // Free Offset, amount1 for Title Roll Up below.
    drag(A::kAmount, -120);
    EXPECT_EQ(pose()->action().amount2, -120);
    chooseAction(10241); // Title Roll Up
    EXPECT_EQ(std::string(controls->slider(A::kAmount)->title()), "Rate");
    drag(A::kAmount, 300);
    EXPECT_EQ(pose()->action().amount1, 300);
    chooseAction(A::kHoldStill);
    EXPECT_TRUE(controls->slider(A::kTiming)->isDisabled());
    EXPECT_TRUE(controls->slider(A::kAmount)->isDisabled());
}

TEST_F(AnimPoseActionControlsTest, OffsetAfterAnotherActionZeroesItsSlidersAndAgainKeepsThem) {
    chooseAction(10245); // Pitch X
    chooseAction(A::kOffset);
    EXPECT_EQ(std::string(controls->slider(A::kAmount)->title()), "Offset Z");
    EXPECT_TRUE(controls->isShown(controls->slider(A::kOffsetY)));
    EXPECT_FALSE(controls->isShown(controls->knob()));
    // Three different values show a mix-up of fields: the Z slider goes to amount2, Y to amount3
    // and X to amount4.
    drag(A::kAmount, 40);
    drag(A::kOffsetY, -30);
    drag(A::kOffsetX, 25);
    EXPECT_EQ(pose()->action().amount2, 40);
    EXPECT_EQ(pose()->action().amount3, -30);
    EXPECT_EQ(pose()->action().amount4, 25);
    chooseAction(A::kOffset);
    EXPECT_EQ(controls->slider(A::kAmount)->value(), 40) << "Offset again keeps the values";
    EXPECT_EQ(pose()->action().amount3, -30);
    // Leaving Offset and coming back counts as a new start, so 40, -30 and 25 all give way to 0.
    chooseAction(10245);
    chooseAction(A::kOffset);
    EXPECT_EQ(controls->slider(A::kAmount)->value(), 0);
    EXPECT_EQ(controls->slider(A::kOffsetY)->value(), 0);
    EXPECT_EQ(controls->slider(A::kOffsetX)->value(), 0);
}

TEST_F(AnimPoseActionControlsTest, TheVisibilityTabWritesTheFadeAndDisablesTimingWhenNotFading) {
    command(A::kVisibilityTab, 0);
    EXPECT_TRUE(controls->showsVisibilityTab());
    chooseVisibility(A::kVisibleItem + 1);
    EXPECT_EQ(pose()->vis().visType, AnimVis::Off);
    EXPECT_TRUE(controls->slider(A::kFadeTiming)->isDisabled()) << "no fade for Invisible";
    chooseVisibility(A::kVisibleItem + 2);
    EXPECT_FALSE(controls->slider(A::kFadeTiming)->isDisabled());
    drag(A::kFadeTiming, 10, 60);
    EXPECT_EQ(pose()->vis().visType, AnimVis::FadeOn);
    EXPECT_EQ(pose()->vis().startTime, 10);
    EXPECT_EQ(pose()->vis().endTime, 60);
    command(A::kMotionTabBack, 0);
    EXPECT_FALSE(controls->showsVisibilityTab());
}

TEST_F(AnimPoseActionControlsTest, ATransitionsNoneShowsAsHoldStillWithoutWritingThePose) {
    // Written straight into the pose, past the panel, so this adds no undo step of its own.
    pose()->action().actionType = AnimPathAction::None;
    const int before = undoSteps();
    // Picking another segment and then the pose again makes the panel load the pose afresh.
    pick(title->segment(2));
    pick(title->segment(0));
    EXPECT_EQ(controls->actionMenu()->currentId(), A::kHoldStill);
    EXPECT_EQ(pose()->action().actionType, AnimPathAction::None) << "kept until an edit";
    EXPECT_EQ(undoSteps(), before);
    // The evaluation places the ball alike for both.
    auto placed = [&]() {
        // Going to 3 first makes the step to 2 a real change of time on the second call too, when
        // the time already stands at 2.
        tracks().setCurrentTime(3, true);
        tracks().setCurrentTime(2, true);
        return (*title->segment(0)->elementCaches().begin())->nodeTransform().matrix();
    };
    const Matrix4 none = placed();
    pose()->action().actionType = AnimPathAction::PoseNone;
    const Matrix4 holdStill = placed();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(none.m[r][c], holdStill.m[r][c]);
}

TEST_F(AnimPoseActionControlsTest, NothingIsRecordedWithoutAnObjectPose) {
    // With segment 1 selected the edits have no pose to go to. A leak into segment 0 would show as
    // PoseSpin below.
    pick(title->segment(1));
    const int before = undoSteps();
    chooseAction(10246);
    drag(A::kTiming, 30, 70);
    chooseVisibility(A::kVisibleItem + 3);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(pose()->action().actionType, AnimPathAction::None);
}

} // namespace
