// The Animation Timeline panel on a scene of its own: playback against an installed tick clock, the frame rate,
// the frame range, stepping, scrolling, zooming, and the track and pose commands with their messages.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "document/UndoSteps.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/animation/FrameRateText.h"
#include "panels/animation/TimelinePanelHost.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/SceneTiming.h"
#include "scene/WarpInstance.h"
#include "tests/animation/TimelineFixture.h"
#include "tests/panels/TimelineSceneHost.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovTimeline.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Milliseconds on the clock the tests move by hand. Time passes for the panel only when a test
// assigns to it, so the expected frames come from arithmetic and not from how fast the machine
// runs.
uint32_t testTicks = 0;
// Reads the global at each call, so one installed function serves all the tests and a new value
// counts from the next tick on.
uint32_t testTickSource() {
    return testTicks;
}

// A custom rate answered as the user would type it; nothing when the dialog is cancelled.
struct ScriptedTimeline : VellAnimTimelinePanel {
    using VellAnimTimelinePanel::VellAnimTimelinePanel;
    std::optional<double> typed;
    bool askFramesPerSecond(double& value) override {
        // A cancel returns before value is written, so the caller's number stays as it was.
        if (!typed) return false;
        value = *typed;
        return true;
    }
};

// The scene runs from frame 0 to 90 at 30 frames per second, which is three seconds. A frame
// expected from playback is the start frame plus elapsed milliseconds * 30 / 1000, rounded down.
// The work area and the visible range begin equal to the whole range, so a test that needs them to
// differ sets them itself and refreshes the panel.
struct TimelinePanel : ::testing::Test {
    void SetUp() override {
        ovSetTickSource(testTickSource);
        // The global outlives a test, so it is set again here and no test inherits the time
        // another one reached.
        testTicks = 1000;
        setUndoCapacity(&world.scene, 20);
        world.manager.setFrameStart(0);
        world.manager.setFrameEnd(90);
        world.manager.setFramesPerSecond(30);
        world.manager.setWorkFrameStart(0);
        world.manager.setWorkFrameEnd(90);
        world.manager.setVisibleFrameStart(0);
        world.manager.setVisibleFrameEnd(90);
        // The owner window is created before the panel, which receives its address as the parent.
        owner.create();
        panel = std::make_unique<ScriptedTimeline>(
            ovRect(0, 0, 975, 300), &owner, "Animation Timeline",
            std::make_unique<TimelineSceneHost>(world.manager, world.scene, "dflt_cam"));
        panel->create();
        panel->build();
        // A fatal failure here keeps the test body from running, so the tests can use the panel's
        // fields, menus and buttons without checking again. TearDown still runs.
        ASSERT_TRUE(panel->built());
    }
    void TearDown() override {
        // The panel goes first, while its owner, the scene and the test clock are still in place.
        // Then the clock and the scrubbing flag are put back, since both are set through free
        // functions and would carry over into the next test.
        panel.reset();
        ovSetTickSource(nullptr);
        ovSetTimelineScrubbing(false);
    }
    // Stands in for a click on a control. The scroll tests pass a line or page kind in the third
    // argument, and the other tests leave it at kOther.
    void command(int id, int value = 0, int kind = ovEvent::kOther) { panel->sendCommand(id, value, kind); }
    // The frames shown by ticks at the given milliseconds after playback started.
    std::vector<int> framesAt(const std::vector<uint32_t>& afterStart) {
        // The times count from the clock's value at this call, not from the moment playback began.
        // They match the playback time only when the call directly follows a start or a marker
        // move. The clock is left at the last time given, so a second call goes on from there.
        const uint32_t start = testTicks;
        std::vector<int> shown;
        for (uint32_t ms : afterStart) {
            testTicks = start + ms;
            // The tick is called directly, so no timer message has to arrive. The test for
            // WM_TIMER sends that message itself.
            panel->playbackTick();
            shown.push_back(panel->shownFrame());
        }
        return shown;
    }
    void loopModes(bool noPause, bool withPause) {
        // The loop buttons toggle, so a command goes out only when a button differs from the
        // wanted state. The second button is read after the first command, because switching one
        // mode may already have changed the other.
        if (panel->transportButton(VellAnimTimelinePanel::kLoopNoPause)->isOn() != noPause)
            command(VellAnimTimelinePanel::kLoopNoPause);
        if (panel->transportButton(VellAnimTimelinePanel::kLoopWithPause)->isOn() != withPause)
            command(VellAnimTimelinePanel::kLoopWithPause);
    }
    void typeInto(ovEditField* field, const char* text) {
        // Setting the text alone commits nothing. The command with kActionDone is what makes the
        // panel read the field, and a test that wants a field left uncommitted calls setText by
        // itself.
        field->setText(text);
        // A field other than the start field is taken for the duration field.
        const int id =
            field == panel->startField() ? VellAnimTimelinePanel::kStartField : VellAnimTimelinePanel::kDurationField;
        command(id, ovControl::kActionDone);
    }
    std::string fieldText(ovEditField* field) {
        // The zeroed buffer reads as an empty string even if nothing is written into it.
        char text[ovEditField::kTextSize] = {};
        field->getText(text, sizeof text);
        return text;
    }

