// The warp pose controls of the Animation Controls panel: what each control writes into the pose's warp, how the
// warp is shown (limits doubled, smoothing and propagation in hundredths), which controls a style enables, and
// that edits outside a warp track change nothing.
#include "tests/app/AnimControlPanelFixture.h"

#include "animation/AnimPose.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

#include <functional>

namespace {

using namespace animcontrols;
using W = WarpPoseControls;

// The helpers and pointers used by the case table are public for a language reason: each TEST_F is
// a derived class, and C++ does not let it reach protected members through a reference to its
// base, which is what the table's lambdas receive.
class AnimWarpPoseControlsTest : public AnimControlPanelTest {
public:
    using AnimControlPanelTest::command;

protected:
    // Builds a warp track of pose, transition, pose behind the title track and ends with its first
    // pose picked. The warps are set before the pick, so the panel finds one when it shows the
    // pose.
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        VellTrackManager::NewTrack afterTitle;
        afterTitle.insertAfter = tracks().trackCount() - 1;
        warpTrack = tracks().addTrack("Warp Track.1", {}, AnimTrack::kWarpTrack, afterTitle);
        ASSERT_NE(warpTrack, nullptr);
        // The track was inserted after the last row, so it is now the last row itself, and that
        // index addresses it in the inserts below.
        const int row = tracks().trackCount() - 1;
        ASSERT_EQ(tracks().insertSegment(row, false, 0, 9, nullptr, false, false, nullptr), 0);
        ASSERT_EQ(tracks().insertSegment(row, false, 20, 29, nullptr, false, false, nullptr), 0);
        ASSERT_EQ(tracks().insertSegment(row, true, 10, 19, nullptr, false, false, nullptr), 0);
        for (AnimTrackSegment* segment : warpTrack->segments())
            if (!segment->isTransition()) segment->setWarpInstance(WarpInstance());
        setMode(true);
        pick(warpTrack->segment(0));
        controls = panel->warpControls();
        ASSERT_NE(controls, nullptr);
    }

public:
    // Returns the live warp, so a test can write to it behind the panel's back. Index 0 and 2 are
    // the poses. Index 1 is the transition, to which SetUp gives no warp, so it must not be asked
    // for here.
    WarpInstance& warp(int index = 0) { return *warpTrack->segment(index)->warpInstance(); }
    void choose(int menu, int item) {
        controls->menu(menu)->selectItem(item);
        command(menu, item);
    }
    // Begins with the drag start, which belongs to the one undo step of the gesture, and stores
    // the value with the closing command.
    void drag(int slider, double value) {
        command(slider, Panel::kDragStart);
        controls->slider(slider)->setValue(value);
        command(slider, 0);
    }

    AnimTrack* warpTrack = nullptr;
    W* controls = nullptr;
};

