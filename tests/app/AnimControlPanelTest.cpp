// The Animation Controls panel in the application's frame: what it shows for the segment current in the timeline,
// in easy and advanced mode, and the Start and End fields, parenting menus and reset buttons that edit it, each
// edit one undo step of every track.
#include "tests/app/AnimControlPanelFixture.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "scene/MemberKind.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "panels/VellObjectPanels.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameWindow.h"

#include <string>

namespace {

using namespace animcontrols;

// The rows run in order on one pose, so each row's expected start and end build on the rows before
// it. Typing 30 as the end of 10..19 gives 10..30, and typing 12 as the start then gives 12..30.
// Changing the order of the rows changes the expected numbers.
TEST_F(AnimControlPanelTest, TypedTimesMoveTheSegmentAndShowWhatTheTrackHolds) {
    struct Case {
        bool endField;
        bool timecode;
        const char* typed;
        int start, exclusiveEnd;
        const char* shown;
        int undoSteps;
    } cases[] = {
        {true, false, "30", 10, 31, "30", 1}, // the field shows the last frame, the track keeps the one after
        {false, false, "12", 12, 31, "12", 1},
        {true, true, "0:00:01:05", 12, 36, "0:00:01:05", 1}, // 35 frames at 30 frames a second
        {false, true, "0:00:00:15", 15, 36, "0:00:00:15", 1},
        {true, false, "later", 15, 36, "35", 0}, // no frame: the field shows the segment again
        {false, false, "", 15, 36, "15", 0},
        {true, false, "2147483647", 15, -1, nullptr, 1}, // the last frame there is: no overflow on the way
    };
    // The pose sits alone on its own track, so it can grow to the largest frame without meeting a
    // neighbour, as it would on the title track.
    AnimTrack* solo = laidOut(tracks(), scene.get(), "Solo", {{'P', 10, 19}});
    AnimTrackSegment* pose = solo->segment(0);
    pick(pose);
    for (const Case& c : cases) {
        // The display is switched and the panel refreshed before the undo count is read, so the
        // fields are already in the row's format when the text is typed, and the difference counts
        // the typing alone.
        tracks().setDisplayAsFrames(!c.timecode);
        panel->selectionChanged(0);
        const int before = undoSteps();
        panel->typeTime(c.endField, c.typed);
        EXPECT_EQ(undoSteps() - before, c.undoSteps) << c.typed;
        EXPECT_EQ(pose->frameStart(), c.start) << c.typed;
        // A negative exclusiveEnd skips this sum. In the last row the end would be one past
        // 2147483647, which an int cannot hold, so adding start and duration here would itself
        // overflow.
        if (c.exclusiveEnd >= 0) {
            EXPECT_EQ(pose->frameStart() + pose->duration(), c.exclusiveEnd) << c.typed;
        }
        if (c.shown != nullptr) {
            EXPECT_EQ(c.endField ? panel->endText() : panel->startText(), c.shown) << c.typed;
        }
        // Together with the start and the undo count, this is what checks the last row, whose end
        // and shown text are left out. An overflowed end would come out below the start and fail
        // here.
        EXPECT_LE(pose->frameStart(), pose->frameEnd()) << c.typed << ": a pose keeps a frame";
    }
}

// The timeline's display switch carries the Start and End over: time code with its hours, then frames again; the
// direct conversions read what the fields hold, so a field in frames is never taken for time code.
TEST_F(AnimControlPanelTest, TheTimelinesDisplaySwitchConvertsStartAndEnd) {
    // The expected time codes depend on this rate: at 30 frames a second frame 45 is one second
    // and 15 frames, and frame 74 is two seconds and 14 frames.
    tracks().setFramesPerSecond(30);
    AnimTrack* solo = laidOut(tracks(), scene.get(), "Solo", {{'P', 45, 74}});
    pick(solo->segment(0));
    struct Case {
        int item;
        const char* start;
        const char* end;
    } cases[] = {
        {VellAnimTimelinePanel::kShowFrames, "45", "74"},
        {VellAnimTimelinePanel::kShowTimeCode, "0:00:01:15", "0:00:02:14"},
        {VellAnimTimelinePanel::kShowTimeCode, "0:00:01:15", "0:00:02:14"},
        {VellAnimTimelinePanel::kShowFrames, "45", "74"},
        {VellAnimTimelinePanel::kShowFrames, "45", "74"},
    };
    // The command goes to the timeline and the test never refreshes the panel itself, so the new
    // texts show that the switch reaches it. Both displays are also chosen twice in a row, since a
    // second conversion of text already converted would spoil it.
    for (const Case& c : cases) {
        timeline->sendCommand(VellAnimTimelinePanel::kFrameRate, c.item, ovEvent::kOther);
        EXPECT_EQ(panel->startText(), c.start) << c.item;
        EXPECT_EQ(panel->endText(), c.end) << c.item;
    }
    // The last row left the fields in frames, so the first call has 45 to convert. The second call
    // finds time code in the field and has to leave it as it is.
    panel->showTimesAsTimecode();
    EXPECT_EQ(panel->startText(), "0:00:01:15");
    panel->showTimesAsTimecode();
    EXPECT_EQ(panel->startText(), "0:00:01:15") << "time code is not read as a number again";
    panel->readTimesFromTimecode();
    EXPECT_EQ(panel->startText(), "45");
    EXPECT_EQ(panel->endText(), "74");
}

// A new frame rate moves every segment; the panel hears of it and shows the moved pose, and the old rate the first.
TEST_F(AnimControlPanelTest, ANewFrameRateShowsTheRescaledSegment) {
    tracks().setFramesPerSecond(30);
    tracks().setDisplayAsFrames(true);
    AnimTrack* solo = laidOut(tracks(), scene.get(), "Solo", {{'P', 45, 74}});
    pick(solo->segment(0));
    timeline->sendCommand(VellAnimTimelinePanel::kFrameRate, VellAnimTimelinePanel::kRate24, ovEvent::kOther);
    // 45 x 0.8 and 74 x 0.8 = 59.2, each to the nearest frame.
    EXPECT_EQ(panel->startText(), "36");
    EXPECT_EQ(panel->endText(), "59");
    // Going back divides by 0.8: 36 gives 45 and 59 gives 73.75, which rounds to 74. The rounding
    // on the way down therefore costs this pose nothing, which would not hold for every frame
    // number.
    timeline->sendCommand(VellAnimTimelinePanel::kFrameRate, VellAnimTimelinePanel::kRate30, ovEvent::kOther);
    EXPECT_EQ(panel->startText(), "45");
    EXPECT_EQ(panel->endText(), "74");
}

// One track each of the object, camera and warp kinds supplies a pose and a transition, and every
// segment is shown in both modes. Easy mode shows a single strip, while advanced mode shows the
// main pane and the window for the segment's kind.
TEST_F(AnimControlPanelTest, EachKindShowsItsContainersInBothModes) {
    AnimTrack* camera = tracks().addTrack("Camera", {}, AnimTrack::kCameraTrack, VellTrackManager::NewTrack{});
    ASSERT_NE(camera, nullptr);
    // Row 0 is the camera track just added. Both poses go in before the transition, which then
    // fills frames 10 to 19 between them. Segments are numbered by time and not by insertion, so
    // the transition is segment 1 in the table below.
    ASSERT_EQ(tracks().insertSegment(0, false, 0, 9, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(0, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(0, true, 10, 19, nullptr, false, false, nullptr), 0);
    VellTrackManager::NewTrack afterTitle;
    // The index of the last row is taken before the track is added, so the warp track lands at the
    // bottom, below the title. The row is worked out again afterwards, because the new track
    // raises the count by one.
    afterTitle.insertAfter = tracks().trackCount() - 1;
    AnimTrack* warp = tracks().addTrack("Warp Track.1", {}, AnimTrack::kWarpTrack, afterTitle);
    ASSERT_NE(warp, nullptr);
    const int warpRow = tracks().trackCount() - 1;
    ASSERT_EQ(tracks().track(warpRow), warp);
    ASSERT_EQ(tracks().insertSegment(warpRow, false, 0, 9, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(warpRow, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(warpRow, true, 10, 19, nullptr, false, false, nullptr), 0);
    for (AnimTrackSegment* segment : warp->segments())
        if (!segment->isTransition()) segment->setWarpInstance(WarpInstance());

    // The strip is what easy mode shows and the window what advanced mode shows. The three kinds
    // of transition share one strip, and a warp transition also shares the camera transition's
    // window.
    struct Case {
        AnimTrackSegment* segment;
        const char* caption;
        Panel::Container strip, window;
    } cases[] = {
        {title->segment(0), "Object\rPose", Panel::kObjectPoseStrip, Panel::kObjectPoseWindow},
        {title->segment(1), "Object\rTransition", Panel::kTransitionStrip, Panel::kObjectTransitionWindow},
        {camera->segment(0), "Camera\rPose", Panel::kCameraPoseStrip, Panel::kCameraPoseWindow},
        {camera->segment(1), "Camera\rTransition", Panel::kTransitionStrip, Panel::kCameraTransitionWindow},
        {warp->segment(0), "Warp\rPose", Panel::kWarpPoseStrip, Panel::kWarpPoseWindow},
        {warp->segment(1), "Warp\rTransition", Panel::kTransitionStrip, Panel::kCameraTransitionWindow},
    };
    for (const Case& c : cases) {
        for (bool advanced : {false, true}) {
            setMode(advanced);
            pick(c.segment);
            // Every container is checked, not just the expected ones, because the same panel goes
            // from segment to segment. One left open from the previous segment or mode would fail
            // here.
            for (int i = 0; i < Panel::kContainerCount; ++i) {
                const auto container = static_cast<Panel::Container>(i);
                const bool expected =
                    advanced ? (container == Panel::kMainPane || container == c.window) : container == c.strip;
                EXPECT_EQ(panel->isContainerShown(container), expected)
                    << c.caption << (advanced ? " advanced" : " easy") << ", container " << i;
            }
            if (advanced) {
                EXPECT_EQ(panel->captionText(), c.caption);
            }
        }
    }
    // The column controls are checked in advanced mode, on one pose of each kind in turn. The
    // reset button changes its label with the kind, so going from the warp pose to the title pose
    // also shows that the label is set back.
    setMode(true);
    pick(warp->segment(0));
    EXPECT_EQ(panel->resetPoseLabel(), "Auto Set Values");
    EXPECT_FALSE(panel->isColumnControlShown(Panel::kPoseParentControl)) << "a warp pose has no parent";
    EXPECT_TRUE(panel->isColumnControlShown(Panel::kResetAllControl));
    pick(title->segment(0));
    EXPECT_EQ(panel->resetPoseLabel(), "Reset Pose");
    EXPECT_TRUE(panel->isColumnControlShown(Panel::kPoseParentControl));
    pick(camera->segment(0));
    for (int i = 0; i < Panel::kColumnControlCount; ++i)
        EXPECT_FALSE(panel->isColumnControlShown(static_cast<Panel::ColumnControl>(i))) << "camera pose, control " << i;
}

// The first half takes a pose of an old version through the convert notice to an editable pose.
// The second half covers the two states without a segment to edit: nothing selected, and a current
// segment of zero length.
TEST_F(AnimControlPanelTest, OldFormatShowsTheConvertNoticeAndEmptyStatesShowNothing) {
    AnimTrackSegment* pose = title->segment(0);
    // Version 3 is what makes the panel offer the conversion in place of the pose controls. The
    // check after the command asks for a major version above 3.
    pose->setVersion(3, 0);
    setMode(false);
    pick(pose);
    EXPECT_TRUE(panel->isContainerShown(Panel::kConvertStrip));
    EXPECT_FALSE(panel->isContainerShown(Panel::kObjectPoseStrip));
    setMode(true);
    EXPECT_TRUE(panel->isContainerShown(Panel::kConvertWindow));
    EXPECT_EQ(panel->captionText(), "Object\rPose");
    EXPECT_TRUE(panel->isColumnControlShown(Panel::kConvertWindowButton));
    // The command brings up a question, which the Return key set in the fixture's SetUp answers.
    // Without that answer the conversion would not be confirmed.
    command(Panel::kConvertTrack, 0);
    EXPECT_GT(pose->versionMajor(), 3) << "the timeline converted the track after the question";
    EXPECT_EQ(shown.back(), "\rAre you sure you want to convert this track?\rThis cannot be undone.");
    EXPECT_TRUE(panel->isContainerShown(Panel::kObjectPoseWindow)) << "the converted pose can be edited";

    for (bool zeroLength : {false, true}) {
        if (zeroLength) {
            // The transition is picked while it still has frames and loses them afterwards, so it
            // is already the current segment when it becomes empty. The refresh further down is
            // what lets the panel notice.
            pick(title->segment(1));
            title->segment(1)->setDuration(0);
        } else {
            tracks().clearTimelineSelection();
        }
        for (bool advanced : {false, true}) {
            setMode(advanced);
            panel->selectionChanged(0);
            EXPECT_EQ(panel->captionText(), "Segment\rTime");
            EXPECT_EQ(panel->startText(), "");
            EXPECT_EQ(panel->endText(), "");
            // Easy mode shows no container at all here, while advanced mode keeps its main pane,
            // empty of any segment's window.
            for (int i = 0; i < Panel::kContainerCount; ++i)
                EXPECT_EQ(panel->isContainerShown(static_cast<Panel::Container>(i)), advanced && i == Panel::kMainPane)
                    << (zeroLength ? "no frames" : "no segment") << ", container " << i;
        }
    }
}

TEST_F(AnimControlPanelTest, TheModeIsStoredAndSetsTheHeightThePanelAsksFor) {
    setMode(false);
    EXPECT_FALSE(app.sceneManager().advancedAnimationWindow());
    EXPECT_EQ(panel->contentHeight(), 81);
    setMode(true);
    EXPECT_TRUE(app.sceneManager().advancedAnimationWindow());
    EXPECT_EQ(panel->contentHeight(), 236);
    // The setting is changed behind the panel's back, without a click on its mode boxes. The
    // refresh has to read it again, or the panel would stay in the advanced mode it was last put
    // in.
    app.sceneManager().setAdvancedAnimationWindow(false);
    panel->selectionChanged(0);
    EXPECT_FALSE(panel->isAdvanced()) << "every refresh takes the mode from the setting";
}

// Adds a second object track whose ball carries two more spheres, so the parent menus have
// candidates at three depths. Each test starts in advanced mode with the title's first pose
// picked. The item numbers used in the tests follow from this layout, so another object here would
// shift them.
class AnimControlParentingTest : public AnimControlPanelTest {
protected:
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        other = laidOut(tracks(), scene.get(), "Other", {{'P', 0, 29}});
        // Two levels below the track's node: the node, its ball, and the ball's child.
        auto* ball = dynamic_cast<DAGNode*>(scene->findMember("Other ball"));
        // A failed assertion leaves SetUp at once, so the ball is not used through a null pointer
        // in the lines below.
        ASSERT_NE(ball, nullptr);
        ball->setParentByName(other->trackNodeMember()->name());
        deep = sphere("Moon", dynamic_cast<Object*>(ball));
        longName = sphere("A Rather Long Planet 1", dynamic_cast<Object*>(ball));
        setMode(true);
        pick(title->segment(0));
    }

    AnimTrack* other = nullptr;
    ObjectP* deep = nullptr;
    ObjectP* longName = nullptr;
};

// Each level below the track's node adds three blanks, so the ball has three and its children six.
// The button's title drops the blanks and shortens a long name to three dots and its last eleven
// characters.
TEST_F(AnimControlParentingTest, TheMenuListsTheOtherTracksObjectsIndentedByTheirDepth) {
    const std::vector<std::string> items = panel->parentMenuItems(false);
    const std::vector<std::string> expected = {"No Parent",     "Camera",     "Other",
                                               "   Other ball", "      Moon", "      A Rather Long Planet 1"};
    EXPECT_EQ(items, expected) << "the title's own objects are no candidates";
    EXPECT_EQ(panel->parentMenuTitle(false), "No Parent");
    EXPECT_EQ(Panel::parentTitle("Moon"), "Moon");
    // The name has 22 characters, of which the last eleven, "ng Planet 1", are kept behind the
    // dots.
    EXPECT_EQ(Panel::parentTitle("A Rather Long Planet 1"), "...ng Planet 1");
    // Characters, not bytes: an accented letter is never cut in two.
    std::string accents, lastEleven;
    // Each accented letter takes two bytes. Thirteen of them are 26 bytes, and keeping the last
    // eleven bytes would start in the middle of a letter. Keeping eleven characters leaves 22
    // whole bytes.
    for (int i = 0; i < 13; ++i) accents += "\xc3\xa9";
    for (int i = 0; i < 11; ++i) lastEleven += "\xc3\xa9";
    EXPECT_EQ(Panel::parentTitle(accents.c_str()), "..." + lastEleven);
    EXPECT_EQ(Panel::parentTitle(lastEleven.c_str()), lastEleven) << "eleven characters in 22 bytes stay whole";
}

// The shift key decides how far a choice reaches. Without it every segment of the track gets the
// parent and has its parent flag set; with it the selected segments get the parent and the flag is
// cleared.
TEST_F(AnimControlParentingTest, ParentingWithoutShiftSetsTheTrackAndWithShiftTheSelection) {
    // Items: 1 No Parent, 2 Camera, then the candidates in order: Other 3, Other ball 4, Moon 5, long 6.
    constexpr int kMoon = 5, kLong = 6;
    int before = undoSteps();
    command(Panel::kPoseParentMenu, kMoon);
    EXPECT_EQ(undoSteps() - before, 1);
    for (AnimTrackSegment* segment : title->segments()) {
        EXPECT_EQ(segment->parentNode(), deep) << "every segment of the track";
        EXPECT_TRUE(segment->parentFlag());
    }
    panel->selectionChanged(0);
    EXPECT_EQ(panel->parentMenuItem(false), kMoon) << "found two levels deep, behind six blanks";
    EXPECT_EQ(panel->parentMenuTitle(false), "Moon");

    pick(title->segment(2));
    before = undoSteps();
    // The whole track already hangs on the Moon, so the different parent chosen here tells the
    // selected pose apart from the segments that must not change.
    command(Panel::kPoseParentMenu, kLong, true);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(title->segment(2)->parentNode(), longName);
    EXPECT_FALSE(title->segment(2)->parentFlag()) << "set for the selected segments only";
    EXPECT_EQ(title->segment(0)->parentNode(), deep) << "the others keep theirs";
    // Parenting also fills in a matrix for the segment. A NaN or an infinity in it would spread to
    // every position computed with it, and comparing the parent pointers would not reveal it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(title->segment(2)->parentMatrix().m[r][c]));
    panel->selectionChanged(0);
    EXPECT_EQ(panel->parentMenuTitle(false), "...ng Planet 1");

    // The count is read once for both commands that must record nothing: a menu gesture begun
    // without a choice, and the transition menu used while a pose is current.
    before = undoSteps();
    command(Panel::kPoseParentMenu, Panel::kDragStart);
    EXPECT_EQ(undoSteps(), before) << "a menu closed without a choice records nothing";
    command(Panel::kTransitionParentMenu, Panel::kNoParentItem);
    EXPECT_EQ(undoSteps(), before) << "the transition menu does not edit a pose";
    command(Panel::kPoseParentMenu, Panel::kNoParentItem);
    EXPECT_EQ(title->segment(2)->parentNode(), nullptr);
}

// The three segments carry tweaks and later a parent, and the reset commands are sent to different
// selections. Tweaks and parents are checked on selected and unselected segments alike, and each
// reset that applies must cost one undo step however many segments it touches.
TEST_F(AnimControlParentingTest, ResetsWorkOnTheirKindOfSegmentEachOneUndoStep) {
    Transform moved;
    moved.setTranslate(Vector3(5, 0, 0));
    for (AnimTrackSegment* segment : title->segments())
        for (AnimElementCache* cache : segment->elementCaches()) cache->setTweak(moved);
    // True as soon as one element cache holds a tweak other than the identity. A segment without
    // caches counts as not tweaked, so the assertion below has to see a tweak first, or the later
    // checks would pass on nothing.
    auto tweaked = [](AnimTrackSegment* segment) {
        for (AnimElementCache* cache : segment->elementCaches())
            if (!cache->tweak().matrix().isIdentity()) return true;
        return false;
    };
    ASSERT_TRUE(tweaked(title->segment(0)));
    // The first pose and the transition after it.
    pick(title->segment(0));
    // The last argument adds the segment to the selection, where pick() replaces it. Pose and
    // transition are then selected together, and the reset has to sort out the kinds itself.
    tracks().selectSegmentControl(title->segment(1), true, true);
    int before = undoSteps();
    command(Panel::kResetTweaks, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_FALSE(tweaked(title->segment(0)));
    EXPECT_TRUE(tweaked(title->segment(1))) << "a transition keeps its tweaks";

    // Item 5 is the Moon. Sent without shift, it parents the whole title track, which is how the
    // unselected third segment gets the parent it must keep below.
    command(Panel::kPoseParentMenu, 5);
    ASSERT_NE(title->segment(0)->parentNode(), nullptr);
    pick(title->segment(0));
    before = undoSteps();
    command(Panel::kResetAll, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(title->segment(0)->parentNode(), nullptr) << "the selected pose loses its parent";
    EXPECT_NE(title->segment(2)->parentNode(), nullptr) << "a pose not selected keeps its own";
    // The first pose has just lost its parent, so the track is parented again. Both poses then
    // have one to lose when they are reset together.
    command(Panel::kPoseParentMenu, 5);
    tracks().selectSegmentControl(title->segment(2), true, true);
    before = undoSteps();
    command(Panel::kResetAll, 0);
    EXPECT_EQ(undoSteps() - before, 1) << "every selected pose in one step";
    EXPECT_EQ(title->segment(0)->parentNode(), nullptr);
    EXPECT_EQ(title->segment(2)->parentNode(), nullptr);

    // Poses of two tracks reset in one step.
    for (AnimTrackSegment* segment : {title->segment(0), other->segment(0)})
        for (AnimElementCache* cache : segment->elementCaches()) cache->setTweak(moved);
    ASSERT_TRUE(tweaked(other->segment(0)));
    pick(title->segment(0));
    tracks().selectSegmentControl(other->segment(0), true, true);
    before = undoSteps();
    command(Panel::kResetPose, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_FALSE(tweaked(title->segment(0)));
    EXPECT_FALSE(tweaked(other->segment(0)));

    // The count is not read again before the transition's own reset, so the final difference of
    // one covers all three commands. The two pose resets must add nothing to it.
    pick(title->segment(1));
    before = undoSteps();
    command(Panel::kResetPose, 0);
    command(Panel::kResetAll, 0);
    EXPECT_EQ(undoSteps(), before) << "a transition is no pose to reset";
    command(Panel::kResetTransition, 0);
    EXPECT_EQ(undoSteps() - before, 1);
}

TEST_F(AnimControlPanelTest, ResetPoseOfAWarpMeasuresTheObjectTrackAboveAndSetsTheTarget) {
    // The warp track has to end up below the title, because its reset measures the object track
    // above it.
    VellTrackManager::NewTrack afterTitle;
    afterTitle.insertAfter = tracks().trackCount() - 1;
    AnimTrack* warp = tracks().addTrack("Warp Track.1", {}, AnimTrack::kWarpTrack, afterTitle);
    const int warpRow = tracks().trackCount() - 1;
    ASSERT_EQ(tracks().insertSegment(warpRow, false, 0, 9, nullptr, false, false, nullptr), 0);
    AnimTrackSegment* pose = warp->segment(0);
    // The limits start at 1.0, so a larger value afterwards can only come from the measurement.
    // Had the reset left the pose alone, the check would still find 1.0.
    WarpInstance narrow;
    narrow.limits = 1.0;
    pose->setWarpInstance(narrow);
    pick(pose);
    int before = undoSteps();
    command(Panel::kResetPose, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    ASSERT_NE(pose->warpInstance(), nullptr);
    EXPECT_GT(pose->warpInstance()->limits, 1.0) << "measured on the title's sphere";
    EXPECT_EQ(timeline->lastCommand(), Panel::kSetWarpTarget);

    // Above every object track there is nothing to measure: nothing changes and the user hears a beep.
    scene->removeMember(warp, kMemberTrack);
    // Row 0 leaves no object track above the warp. The same track object goes back in, so the pose
    // pointer taken earlier is used on.
    scene->insertTrack(warp, 0);
    pick(pose);
    pose->warpInstance()->limits = 2.0;
    before = undoSteps();
    const int beeps = kinemora::win::beepCount();
    command(Panel::kResetPose, 0);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(pose->warpInstance()->limits, 2.0);
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1);

    AnimTrack* camera = tracks().addTrack("Camera", {}, AnimTrack::kCameraTrack, VellTrackManager::NewTrack{});
    ASSERT_EQ(tracks().insertSegment(0, false, 0, 9, nullptr, false, false, nullptr), 0);
    pick(camera->segment(0));
    before = undoSteps();
    command(Panel::kResetPose, 0);
    EXPECT_EQ(undoSteps(), before) << "a camera pose has nothing to reset";
}

// Eight controls and four values make 32 commands. The count is read after the selection is
// cleared and compared once at the end, so a single step recorded by any of them fails the test.
TEST_F(AnimControlPanelTest, CommandsWithoutATargetRecordNothing) {
    tracks().clearTimelineSelection();
    panel->selectionChanged(0);
    const int before = undoSteps();
    for (int id : {Panel::kStartField, Panel::kEndField, Panel::kResetTweaks, Panel::kPoseParentMenu,
                   Panel::kTransitionParentMenu, Panel::kResetPose, Panel::kResetTransition, Panel::kResetAll})
        for (int value : {Panel::kDragStart, 0, 1, 3}) command(id, value);
    EXPECT_EQ(undoSteps(), before);
}

} // namespace

namespace {

using namespace animcontrols;

// The test never refreshes the panel itself, so the titles show that the reset and the undo each
// bring it up to date. One undo takes back the reset alone, which leaves the Moon chosen before
// it.
TEST_F(AnimControlParentingTest, UndoShowsTheParentAgain) {
    constexpr int kMoon = 5;
    command(Panel::kPoseParentMenu, kMoon);
    command(Panel::kResetAll, 0);
    EXPECT_EQ(panel->parentMenuTitle(false), "No Parent");
    ASSERT_GE(app.sceneManager().undo(), 0);
    EXPECT_EQ(title->segment(0)->parentNode(), deep);
    EXPECT_EQ(panel->parentMenuTitle(false), "Moon") << "the panel reads the segment the step gave back";
}

// Each item of the menu as "text = id", a submenu's items behind its title and " > ".
std::vector<std::string> menuLines(const ovMenu& menu, const std::string& path = "") {
    std::vector<std::string> lines;
    for (int i = 0; i < menu.itemCount(); ++i) {
        if (menu.itemNumber(i) == ovMenu::kSeparatorNumber) continue;
        if (const ovMenu* submenu = menu.submenuAt(i)) {
            // The title is added to the path before the recursion, so nested submenus build up
            // their prefix. Under "Other" the indented Moon with number 4 becomes "Other >    Moon
            // = 4".
            for (const std::string& line : menuLines(*submenu, path + menu.itemText(i) + " > ")) lines.push_back(line);
            continue;
        }
        lines.push_back(path + menu.itemText(i) + " = " + std::to_string(menu.itemNumber(i)));
    }
    return lines;
}

// The parent menu has two sources: the panel's own list of track nodes and, while the object list
// panel is open, that panel's rows. The same menu is read before and after opening it, since the
// item numbers differ between the two.
TEST_F(AnimControlParentingTest, WithTheObjectListOpenItsRowsAreTheChoices) {
    // The Moon joins the other track under its ball, so that the ball's row has a sub-row.
    int otherRow = 0;
    while (tracks().track(otherRow) != other) ++otherRow;
    DynArray<SceneMember*> moon;
    moon.append(deep);
    tracks().moveObjectsToTrack(otherRow, moon, scene->findMember("Other ball"), true, true);
    laidOut(tracks(), scene.get(), "Third", {{'P', 0, 29}});
    pick(title->segment(0));
    const std::vector<std::string> ownFill = menuLines(*panel->parentMenu(false));
    EXPECT_EQ(ownFill.front(), "No Parent = 1") << "without the list the panel lists the tracks' nodes itself";
    EXPECT_EQ(ownFill[2], "Other = 3");

    // The panel is toggled only if it is not found, because toggling one that is already open
    // would close it. The rows are then rebuilt and the pose picked again, so that the menu is
    // filled from them.
    app.frameManager()->setupWindow()->show();
    if (app.frameManager()->findPanel(setup_panels::kObjectList) == nullptr)
        app.frameManager()->togglePanel(setup_panels::kObjectList);
    auto* list = dynamic_cast<VellObjectListPanel*>(app.frameManager()->findPanel(setup_panels::kObjectList));
    ASSERT_NE(list, nullptr);
    list->rebuildTrackRows();
    pick(title->segment(0));
    // A track is now a submenu title without a number of its own. The Other ball therefore moves
    // from 4 to 3 and the Moon from 5 to 4, and the numbering runs on into the next track's
    // submenu.
    const std::vector<std::string> expected = {"No Parent = 1", "Camera = 2", "Other > Other ball = 3",
                                               "Other >    Moon = 4", "Third > Third ball = 5"};
    for (bool transition : {false, true})
        EXPECT_EQ(menuLines(*panel->parentMenu(transition)), expected)
            << "each other object track's row a submenu, sub-rows indented, the title's own track left out";

    constexpr int kMoon = 4, kThirdBall = 5;
    const int before = undoSteps();
    command(Panel::kPoseParentMenu, kMoon);
    EXPECT_EQ(undoSteps() - before, 1);
    for (AnimTrackSegment* segment : title->segments()) EXPECT_EQ(segment->parentNode(), deep);
    panel->selectionChanged(0);
    EXPECT_EQ(panel->parentMenuItem(false), kMoon) << "the value stands for the member it was filled with";
    EXPECT_EQ(panel->parentMenuTitle(false), "Moon");
    command(Panel::kPoseParentMenu, kThirdBall);
    EXPECT_EQ(title->segment(0)->parentNode(), scene->findMember("Third ball"));
    EXPECT_EQ(panel->parentMenuTitle(false), "Third ball");
}

} // namespace