    // Members are destroyed in reverse order, so the scene is declared first and outlives both the
    // owner window and the panel.
    TimelineScene world;
    ovWindow owner{ovRect(0, 0, 1000, 400), nullptr, "workspace", {.popup = true}};
    std::unique_ptr<ScriptedTimeline> panel;
};

TEST_F(TimelinePanel, PlayOnceShowsTheEndExactlyAndStops) {
    loopModes(false, false);
    command(VellAnimTimelinePanel::kPlayWhole);
    ASSERT_TRUE(panel->isPlaying());
    // At 2999 ms the frame is 89.97, shown as 89, and at 3000 ms it is exactly 90. At 3040 ms it
    // would be 91.2, which is held at the range end.
    EXPECT_EQ(framesAt({0, 500, 1000, 2999, 3000, 3040}), (std::vector<int>{0, 15, 30, 89, 90, 90}));
    EXPECT_FALSE(panel->isPlaying());
    // The scene manager must have received the last frame too, not just the panel's own display.
    EXPECT_EQ(static_cast<int>(world.manager.currentFrame()), 90);
}

TEST_F(TimelinePanel, LoopingStartsOverAtTheRangeStart) {
    loopModes(true, false);
    command(VellAnimTimelinePanel::kPlayWhole);
    // The tick at 3040 ms is the first one past the end and shows frame 0. The clock starts again
    // at that tick, so 3540 ms is 500 ms into the new round and gives 15. Carrying the 40 ms over
    // would have given 16.
    EXPECT_EQ(framesAt({1000, 3000, 3040, 3540}), (std::vector<int>{30, 90, 0, 15}));
    EXPECT_TRUE(panel->isPlaying());
}

TEST_F(TimelinePanel, LoopingWithAPauseHoldsTheEndTwoSeconds) {
    loopModes(false, true);
    EXPECT_FALSE(panel->transportButton(VellAnimTimelinePanel::kLoopNoPause)->isOn()) << "the modes exclude";
    command(VellAnimTimelinePanel::kPlayWhole);
    // The end is reached at 3000 ms and held for 2000 ms: 4999 still shows 90, 5000 shows 0, and
    // 5500 is half a second into the next round, at frame 15.
    EXPECT_EQ(framesAt({3000, 3040, 4000, 4999, 5000, 5500}), (std::vector<int>{90, 90, 90, 90, 0, 15}));
    EXPECT_TRUE(panel->isPlaying());
}

TEST_F(TimelinePanel, PlaybackFromTheEndStartsAtTheRangeStart) {
    loopModes(false, false);
    panel->setTime(90, false);
    command(VellAnimTimelinePanel::kPlayWhole);
    // The marker jumps back with the command itself, before a tick has come in. Playing on from
    // frame 90 would leave nothing to show.
    EXPECT_EQ(panel->shownFrame(), 0);
    panel->stopPlayback();
    // The work area plays its own range.
    world.manager.setWorkFrameStart(20);
    world.manager.setWorkFrameEnd(40);
    // The work area was changed in the manager behind the panel's back, so the panel has to be
    // refreshed before it is used again.
    panel->refresh(false);
    // Frame 60 lies outside the work area of 20 to 40, so playback has to begin at 20 and not at
    // the marker.
    panel->setTime(60, false);
    command(VellAnimTimelinePanel::kPlayWorkArea);
    EXPECT_EQ(panel->shownFrame(), 20);
    // 500 ms gives 20 + 15 = 35. 700 ms would give 20 + 21 = 41, which is held at the work area's
    // end, 40.
    EXPECT_EQ(framesAt({500, 700}), (std::vector<int>{35, 40}));
}

TEST_F(TimelinePanel, PlayStopDuringWorkAreaPlaySwitchesAndItsOwnButtonStops) {
    panel->setTime(10, false);
    command(VellAnimTimelinePanel::kPlayWorkArea);
    EXPECT_EQ(panel->playback(), VellAnimTimelinePanel::Playback::WorkArea);
    // The returned frames are not needed. The call moves the marker from 10 to 10 + 15 = 25, the
    // frame from which the whole range must then go on.
    framesAt({500});
    command(VellAnimTimelinePanel::kPlayWhole);
    EXPECT_EQ(panel->playback(), VellAnimTimelinePanel::Playback::Whole);
    EXPECT_EQ(panel->shownFrame(), 25) << "from the current frame";
    command(VellAnimTimelinePanel::kPlayWorkArea);
    EXPECT_EQ(panel->playback(), VellAnimTimelinePanel::Playback::WorkArea);
    // Pressing the button of the mode that is already playing stops it, while the other mode's
    // button, used just above, switches over.
    command(VellAnimTimelinePanel::kPlayWorkArea);
    EXPECT_EQ(panel->playback(), VellAnimTimelinePanel::Playback::Stopped);
}