TEST_F(AnimWarpPoseControlsTest, EachControlWritesItsWarpField) {
    // The rows run in order on the same warp, so later ones meet what earlier ones left: the
    // amount of -40 is replaced by 60 near the end. Where the scales differ, the numbers show it:
    // 900 on the limits slider is stored as 450, 150 on Propagation as 1.5, and -20 on the easy
    // smoothing as -0.2.
    struct Case {
        const char* name;
        std::function<void(AnimWarpPoseControlsTest&)> edit;
        std::function<bool(const WarpInstance&)> holds;
    } cases[] = {
        {"Twist From Center", [](AnimWarpPoseControlsTest& t) { t.choose(W::kStyle, kWarpTwistFromCenter); },
         [](const WarpInstance& w) { return w.style == kWarpTwistFromCenter; }},
        {"Z Axis", [](AnimWarpPoseControlsTest& t) { t.choose(W::kAxis, kWarpAxisZ); },
         [](const WarpInstance& w) { return w.axis == kWarpAxisZ; }},
        {"Warp Globally", [](AnimWarpPoseControlsTest& t) { t.choose(W::kSpace, kWarpSpaceGlobal); },
         [](const WarpInstance& w) { return w.globLoc == kWarpSpaceGlobal; }},
        {"Warp Pos+Rot", [](AnimWarpPoseControlsTest& t) { t.choose(W::kWhatToWarp, kWarpPositionRotation); },
         [](const WarpInstance& w) { return w.whatToWarp == kWarpPositionRotation; }},
        {"Warp Amount", [](AnimWarpPoseControlsTest& t) { t.drag(W::kAmount, -40); },
         [](const WarpInstance& w) { return w.amount == -40; }},
        {"Warp Limits", [](AnimWarpPoseControlsTest& t) { t.drag(W::kLimits, 900); },
         [](const WarpInstance& w) { return w.limits == 450; }},
        {"Limit Smoothing", [](AnimWarpPoseControlsTest& t) { t.drag(W::kSmoothing, 50); },
         [](const WarpInstance& w) { return w.smoothing == 0.5; }},
        {"centre Y",
         [](AnimWarpPoseControlsTest& t) {
             // A text field has no drag. Its text is set first and the commit command then makes
             // the panel take it, which counts as one step. The check on x shows that the other
             // coordinate is untouched.
             t.controls->centerField(W::kCenterY)->field()->setText("35");
             t.command(W::kCenterY, ovEditField::kCommitted);
         },
         [](const WarpInstance& w) { return w.center.y == 35 && w.center.x == 0; }},
        {"Warp Direction", [](AnimWarpPoseControlsTest& t) { t.drag(W::kDirection, 90); },
         [](const WarpInstance& w) { return w.direction == 90; }},
        {"Warp Rotation", [](AnimWarpPoseControlsTest& t) { t.drag(W::kRotation, -45); },
         [](const WarpInstance& w) { return w.rotation == -45; }},
        {"Wave Radial", [](AnimWarpPoseControlsTest& t) { t.choose(W::kStyle, kWarpRadialWave); },
         [](const WarpInstance& w) { return w.style == kWarpRadialWave; }},
        {"Warp Length", [](AnimWarpPoseControlsTest& t) { t.drag(W::kWaveLength, 250); },
         [](const WarpInstance& w) { return w.waveLength == 250; }},
        {"Propagation", [](AnimWarpPoseControlsTest& t) { t.drag(W::kPropagation, 150); },
         [](const WarpInstance& w) { return w.propagation == 1.5; }},
        {"Use Ripple Controls",
         [](AnimWarpPoseControlsTest& t) {
             // The box is ticked before the command, because the value sent is 0 and the new state
             // can be read from the box alone.
             t.controls->rippleBox()->check();
             t.command(W::kUseRipple, 0);
         },
         [](const WarpInstance& w) { return w.useRippleControls; }},
        {"Num Waves", [](AnimWarpPoseControlsTest& t) { t.drag(W::kNumWaves, 7); },
         [](const WarpInstance& w) { return w.numWaves == 7; }},
        {"Num Fade Waves", [](AnimWarpPoseControlsTest& t) { t.drag(W::kFadeWaves, 2); },
         [](const WarpInstance& w) { return w.fadeWaves == 2; }},
        {"Clip Width", [](AnimWarpPoseControlsTest& t) { t.drag(W::kClipWidth, 1200); },
         [](const WarpInstance& w) { return w.spherifyCustomWidth == 1200; }},
        {"Clip Height", [](AnimWarpPoseControlsTest& t) { t.drag(W::kClipHeight, 300); },
         [](const WarpInstance& w) { return w.spherifyCustomHeight == 300; }},
        {"easy Warp Amount", [](AnimWarpPoseControlsTest& t) { t.drag(W::kEasyAmount, 60); },
         [](const WarpInstance& w) { return w.amount == 60; }},
        {"easy Warp Limits", [](AnimWarpPoseControlsTest& t) { t.drag(W::kEasyLimits, 1000); },
         [](const WarpInstance& w) { return w.limits == 500; }},
        {"easy Limit Smoothing", [](AnimWarpPoseControlsTest& t) { t.drag(W::kEasySmoothing, -20); },
         [](const WarpInstance& w) { return w.smoothing == -0.2; }},
        {"easy style", [](AnimWarpPoseControlsTest& t) { t.choose(W::kEasyStyle, kWarpBulge); },
         [](const WarpInstance& w) { return w.style == kWarpBulge; }},
        {"easy axis", [](AnimWarpPoseControlsTest& t) { t.choose(W::kEasyAxis, kWarpAxisX); },
         [](const WarpInstance& w) { return w.axis == kWarpAxisX; }},
    };
    for (const Case& c : cases) {
        // Counted afresh for each row, so a row that records twice or not at all is reported under
        // its own name and does not disturb the next.
        const int before = undoSteps();
        c.edit(*this);
        EXPECT_TRUE(c.holds(warp())) << c.name;
        EXPECT_EQ(undoSteps() - before, 1) << c.name << ": one step per gesture or choice";
    }
    // Pose 2 was not picked during the loop. It carries the last style and axis chosen, Bulge and
    // X, which came from the easy menus.
    EXPECT_EQ(warp(2).style, kWarpBulge) << "the menu choices belong to the whole track";
    EXPECT_EQ(warp(2).axis, kWarpAxisX);
}