TEST_F(TimelinePanel, AMarkerMoveReAnchorsTheClock) {
    // The loop modes are left as they are, because the frames here stay below 90 and never reach
    // the end.
    command(VellAnimTimelinePanel::kPlayWhole);
    EXPECT_EQ(framesAt({1000}), std::vector<int>{30});
    panel->setTime(60, false);
    // Moving the marker during playback makes frame 60 and the present time the new starting
    // point. Were the old start kept, these two ticks would show 30 and 45.
    EXPECT_EQ(framesAt({0, 500}), (std::vector<int>{60, 75}));
}

TEST_F(TimelinePanel, TimerTicksWaitWhileTheRulerIsDragged) {
    command(VellAnimTimelinePanel::kPlayWhole);
    const uint32_t start = testTicks;
    testTicks = start + 1000;
    ovSetTimelineScrubbing(true);
    // SendMessageA runs the window procedure before it returns, so the result can be checked on
    // the next line without a message loop.
    SendMessageA(panel->nativeHandle(), WM_TIMER, 0, 0);
    // A full second has passed on the clock, but the tick leaves the marker alone while the ruler
    // is held.
    EXPECT_EQ(panel->shownFrame(), 0);
    EXPECT_FALSE(panel->isPlaying()) << "suspended while scrubbing";
    ovSetTimelineScrubbing(false);
    SendMessageA(panel->nativeHandle(), WM_TIMER, 0, 0);
    // The clock has not moved since the first message, yet the frame is now 30. The suspended
    // second still counts, because the marker was not moved and the starting point stayed the
    // same.
    EXPECT_EQ(panel->shownFrame(), 30);
    EXPECT_TRUE(panel->isPlaying());
}

TEST_F(TimelinePanel, ChangingTheRateScalesTheSegmentsInOneUndoStep) {
    // Three spans of 30 frames, so that the borders fall at 0, 30, 60 and 90 and scale to whole
    // frames.
    AnimTrack* track = world.laidOut("Title", {{'P', 0, 29}, {'T', 30, 59}, {'P', 60, 89}});
    const std::string before = TimelineScene::layout(track);
    ASSERT_NE(world.scene.timing(), nullptr);
    command(VellAnimTimelinePanel::kFrameRate, VellAnimTimelinePanel::kRate24);
    EXPECT_DOUBLE_EQ(world.manager.framesPerSecond(), 24.0);
    // The factor is 24 / 30 = 0.8. The borders 0, 30, 60 and 90 become 0, 24, 48 and 72, and as
    // the end frames are inclusive the spans end at 23, 47 and 71, with no gap or overlap between
    // them.
    EXPECT_EQ(TimelineScene::layout(track), "P0-23 T24-47 P48-71");
    EXPECT_EQ(world.manager.frameEnd(), 72);
    EXPECT_EQ(panel->frameRateMenu()->shownText(), "24 FPS");
    ASSERT_GE(undoSceneStep(&world.scene), 0);
    // The track is fetched again from its row, so the check does not rely on the old pointer
    // surviving the undo.
    track = world.manager.track(0);
    EXPECT_EQ(TimelineScene::layout(track), before) << "one undo brings the frames and the rate back";
    EXPECT_DOUBLE_EQ(world.manager.framesPerSecond(), 30.0);
    ASSERT_GE(redoSceneStep(&world.scene), 0);
    EXPECT_DOUBLE_EQ(world.manager.framesPerSecond(), 24.0) << "redo brings the rate again";
    EXPECT_EQ(TimelineScene::layout(world.manager.track(0)), "P0-23 T24-47 P48-71");
}

TEST_F(TimelinePanel, CustomRatesAreHeldAboveOneAndShownWithTwoDecimals) {
    struct Case {
        std::optional<double> typed;
        double rate;
        const char* shown;
    };
    // The order matters: the cancelled case follows one that left the rate at 1, and it must leave
    // that 1 in place. Zero and -3 are raised to 1. 29.975 is shown as 29.97, not 29.98, and 25
    // appears without decimals although it was typed as a custom rate.
    const Case cases[] = {
        {29.975, 29.975, "29.97 FPS"}, {29.9, 29.9, "29.90 FPS"},       {0.0, 1.0, "1.00 FPS"},
        {-3.0, 1.0, "1.00 FPS"},       {std::nullopt, 1.0, "1.00 FPS"}, {25.0, 25.0, "25 FPS"},
    };
    for (const Case& c : cases) {
        panel->typed = c.typed;
        command(VellAnimTimelinePanel::kFrameRate, VellAnimTimelinePanel::kRateCustom);
        // Compared with the tolerance of a float, as rates such as 29.975 have no exact binary
        // form.
        EXPECT_FLOAT_EQ(world.manager.framesPerSecond(), c.rate);
        EXPECT_EQ(panel->frameRateMenu()->shownText(), c.shown);
    }
}

TEST(FrameRateText, TypedRatesMustBeFiniteNumbers) {
    struct Case {
        const char* text;
        bool read;
        double rate;
    };
    // The whole text must be one finite number. Spaces around it are accepted, but trailing
    // letters are not, nor are the words for infinity and not-a-number. -3 is read successfully,
    // because the lower limit is applied later, when the panel takes the rate.
    const Case cases[] = {{"29.975", true, 29.975}, {" 24 ", true, 24}, {"abc", false, 0}, {"12fps", false, 0},
                          {"inf", false, 0},        {"nan", false, 0},  {"", false, 0},    {"-3", true, -3}};
    for (const Case& c : cases) {
        double rate = 0;
        EXPECT_EQ(parseFrameRate(c.text, &rate), c.read) << c.text;
        // The output is compared only for texts that were read; after a refusal the test expects
        // nothing of it.
        if (c.read) {
            EXPECT_DOUBLE_EQ(rate, c.rate) << c.text;
        }
    }
    // A rate close to a listed one is matched to it: 29.965 finds item 6, while 29.95, just 0.015
    // lower, counts as custom.
    EXPECT_EQ(frameRateItemIndex(29.965), 6);
    EXPECT_EQ(frameRateItemIndex(29.95), kCustomRateItemIndex);
    EXPECT_EQ(frameRateText(15), "15 FPS");
}

TEST_F(TimelinePanel, ADurationBelowOneOrARangePastTheFrameNumbersIsRefused) {
    // Switches the fields to frame numbers first, so that the typed 10 and 60 mean frames.
    command(VellAnimTimelinePanel::kFrameRate, VellAnimTimelinePanel::kShowFrames);
    typeInto(panel->startField(), "10");
    typeInto(panel->durationField(), "60");
    EXPECT_EQ(world.manager.frameStart(), 10);
    // The second field holds a length, not an end: 10 + 60 = 70.
    EXPECT_EQ(world.manager.frameEnd(), 70);
    for (const char* duration : {"0", "-5"}) {
        typeInto(panel->durationField(), duration);
        EXPECT_EQ(world.manager.frameEnd(), 70) << duration;
        // After a refusal the field must show the duration still in force, not the text that was
        // rejected.
        EXPECT_EQ(fieldText(panel->durationField()), "60") << duration;
    }
    // Just the text is set here, without a command, so the duration command below meets both
    // values at once. 2147483600 + 100 passes the largest 32-bit int, 2147483647, and the whole
    // change is refused, with the start field going back to 10.
    panel->startField()->setText("2147483600");
    typeInto(panel->durationField(), "100");
    EXPECT_EQ(world.manager.frameStart(), 10);
    EXPECT_EQ(fieldText(panel->startField()), "10");
}

TEST_F(TimelinePanel, StepsStopAtZeroBackwardAndPassTheEndForward) {
    panel->setTime(0, false);
    command(VellAnimTimelinePanel::kPreviousFrame);
    EXPECT_EQ(panel->shownFrame(), 0);
    command(VellAnimTimelinePanel::kLastFrame);
    EXPECT_EQ(panel->shownFrame(), 90);
    command(VellAnimTimelinePanel::kNextFrame);
    // The end of the range does not hold a forward step: from 90 it goes on to 91, and the manager
    // follows. Only the step backward is stopped, at 0.
    EXPECT_EQ(panel->shownFrame(), 91);
    EXPECT_EQ(static_cast<int>(world.manager.currentFrame()), 91);
    command(VellAnimTimelinePanel::kFirstFrame);
    EXPECT_EQ(panel->shownFrame(), 0);
}