TEST_F(AnimWarpPoseControlsTest, TheWarpIsShownScaledAndTheStyleEnablesItsControls) {
    // These values go straight into the warp without a command, so the controls know nothing of
    // them until the pose is picked again in the loop.
    warp().limits = 300;
    warp().smoothing = 0.5;
    warp().globLoc = kWarpSpaceAsUnit;
    warp().style = kWarpRadialWave;
    warp().useRippleControls = false;
    for (bool advanced : {true, false}) {
        // The pose is picked again after each change of mode. Both the advanced sliders and their
        // easy twins are then checked, whichever mode is on: 300 is shown as 600 and 0.5 as 50.
        setMode(advanced);
        pick(warpTrack->segment(0));
        EXPECT_EQ(controls->slider(W::kLimits)->value(), 600);
        EXPECT_EQ(controls->slider(W::kEasyLimits)->value(), 600);
        EXPECT_EQ(controls->slider(W::kSmoothing)->value(), 50);
        EXPECT_EQ(controls->slider(W::kEasySmoothing)->value(), 50);
    }
    EXPECT_EQ(controls->menu(W::kSpace)->currentId(), static_cast<int>(kWarpSpaceLocal)) << "shown as Warp Locally";
    // The menu shows another space than the warp holds, so this check makes sure that the
    // displayed choice was not stored in its place.
    EXPECT_EQ(warp().globLoc, kWarpSpaceAsUnit) << "showing does not write";
    // A radial wave uses length and propagation, so those two are enabled. The wave counts also
    // need the ripple box, which is off, and the clip sizes belong to a different style.
    EXPECT_FALSE(controls->slider(W::kWaveLength)->isDisabled());
    EXPECT_FALSE(controls->slider(W::kPropagation)->isDisabled());
    EXPECT_TRUE(controls->slider(W::kNumWaves)->isDisabled());
    EXPECT_TRUE(controls->slider(W::kFadeWaves)->isDisabled());
    EXPECT_TRUE(controls->slider(W::kClipWidth)->isDisabled());
    // The loop ended in the easy mode, so the advanced one is set again before its ripple box is
    // used.
    setMode(true);
    controls->rippleBox()->check();
    command(W::kUseRipple, 0);
    EXPECT_FALSE(controls->slider(W::kNumWaves)->isDisabled()) << "the ripple box enables the ripple";
    // Changing the style swaps the enabled set: the clip sizes come on and the wave length goes
    // off, with no new pick needed.
    choose(W::kStyle, kWarpSpherifyCustom);
    EXPECT_FALSE(controls->slider(W::kClipWidth)->isDisabled());
    EXPECT_FALSE(controls->slider(W::kClipHeight)->isDisabled());
    EXPECT_TRUE(controls->slider(W::kWaveLength)->isDisabled());
    choose(W::kStyle, kWarpSpherify);
    EXPECT_TRUE(controls->slider(W::kClipHeight)->isDisabled()) << "clip sizes only for Spherify With Clipping";
}

TEST_F(AnimWarpPoseControlsTest, EditsOutsideAWarpPoseChangeAndRecordNothing) {
    // A copy and not a reference, so it keeps the starting state for both comparisons in this
    // test.
    const WarpInstance kept = warp();
    // Two ways to be outside a warp pose: a pose of an object track, and the transition of the
    // warp track itself. The second shows that being on the right track is not enough.
    for (AnimTrackSegment* elsewhere : {title->segment(0), warpTrack->segment(1)}) {
        pick(elsewhere);
        const int before = undoSteps();
        drag(W::kAmount, -70);
        choose(W::kStyle, kWarpHump);
        EXPECT_EQ(undoSteps(), before);
        // An edit must not create a warp where there was none.
        EXPECT_EQ(title->segment(0)->warpInstance(), nullptr) << "an object pose gets no warp";
    }
    EXPECT_TRUE(warp().equals(kept));
    // A centre that is no finite number is refused.
    pick(warpTrack->segment(0));
    const int before = undoSteps();
    // The first two words are read as not-a-number and infinity by the usual C number parsing, and
    // 1e999 is well formed but too large for a double, so it overflows to infinity.
    for (const char* bad : {"nan", "inf", "1e999"}) {
        controls->centerField(W::kCenterX)->field()->setText(bad);
        command(W::kCenterX, ovEditField::kCommitted);
    }
    // A refused text must leave no step behind, or undo would have a step that changes nothing.
    EXPECT_EQ(undoSteps(), before);
    EXPECT_TRUE(warp().equals(kept));
}

TEST_F(AnimWarpPoseControlsTest, UndoBringsTheEarlierWarpBack) {
    // Two edits of different fields make two steps, which the undo calls take back in reverse
    // order.
    choose(W::kStyle, kWarpTwistFromCenter);
    drag(W::kAmount, 80);
    ASSERT_GE(app.sceneManager().undo(), 0);
    // Back to the amount the warp had before the drag, 25. The style stays as chosen, because it
    // belongs to the earlier step. The warp is fetched again after each undo, so no reference is
    // held across one.
    EXPECT_EQ(warp().amount, 25);
    EXPECT_EQ(warp().style, kWarpTwistFromCenter);
    ASSERT_GE(app.sceneManager().undo(), 0);
    // The second undo reaches the state from SetUp, where the default warp bends from the centre.
    EXPECT_EQ(warp().style, kWarpBendFromCenter);
}

} // namespace

// The check is on the class of the three sliders and makes no drag. The test stands outside the
// unnamed namespace but can still use the fixture and W, as they are visible in the rest of this
// source file.
TEST_F(AnimWarpPoseControlsTest, TheValueSlidersTellTheTimelineOfTheirDrags) {
    for (int id : {W::kAmount, W::kLimits, W::kSmoothing}) {
        // Adds the control's id to a failure message, which would otherwise not tell which of the
        // three sliders it was.
        SCOPED_TRACE(id);
        EXPECT_STREQ(controls->slider(id)->className(), "VellSliderControl");
    }
}