TEST_F(TimelinePanel, ScrollingStopsAtFrameZeroAndTwoSecondsPastTheContent) {
    // The view is made 60 frames wide, which makes it narrower than the content.
    world.manager.setVisibleFrameEnd(60);
    panel->refresh(false);
    // The content ends at frame 90; two seconds more at 30 fps is 150.
    for (int i = 0; i < 200; ++i) command(VellAnimTimelinePanel::kScrollFrames, 0, ovEvent::kLineDown);
    EXPECT_EQ(world.manager.visibleFrameEnd(), 150);
    // The width of 60 is kept at the limit: 150 - 60 = 90. Clamping the end alone would have
    // squeezed the view.
    EXPECT_EQ(world.manager.visibleFrameStart(), 90);
    // A page down at the limit must not get past it either.
    command(VellAnimTimelinePanel::kScrollFrames, 0, ovEvent::kPageDown);
    EXPECT_EQ(world.manager.visibleFrameEnd(), 150);
    for (int i = 0; i < 200; ++i) command(VellAnimTimelinePanel::kScrollFrames, 0, ovEvent::kLineUp);
    EXPECT_EQ(world.manager.visibleFrameStart(), 0);
    EXPECT_EQ(world.manager.visibleFrameEnd(), 60);
    command(VellAnimTimelinePanel::kScrollFrames, 0, ovEvent::kPageUp);
    EXPECT_EQ(world.manager.visibleFrameStart(), 0);
    EXPECT_EQ(panel->shownFrame(), 0) << "scrolling never moves the marker";
}

TEST_F(TimelinePanel, OneScrollGestureIsOneUndoStep) {
    int position = 0, redo = 0;
    undoPositionAndCount(&world.scene, &position, &redo);
    const int start = position;
    for (int i = 0; i < 5; ++i) {
        // Scroll commands 40 ms apart belong to one gesture. The clock has to move by hand, since
        // the panel sees no other time.
        testTicks += 40;
        command(VellAnimTimelinePanel::kScrollFrames, 0, ovEvent::kLineDown);
    }
    undoPositionAndCount(&world.scene, &position, &redo);
    EXPECT_EQ(position, start + 1);
    // Two seconds of rest end the gesture, so the next scroll is recorded separately.
    testTicks += 2000;
    command(VellAnimTimelinePanel::kScrollFrames, 0, ovEvent::kLineDown);
    undoPositionAndCount(&world.scene, &position, &redo);
    EXPECT_EQ(position, start + 2) << "a later gesture is a step of its own";
}

TEST_F(TimelinePanel, ZoomStopsAtTenFramesAndFitShowsTheSegmentsOrTheRange) {
    command(VellAnimTimelinePanel::kZoomFit);
    EXPECT_EQ(world.manager.visibleFrameStart(), 0) << "no segments: the whole range";
    EXPECT_EQ(world.manager.visibleFrameEnd(), 90);
    // Sets the view to ten frames, the narrowest allowed, so that zooming in has to leave both
    // ends where they are.
    panel->ruler()->setVisibleRange(0, 10);
    command(VellAnimTimelinePanel::kZoomIn);
    EXPECT_EQ(world.manager.visibleFrameStart(), 0);
    EXPECT_EQ(world.manager.visibleFrameEnd(), 10);
    world.laidOut("Title", {{'P', 20, 29}, {'T', 30, 39}, {'P', 40, 49}});
    command(VellAnimTimelinePanel::kZoomFit);
    EXPECT_EQ(world.manager.visibleFrameStart(), 20);
    // The last segment ends on frame 49 inclusive, so the view ends one frame later, at 50. The
    // first segment's start, 20, is taken as it is.
    EXPECT_EQ(world.manager.visibleFrameEnd(), 50);
}

TEST_F(TimelinePanel, PosesCoverASecondOnObjectTracksAndOneFrameOnTheCameraTrack) {
    AlertScript alerts;
    AnimTrack* title = world.objectTrack("Title", {world.object("Word")});
    title->setSelected(true);
    panel->setTime(10, false);
    command(VellAnimTimelinePanel::kAddPose, 0);
    // One second at 30 frames per second is 30 frames, and with an inclusive end that makes 10 to
    // 39.
    EXPECT_EQ(TimelineScene::layout(title), "P10-39");
    // Inside the pose: refused with the message.
    panel->setTime(20, false);
    command(VellAnimTimelinePanel::kAddPose, 1);
    EXPECT_EQ(TimelineScene::layout(title), "P10-39");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "\rYou cannot place a pose here.");
    // A second pose later joins the first through a transition; a pose inside it splits it.
    panel->setTime(70, false);
    command(VellAnimTimelinePanel::kAddPose, 1);
    // The gap between the poses, frames 40 to 69, is filled by a transition without a command for
    // it.
    EXPECT_EQ(TimelineScene::layout(title), "P10-39 T40-69 P70-99");
    panel->setTime(50, false);
    command(VellAnimTimelinePanel::kAddPose, 1);
    const std::string split = TimelineScene::layout(title);
    // Just the first 16 characters are compared, up to the tens digit of the new pose's start. A
    // full second from frame 50 would run into the pose at 70, so where the new pose ends is left
    // open.
    EXPECT_EQ(split.substr(0, 16), "P10-39 T40-49 P5") << split;
    // The first and the last " T" differ only if the text holds at least two transitions.
    EXPECT_NE(split.find(" T"), split.rfind(" T")) << "the transition resumes after the pose: " << split;

    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddCameraTrack);
    AnimTrack* camera = world.manager.track(0);
    ASSERT_EQ(camera->trackType(), AnimTrack::kCameraTrack);
    // Leaves the camera track as the one selected track and none of its segments selected, so the
    // pose goes to that track at the marker.
    for (int i = 0; i < world.manager.trackCount(); ++i) world.manager.track(i)->setSelected(i == 0);
    for (int i = 0; i < camera->segmentCount(); ++i) camera->segment(i)->setSelected(false);
    panel->setTime(80, false);
    command(VellAnimTimelinePanel::kAddPose, 0);
    // The layout may hold other segments, so the one-frame pose is searched for rather than
    // compared with the full text.
    EXPECT_NE(TimelineScene::layout(camera).find("P80-80"), std::string::npos) << TimelineScene::layout(camera);
}

TEST_F(TimelinePanel, EveryWayOfAddingAPoseIsOneUndoStep) {
    AnimTrack* title = world.objectTrack("Title", {world.object("Word")});
    title->setSelected(true);
    for (int value : {0, 1, 5}) {
        int before = 0, redo = 0, after = 0;
        undoPositionAndCount(&world.scene, &before, &redo);
        // The marker stands at 100, 140 and 300. The poses are 30 frames long, so they never
        // overlap and none is refused. The later ones also gain a transition, which must not count
        // as a second undo step.
        panel->setTime(100 + 40 * value, false);
        command(VellAnimTimelinePanel::kAddPose, value);
        undoPositionAndCount(&world.scene, &after, &redo);
        EXPECT_EQ(after, before + 1) << value;
    }
}

TEST_F(TimelinePanel, SetAsStartingPositionTakesWhereTheObjectsStandAndClearsTheTweaksAndSettings) {
    ObjectP* word = world.object("Word");
    AnimTrack* title = world.objectTrack("Title", {word});
    title->setSelected(true);
    panel->setTime(0, false);
    command(VellAnimTimelinePanel::kAddPose, 0);
    auto* pose = dynamic_cast<AnimPose*>(title->segment(0));
    ASSERT_NE(pose, nullptr);
    AnimElementCache* cache = nullptr;
    // The pose keeps a cache for its objects, and the one belonging to the word is found by
    // comparing object pointers.
    for (AnimElementCache* each : pose->elementCaches())
        if (each->object() == word) cache = each;
    ASSERT_NE(cache, nullptr);
    // The user tweaked the word 5 units right and spread the pose; the word now stands at x 5.
    Transform tweak = cache->tweak();
    tweak.setTranslate(Vector3(5, 0, 0));
    // The tweak was changed in a local copy, so it has to be written back into the cache.
    cache->setTweak(tweak);
    pose->settings().spread = 40.0;
    // Moves the object by hand to where the tweak would put it, so the command finds it standing
    // at x 5.
    word->transform().setTranslate(Vector3(5, 0, 0));
    pose->setSelected(true);
    int before = 0, redo = 0, after = 0;
    undoPositionAndCount(&world.scene, &before, &redo);
    command(VellAnimTimelinePanel::kSetStartingPosition);
    undoPositionAndCount(&world.scene, &after, &redo);
    EXPECT_EQ(after, before + 1);
    EXPECT_DOUBLE_EQ(cache->startTransform().translate().x, 5.0) << "the start is where the word stands";
    // If the tweak stayed beside the new start, the word would be evaluated at 5 + 5 = 10.
    EXPECT_DOUBLE_EQ(cache->tweak().translate().x, 0.0) << "the tweak that put it there is gone";
    EXPECT_DOUBLE_EQ(pose->settings().spread, 0.0);
    // Evaluates the scene at frame 0 again, so the position checked next comes from the pose and
    // not from the transform set by hand above.
    world.manager.setCurrentTime(0, true, 0, true);
    EXPECT_DOUBLE_EQ(word->transform().translate().x, 5.0) << "evaluated, the word stays where it stood";
}

TEST_F(TimelinePanel, TrackCommandsRefuseWithTheirMessages) {
    AlertScript alerts;
    // The world starts without tracks or selection. Eight commands follow and seven messages are
    // expected in the same order, because the first camera track is added without one.
    command(VellAnimTimelinePanel::kAddPose, 0);
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddWarpTrack);
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kNewObjectTrack);
    command(VellAnimTimelinePanel::kSetStartingPosition);
    command(VellAnimTimelinePanel::kReverseArch);
    command(VellAnimTimelinePanel::kConvertTrack);
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddCameraTrack);
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddCameraTrack);
    const std::vector<std::string> expected = {
        "\rFirst select a track, then use this command.",
        "\rWarp Tracks are added to Object Tracks.\r\rSelect an Object Track and try again.",
        "\rFirst select some (non-track) objects, then use this command.",
        "\rPlease select a Pose and try again.",
        "\rPlease select a Transition and some objects associated with that Transition.",
        "\rPlease select an object track first.",
        "\rOnly one camera track is allowed.",
    };
    EXPECT_EQ(alerts.shown, expected);
    int cameraTracks = 0;
    // The comparison adds 1 for a camera track and 0 for another, so the sum is the number of
    // camera tracks.
    for (int i = 0; i < world.manager.trackCount(); ++i)
        cameraTracks += world.manager.track(i)->trackType() == AnimTrack::kCameraTrack;
    EXPECT_EQ(cameraTracks, 1);
}

TEST_F(TimelinePanel, WarpTracksGoBehindTheirObjectTrackAndTheSubmenusListTheRows) {
    AlertScript alerts;
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddCameraTrack);
    AnimTrack* title = world.objectTrack("Title", {world.object("Word")});
    AnimTrack* other = world.objectTrack("Other", {world.object("Logo")});
    for (int i = 0; i < world.manager.trackCount(); ++i) world.manager.track(i)->setSelected(false);
    title->setSelected(true);
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddWarpTrack);
    // The selection is set again before the second warp track, so the command starts from Title
    // whatever the first one left selected.
    for (int i = 0; i < world.manager.trackCount(); ++i) world.manager.track(i)->setSelected(false);
    title->setSelected(true);
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddWarpTrack);
    std::vector<int> types;
    for (int i = 0; i < world.manager.trackCount(); ++i) types.push_back(world.manager.track(i)->trackType());
    // The rows are the camera track, Title, its two warp tracks and Other. Both warp tracks stand
    // directly behind Title, which moves Other down to row 4.
    EXPECT_EQ(types, (std::vector<int>{1, 0, 3, 3, 0}));
    EXPECT_EQ(world.manager.track(4), other);
    EXPECT_TRUE(alerts.shown.empty());

    panel->rebuildTrackCommandsMenu();
    ovMenu* menu = panel->trackCommandsMenu();
    ovMenu* moveTo = menu->submenuAt(menu->indexOfText("Move Objects To Track"));
    ovMenu* selectAll = menu->submenuAt(menu->indexOfText("Select All Segments"));
    ASSERT_NE(moveTo, nullptr);
    ASSERT_NE(selectAll, nullptr);
    EXPECT_EQ(moveTo->itemCount(), 2 + 2) << "the two object tracks, a separator, New Object Track";
    // The item numbers carry the track's row, not its place in the submenu: the object tracks are
    // rows 1 and 4, though they are items 0 and 1.
    EXPECT_EQ(moveTo->itemNumber(0), VellAnimTimelinePanel::kMoveToTrackBase + 1);
    EXPECT_EQ(moveTo->itemNumber(1), VellAnimTimelinePanel::kMoveToTrackBase + 4);
    EXPECT_EQ(selectAll->itemCount(), 5 + 2) << "every row";
    EXPECT_EQ(selectAll->itemNumber(6), VellAnimTimelinePanel::kSelectAllTracks);
}

} // namespace

namespace {

// The object track's node and the warp track behind it, the warp track selected.
struct WarpPair {
    AnimTrack* objects;
    AnimTrack* warp;
    DAGNode* node;
};
// Expects a scene without tracks: Title then takes row 0 and its warp track row 1, which is why
// the row is fixed here. The node is null if the cast fails, so the caller checks it before use.
WarpPair warpBehind(TimelineScene& world, VellAnimTimelinePanel& panel) {
    AnimTrack* title = world.objectTrack("Title", {world.object("Word")});
    title->setSelected(true);
    panel.sendCommand(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kAddWarpTrack, ovEvent::kOther);
    AnimTrack* warp = world.manager.track(1);
    for (int i = 0; i < world.manager.trackCount(); ++i) world.manager.track(i)->setSelected(i == 1);
    return {title, warp, dynamic_cast<DAGNode*>(title->trackNodeMember())};
}

} // namespace

TEST_F(TimelinePanel, SetWarpTargetTakesTheObjectTracksPlacementAndRefusesAFlatOne) {
    AlertScript alerts;
    WarpPair pair = warpBehind(world, *panel);
    ASSERT_EQ(pair.warp->trackType(), AnimTrack::kWarpTrack);
    ASSERT_NE(pair.node, nullptr);
    pair.node->transform().setTranslate(Vector3(4, 5, 6));
    panel->setTime(12, false);
    command(VellAnimTimelinePanel::kSetWarpTarget);
    ASSERT_NE(pair.warp->warp(), nullptr);
    EXPECT_TRUE(pair.warp->warp()->hasTargetMatrix);
    EXPECT_DOUBLE_EQ(pair.warp->warp()->targetFrame, 12.0);
    // A copy, so that it can be compared again after the second command.
    const Matrix4 kept = pair.warp->warp()->targetMatrix;
    EXPECT_EQ(kept, pair.node->worldMatrix());

    // A node scaled flat has no inverse: the target stays as it was and the user hears a beep.
    const int beeps = kinemora::win::beepCount();
    // A scale of 0 along x makes the matrix singular. The marker also moves to 20, so a target
    // taken by mistake would show up as a changed frame.
    pair.node->transform().setScale(Vector3(0, 1, 1));
    panel->setTime(20, false);
    command(VellAnimTimelinePanel::kSetWarpTarget);
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1);
    EXPECT_DOUBLE_EQ(pair.warp->warp()->targetFrame, 12.0);
    EXPECT_EQ(pair.warp->warp()->targetMatrix, kept);
    // Zero scaling could leave infinities or NaN behind in a computed inverse, so all 16 stored
    // values are checked.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(pair.warp->warp()->inverseTargetMatrix.m[r][c]));
}

TEST_F(TimelinePanel, MovingObjectsToANewTrackIsOneUndoStepOfTheTracks) {
    AlertScript alerts;
    AnimTrack* title = world.objectTrack("Title", {world.object("First"), world.object("Second")});
    const int before = world.manager.trackCount();
    SceneMember* second = world.scene.findMember("Second");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(title->trackNodeMember(), nullptr);
    // The objects hang under their track's node, as the program's objects on a track do.
    for (const char* name : {"First", "Second"})
        dynamic_cast<DAGNode*>(world.scene.findMember(name))->setParentByName(title->trackNodeMember()->name());
    world.scene.clearSelection(false);
    // Only Second is selected, so First stays behind and the old track is not emptied by the move.
    world.scene.addToSelection(second, SelectionOptions{});
    command(VellAnimTimelinePanel::kTrackCommands, VellAnimTimelinePanel::kNewObjectTrack);
    EXPECT_EQ(world.manager.trackCount(), before + 1);
    EXPECT_EQ(alerts.shown, std::vector<std::string>{});
    ASSERT_GE(undoSceneStep(&world.scene), 0);
    EXPECT_EQ(world.manager.trackCount(), before) << "one undo takes the move back";
    // After the undo both objects must be on the same track again, not merely the number of tracks
    // restored.
    EXPECT_EQ(world.manager.trackIndexOfObject(second),
              world.manager.trackIndexOfObject(world.scene.findMember("First")));
}

TEST_F(TimelinePanel, AQuestionStopsPlaybackFirst) {
    AlertScript alerts;
    // The answer is No, so the conversion does not go ahead, and a stop of playback cannot be a
    // result of it.
    alerts.answerNo = true;
    AnimTrack* title = world.objectTrack("Title", {world.object("Word")});
    title->setSelected(true);
    command(VellAnimTimelinePanel::kPlayWhole);
    ASSERT_TRUE(panel->isPlaying());
    command(VellAnimTimelinePanel::kConvertTrack);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "\rAre you sure you want to convert this track?\rThis cannot be undone.");
    EXPECT_FALSE(panel->isPlaying());
}

TEST_F(TimelinePanel, HomeAndCtrlArrowsMoveTheMarkerWithinTheRange) {
    world.manager.setWorkFrameStart(20);
    world.manager.setWorkFrameEnd(40);
    panel->refresh(false);
    struct Case {
        int key;
        bool control, shift;
        int from, expected;
    };
    // Shift with 1036 goes to the work area's start, 20, instead of the range start, 0. With
    // control, 1038 and 1040 move by one frame, or by ten with shift. The marker is held inside 0
    // to 90: 5 - 10 gives 0 and 90 + 1 stays 90, unlike the kNextFrame command, which passes the
    // end.
    const Case cases[] = {
        {1036, false, false, 50, 0}, {1036, false, true, 50, 20}, {1038, true, false, 50, 49},
        {1038, true, true, 5, 0},    {1040, true, true, 50, 60},  {1040, true, false, 90, 90},
    };
    for (const Case& c : cases) {
        panel->setTime(c.from, false);
        ovEvent key;
        key.eventKind = ovEvent::kKeyDown;
        key.key = c.key;
        key.control = c.control;
        key.shift = c.shift;
        // The event goes directly to the handler, so the panel does not need the keyboard focus.
        panel->onKeyDown(key);
        EXPECT_EQ(panel->shownFrame(), c.expected) << c.key << " from " << c.from;
    }
}
