// The transition controls of the Animation Controls panel: what the timing and paths columns store, what a style
// choice makes of the Arch slider and the direction knob, the launch order a Cascade Order choice empties or
// reverses, Keyframe-Based over several transitions, the camera window's own five values, and the undo steps.
#include "tests/app/AnimControlPanelFixture.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTransition.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTickSource.h"

#include "toolkit/ovFilePicker.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace animcontrols;
using C = TransitionControls;

// The sequence, path, path action and visibility blocks of the first transition of the track saved under the name:
// one "block keyword value" line each, the keywords of `leftOut` left out.
std::vector<std::string> savedTransition(const std::string& path, const std::string& trackName,
                                         const std::set<std::string>& leftOut) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line, block;
    // Three flags drive the scan: a matching name line sets onTrack, the next begin AnimTransition
    // sets inside, and the first end AnimTransition after that sets done and stops the loop. Later
    // transitions of the same track are therefore not read.
    bool onTrack = false, inside = false, done = false;
    while (!done && std::getline(in, line)) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::string text = line.substr(first);
        const std::string keyword = text.substr(0, text.find(' '));
        // Before the transition, a name line switches the match on or off, so another track's name
        // ends it. Once inside, the second half holds the match, so a nested name line does not
        // drop it.
        if (keyword == "name") onTrack = text == "name \"" + trackName + "\"" || (onTrack && inside);
        if (onTrack && text == "begin AnimTransition") inside = true;
        if (!inside) continue;
        if (text == "end AnimTransition") done = true;
        // Cuts the six characters of "begin ", so "begin AnimPath" gives AnimPath. The name stands
        // until the next begin line, whatever end lines come between.
        if (keyword == "begin") block = text.substr(6);
        const bool kept = block == "AnimSequenceParams" || block == "AnimPath" || block == "AnimPathAction" ||
                          block == "AnimVis" || block == "AnimSmoothingParams";
        // The block name in front keeps equal keywords of different blocks apart and gives
        // searchable lines such as "AnimSequenceParams startEase 30.000000".
        if (kept && keyword != "begin" && keyword != "end" && leftOut.count(keyword) == 0)
            lines.push_back(block + " " + text);
    }
    // An unreadable file or an unknown track gives an empty list, and two empty lists compare
    // equal, so a caller has to check the size before it trusts a comparison.
    return lines;
}

// A clock that moves by one per read instead of with time: the first read gives 7001, the next
// 7002. Values drawn from it differ from read to read however fast the test runs. The count
// carries on from test to test within one process.
uint32_t ticks = 7000;
uint32_t nextTick() {
    return ++ticks;
}

// Starts each test with the title track's transition picked in the advanced mode. The helpers
// imitate a user's gesture: they change the toolkit control first and then send the panel the
// command for it, since setting a control's value by itself is not what the tests rely on to store
// anything.
class AnimTransitionControlsTest : public AnimControlPanelTest {
protected:
    // The base SetUp comes first because the panel and the title track used below belong to that
    // fixture. The fatal check at the end keeps the test body from running with null controls.
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        ovSetTickSource(nextTick);
        setMode(true);
        pick(title->segment(1));
        controls = panel->transitionControls();
        ASSERT_NE(controls, nullptr);
    }
    // The tick source is set through a free function and not through the fixture, so it has to be
    // taken out here or nextTick would stay installed for tests of other fixtures.
    void TearDown() override {
        ovSetTickSource(nullptr);
        AnimControlPanelTest::TearDown();
    }
    // Returns the first transition in segment order, or null if the track has none. The
    // isTransition test is what makes the static cast valid.
    AnimTransition* transitionOf(AnimTrack* track) {
        for (AnimTrackSegment* segment : track->segments())
            if (segment->isTransition()) return static_cast<AnimTransition*>(segment);
        return nullptr;
    }
    // Looks the segment up again on each call. It counts on segment 1 of the title track being a
    // transition and does not check it, and it does not depend on what is picked in the panel.
    AnimTransition* transition() { return static_cast<AnimTransition*>(title->segment(1)); }
    // The drag start is sent while the slider still has its old value, because that is the moment
    // the undo step is recorded. The closing command with 0 stores the new value. A negative
    // value2 means that the second thumb is left alone.
    void drag(int id, double value, double value2 = -1) {
        command(id, Panel::kDragStart);
        controls->slider(id)->setValue(value);
        if (value2 >= 0) controls->slider(id)->setValue2(value2);
        command(id, 0);
    }
    // The knob's version of drag. It moves the first arrow only, so a second angle seen afterwards
    // comes from the panel or from an earlier edit.
    void turn(int id, double angle) {
        command(id, Panel::kDragStart);
        controls->knob(id)->setAngle1(angle);
        command(id, 0);
    }
    // A menu choice has no drag start: the item id itself travels as the command's value, and the
    // choice is one complete edit.
    void choose(int menu, int item) {
        controls->menu(menu)->selectItem(item);
        command(menu, item);
    }
    // A track of three spheres, pose, transition, pose; its transition.
    AnimTransition* threeSpheres() {
        DynArray<SceneMember*> members;
        for (const char* name : {"A", "B", "C"}) members.append(ObjectP::createSphereObject(scene.get(), name, 8));
        AnimTrack* track = tracks().addTrack("Three", members, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
        // insertSegment addresses a track by its row. The new track is taken to be the last one,
        // and the next check confirms that before segments go into the row.
        const int row = tracks().trackCount() - 1;
        EXPECT_EQ(tracks().track(row), track);
        // These are EXPECT checks because googletest's ASSERT macros need a function that returns
        // void. A failed insert can thus lead to a null result, which the caller has to test.
        EXPECT_EQ(tracks().insertSegment(row, false, 0, 9, nullptr, false, false, nullptr), 0);
        EXPECT_EQ(tracks().insertSegment(row, false, 20, 29, nullptr, false, false, nullptr), 0);
        // The transition goes in last, into the gap of frames 10 to 19 that the poses at 0 to 9
        // and 20 to 29 leave open.
        EXPECT_EQ(tracks().insertSegment(row, true, 10, 19, nullptr, false, false, nullptr), 0);
        spheres = members;
        return transitionOf(track);
    }

    C* controls = nullptr;
    // Filled by threeSpheres, in the order A, B, C, and empty in tests that do not call it.
    DynArray<SceneMember*> spheres;
};

TEST_F(AnimTransitionControlsTest, TimingSlidersStoreWholeNumbersAndEaseItsComplement) {
    // Two rules show in the numbers. Fractions are cut and not rounded, so 37.6 is stored as 37
    // and 49.9 as 49. The upper Ease thumb is stored as its distance from 100, so 70 becomes an
    // endEase of 30.
    struct Case {
        int id;
        double value, value2;
        // A pointer to member lets one loop check a different field per row. Ease has two rows
        // because one drag of it fills two fields.
        double AnimSequenceParams::*field;
        double stored;
    } cases[] = {
        {C::kEase, 20, 70, &AnimSequenceParams::startEase, 20},
        {C::kEase, 20, 70, &AnimSequenceParams::endEase, 30},
        {C::kCascade, 37.6, -1, &AnimSequenceParams::overlap, 37},
        {C::kEaseAmount, 49.9, -1, &AnimSequenceParams::easeAmount, 49},
        {C::kStartGaps, 12.2, -1, &AnimSequenceParams::startGaps, 12},
        {C::kClumpSize, 3.7, -1, &AnimSequenceParams::clumps, 3},
    };
    for (const Case& c : cases) {
        const int before = undoSteps();
        drag(c.id, c.value, c.value2);
        EXPECT_EQ(undoSteps() - before, 1) << "control " << c.id;
        EXPECT_EQ(transition()->sequence.*(c.field), c.stored) << "control " << c.id;
    }
    // Remembered so that the checkbox edit can be shown to leave a neighbouring sequence value as
    // it was.
    const double blending = transition()->sequence.blendingRange;
    controls->checkbox(C::kMinimizeRotations)->uncheck();
    const int before = undoSteps();
    command(C::kMinimizeRotations, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_FALSE(transition()->sequence.minimizeRotations);
    EXPECT_EQ(transition()->sequence.blendingRange, blending);
    // The easy twins write through their advanced controls.
    command(C::kEasyEase, Panel::kDragStart);
    // The upper thumb at 90 ends as an endEase of 100 - 90 = 10. The advanced slider is checked as
    // well, since it has to follow its twin and show 90, the slider's value and not the stored
    // one.
    controls->slider(C::kEasyEase)->setValue(5);
    controls->slider(C::kEasyEase)->setValue2(90);
    command(C::kEasyEase, 0);
    EXPECT_EQ(transition()->sequence.startEase, 5);
    EXPECT_EQ(transition()->sequence.endEase, 10);
    EXPECT_EQ(controls->slider(C::kEase)->value2(), 90);
}

TEST_F(AnimTransitionControlsTest, ArchStylesTurnTheSliderIntoTwoValuesWithinItsRange) {
    drag(C::kArch, 30);
    // The style choice supplies a second value by itself: the slider at 30 gets 50 as its upper
    // thumb, and both numbers are stored at once without a further drag.
    choose(C::kArchStyles, 2); // Even Spread
    ovSlider* arch = controls->slider(C::kArch);
    EXPECT_TRUE(arch->isRangeMode());
    EXPECT_EQ(arch->value(), 30);
    EXPECT_EQ(arch->value2(), 50);
    EXPECT_EQ(transition()->path.bowAmount, 30);
    EXPECT_EQ(transition()->path.bowAmount2, 50);
    EXPECT_EQ(transition()->path.bowAmountStyle, AnimPath::Even);
    // Kept for the comparison after the next choice. Going back to Same For All has to change the
    // seed too, although that style uses a single value.
    const int32_t seed = transition()->path.bowAmountStyleSeed;
    EXPECT_GT(seed, 1) << "a style choice reseeds its style";
    choose(C::kArchStyles, C::kSameForAll);
    EXPECT_FALSE(arch->isRangeMode());
    EXPECT_EQ(transition()->path.bowAmountStyle, AnimPath::Same);
    EXPECT_EQ(std::string(AnimPath::styleName(transition()->path.bowAmountStyle)), "same");
    EXPECT_NE(transition()->path.bowAmountStyleSeed, seed);

    // The slider is back in single-value mode here, so the next style choice works out a new
    // second value. The step of 20 seen with 30 would lead from 90 to 110, which is held at the
    // slider's end of 100.
    drag(C::kArch, 90);
    choose(C::kArchStyles, 3);
    EXPECT_EQ(arch->value2(), 100) << "the second value stays on the slider";
    EXPECT_EQ(transition()->path.bowAmount2, 100);
    EXPECT_TRUE(controls->slider(C::kEasyArch)->isRangeMode()) << "the easy twin shows the same";
}

TEST_F(AnimTransitionControlsTest, DirectionStylesGiveTheKnobASecondAngleStoredNegated) {
    // The second arrow starts a quarter turn after the first: 45 + 90 = 135, while 300 + 90 = 390
    // wraps round to 30.
    struct Case {
        double first, second;
    } cases[] = {{45, 135}, {300, 30}};
    for (const Case& c : cases) {
        // Goes back to one arrow before each case. Otherwise the second round would begin with the
        // two arrows of the first, and angle2 could be a leftover of 135.
        choose(C::kDirectionStyles, C::kSameForAll);
        turn(C::kArchDirection, c.first);
        choose(C::kDirectionStyles, C::kRandomSpread);
        ovDirectionKnob* knob = controls->knob(C::kArchDirection);
        EXPECT_TRUE(knob->hasTwoArrows());
        EXPECT_EQ(knob->angle2(), c.second) << c.first;
        // The sign is turned without bringing the result back into 0 to 360, so 300 is stored as
        // -300 and not as 60.
        EXPECT_EQ(transition()->path.bowDirection, -c.first);
        EXPECT_EQ(transition()->path.bowDirection2, -c.second);
        EXPECT_EQ(transition()->path.bowDirectionStyle, AnimPath::RandomStyle);
    }
    // The easy knob hands both angles and the two-angle mode to its twin.
    ovDirectionKnob* easy = controls->knob(C::kEasyArchDirection);
    // The knob is still in the random style from the loop, so both arrows count. One command is
    // enough to carry the two angles over, stored as -10 and -200.
    easy->setAngle1(10);
    easy->setAngle2(200);
    command(C::kEasyArchDirection, 0);
    EXPECT_EQ(transition()->path.bowDirection, -10);
    EXPECT_EQ(transition()->path.bowDirection2, -200);
}

TEST_F(AnimTransitionControlsTest, ReverseSelectionReversesOrEmptiesTheStoredLaunchOrder) {
    AnimTransition* three = threeSpheres();
    ASSERT_NE(three, nullptr);
    pick(three);
    // The order is written straight into the transition, so the test knows the starting point 0,
    // 1, 2 whatever the track's creation put there.
    three->launchOrderList().setCount(0);
    for (int i : {0, 1, 2}) three->launchOrderList().append(i);
    // With no object selected there is nothing to rebuild the order from, so the choice reverses
    // the stored one: 0, 1, 2 becomes 2, 1, 0.
    scene->clearSelection(false);
    choose(C::kCascadeOrder, C::kReverseSelection);
    EXPECT_EQ(three->sequence.launchType, AnimSequenceParams::RevSelection);
    // A fatal check, because the lines after it index into the list.
    ASSERT_EQ(three->launchOrder().count(), 3);
    EXPECT_EQ(three->launchOrder()[0], 2);
    EXPECT_EQ(three->launchOrder()[2], 0);

    // With a selection the stored order goes, and the rebuild takes the selection's.
    scene->addToSelection(spheres[0], {});
    choose(C::kCascadeOrder, C::kReverseSelection);
    ASSERT_EQ(three->launchOrder().count(), 3);
    // The launch order holds indexes into elementCaches, not objects, hence the double lookup. The
    // selected A leads and C follows. Reversing the stored 2, 1, 0 once more would also put A
    // first but B second, so the second entry is what proves a rebuild.
    EXPECT_EQ(three->elementCaches()[three->launchOrder()[0]]->object(), spheres[0]);
    EXPECT_EQ(three->elementCaches()[three->launchOrder()[1]]->object(), spheres[2]);
}

TEST_F(AnimTransitionControlsTest, SelectionOrderWithoutASelectionWarnsAndChangesNothing) {
    scene->clearSelection(false);
    const int before = undoSteps();
    // The fixture collects the messages shown to the user. Comparing with the earlier count proves
    // that this choice added exactly one, and the fatal check makes back() valid.
    const size_t messages = shown.size();
    choose(C::kCascadeOrder, C::kSelectionOrder);
    ASSERT_EQ(shown.size(), messages + 1);
    // rfind with position 0 can match at the very start only, so this tests the beginning of the
    // text and leaves the rest of the message free.
    EXPECT_EQ(shown.back().rfind("Warning, there are no objects selected.", 0), 0u) << shown.back();
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(transition()->sequence.launchType, AnimSequenceParams::Birth);

    // Random order needs no selection, so the same menu works here with nothing selected.
    choose(C::kCascadeOrder, C::kRandomOrder);
    EXPECT_EQ(transition()->sequence.launchType, AnimSequenceParams::Random);
    EXPECT_GT(transition()->sequence.launchSeed, 1) << "the rebuild replaced the seed of 1";
}

TEST_F(AnimTransitionControlsTest, KeyframeBasedSetsEverySelectedTransitionInOneStepAndHidesTheArch) {
    // Poses are listed before transitions, so that both neighbours exist when a transition fills
    // the gap between them. Four poses and three transitions make the seven segments checked next.
    AnimTrack* four = laidOut(
        tracks(), scene.get(), "Four",
        {{'P', 0, 9}, {'P', 20, 29}, {'P', 40, 49}, {'P', 60, 69}, {'T', 10, 19}, {'T', 30, 39}, {'T', 50, 59}});
    ASSERT_EQ(four->segmentCount(), 7);
    std::vector<AnimTransition*> transitions;
    for (AnimTrackSegment* segment : four->segments())
        if (segment->isTransition()) transitions.push_back(static_cast<AnimTransition*>(segment));
    ASSERT_EQ(transitions.size(), 3u);
    // The first call starts a new selection and the other two add to it. This goes to the track
    // manager directly, so the panel has to be told through selectionChanged before it is used.
    tracks().selectSegmentControl(transitions[0], true, false);
    tracks().selectSegmentControl(transitions[1], false, true);
    tracks().selectSegmentControl(transitions[2], false, true);
    panel->selectionChanged(0);
    // Checked beforehand, so that the later hidden state is known to come from the checkbox.
    EXPECT_TRUE(controls->isShown(controls->slider(C::kArch)));
    controls->checkbox(C::kKeyframeBased)->check();
    const int before = undoSteps();
    command(C::kKeyframeBased, 0);
    EXPECT_EQ(undoSteps() - before, 1);
    for (AnimTransition* t : transitions) EXPECT_TRUE(t->doAutoSmooth);
    for (int id : {C::kArch, C::kArchCenter, C::kTwist, C::kEasyArch})
        EXPECT_FALSE(controls->isShown(controls->slider(id))) << id;
    EXPECT_FALSE(controls->isShown(controls->knob(C::kArchDirection)));
    for (int id : {C::kStartSmoothing, C::kEndSmoothing, C::kEasyStartSmoothing})
        EXPECT_TRUE(controls->isShown(controls->slider(id))) << id;
    // The smoothing sliders that took the place of the arch controls must also work: the drag has
    // to reach the first of the selected transitions.
    drag(C::kStartSmoothing, 40);
    EXPECT_EQ(transitions[0]->smoothing.startSmooth, 40);
}

TEST_F(AnimTransitionControlsTest, TheCameraWindowWritesOnlyItsFiveValuesAndNamesItsKind) {
    AnimTrack* camera = tracks().addTrack("Camera", {}, AnimTrack::kCameraTrack, VellTrackManager::NewTrack{});
    // The camera track is addressed as row 0, unlike the tracks that the tests place at the end.
    // If it were elsewhere, transitionOf would find no transition and the check below would stop
    // the test.
    ASSERT_EQ(tracks().insertSegment(0, false, 0, 9, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(0, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(0, true, 10, 19, nullptr, false, false, nullptr), 0);
    AnimTransition* move = transitionOf(camera);
    ASSERT_NE(move, nullptr);
    move->path.bowAmount = 40;
    // The camera window has no control for this value, and 10.5 has a fraction on purpose of the
    // check: a trip through the Cascade slider would cut it to 10.
    move->sequence.overlap = 10.5;
    move->pathAction.actionType = AnimPathAction::Spin;
    // The object transition's controls hold other values before the camera's transition is shown.
    drag(C::kArch, 70);
    // The title's transition is still picked, so 70 and 80 go there. An edit that copied every
    // control into the camera's transition could then be noticed, as that one holds 40 and 10.5.
    drag(C::kCascade, 80);
    pick(move);
    EXPECT_EQ(controls->cameraTimingCaption(), "  Camera Timing");
    EXPECT_TRUE(controls->cameraRightPartShown());
    // A copy by value, so the later comparisons see the path as it was before the edits.
    const AnimPath path = move->path;
    const int before = undoSteps();
    command(C::kCameraEase, Panel::kDragStart);
    controls->slider(C::kCameraEase)->setValue(10);
    controls->slider(C::kCameraEase)->setValue2(80);
    command(C::kCameraEase, 0);
    command(C::kCameraStartSmoothing, Panel::kDragStart);
    controls->slider(C::kCameraStartSmoothing)->setValue(25);
    command(C::kCameraStartSmoothing, 0);
    // Two gestures give two steps, even though the Ease gesture moves both thumbs.
    EXPECT_EQ(undoSteps() - before, 2);
    EXPECT_EQ(move->sequence.startEase, 10);
    EXPECT_EQ(move->sequence.endEase, 20);
    EXPECT_EQ(move->smoothing.startSmooth, 25);
    EXPECT_EQ(move->sequence.overlap, 10.5);
    EXPECT_EQ(move->path.bowAmount, path.bowAmount);
    EXPECT_EQ(move->path.bowAmount2, path.bowAmount2);
    EXPECT_EQ(move->pathAction.actionType, AnimPathAction::Spin);
    // The easy strip shows the camera's transition too, so an easy edit carries its own values.
    command(C::kEasyCascade, Panel::kDragStart);
    // The gesture changes no value, but its command still writes. The arch has to stay 40, which
    // would fail if the strip had kept the 70 of the title's transition.
    command(C::kEasyCascade, 0);
    EXPECT_EQ(move->path.bowAmount, 40);

    VellTrackManager::NewTrack afterTitle;
    // Inserting after the last row makes the new track the last one, which is what the row
    // computed below relies on.
    afterTitle.insertAfter = tracks().trackCount() - 1;
    AnimTrack* warp = tracks().addTrack("Warp Track.1", {}, AnimTrack::kWarpTrack, afterTitle);
    const int warpRow = tracks().trackCount() - 1;
    ASSERT_EQ(tracks().insertSegment(warpRow, false, 0, 9, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(warpRow, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(warpRow, true, 10, 19, nullptr, false, false, nullptr), 0);
    // Only the poses are given a warp. The transition between them is skipped.
    for (AnimTrackSegment* segment : warp->segments())
        if (!segment->isTransition()) segment->setWarpInstance(WarpInstance());
    pick(transitionOf(warp));
    EXPECT_EQ(controls->cameraTimingCaption(), "  Warp Timing");
    EXPECT_EQ(controls->cameraPathCaption(), "  Warp Interpolation");
    EXPECT_FALSE(controls->cameraRightPartShown());
}

TEST_F(AnimTransitionControlsTest, ACameraWindowEditLeavesTheSavedSequencePathAndActionLines) {
    AnimTrack* camera = tracks().addTrack("Camera", {}, AnimTrack::kCameraTrack, VellTrackManager::NewTrack{});
    ASSERT_EQ(tracks().insertSegment(0, false, 0, 9, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(0, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(tracks().insertSegment(0, true, 10, 19, nullptr, false, false, nullptr), 0);
    AnimTransition* move = transitionOf(camera);
    ASSERT_NE(move, nullptr);
    move->path.bowAmount = 35;
    move->path.bowDirectionStyle = AnimPath::Even;
    // Like the other values set here, this one has no control in the camera window. Its fraction
    // would be lost if the Start Gaps slider wrote it back.
    move->sequence.startGaps = 12.5;
    move->pathAction.actionType = AnimPathAction::Follow2D;
    drag(C::kArch, 80);
    drag(C::kStartGaps, 60);
    pick(move);
    // mkdtemp overwrites the trailing X characters in place, so the pattern has to be a writable
    // array and not a string literal. Each run gets its own folder.
    char pattern[] = "/tmp/kinemora-camera-window-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    auto save = [&](const char* name) {
        ovFileSpec out;
        const std::string path = folder + "/" + name;
        out.setFromPath(path.c_str());
        EXPECT_EQ(app.sceneManager().saveProject(out, false, false), 0) << name;
        return path;
    };
    // Saved after the pick and before the first edit, so the two files differ by the camera
    // gestures alone.
    const std::string before = save("before.ova");
    command(C::kCameraEase, Panel::kDragStart);
    controls->slider(C::kCameraEase)->setValue(30);
    command(C::kCameraEase, 0);
    command(C::kCameraEaseAmount, Panel::kDragStart);
    controls->slider(C::kCameraEaseAmount)->setValue(75);
    command(C::kCameraEaseAmount, 0);
    const std::string after = save("after.ova");
    // The five values the camera window may write, left out of the comparison. Within this test
    // the name hides the fixture's list of messages.
    const std::set<std::string> shown = {"startEase", "endEase", "easeAmount", "startSmooth", "endSmooth"};
    const std::vector<std::string> kept = savedTransition(before, "Camera_AnimTrack", shown);
    // Guards the comparison: if the track or its blocks were not found, both lists would be empty
    // and would match.
    ASSERT_GT(kept.size(), 30u);
    EXPECT_EQ(savedTransition(after, "Camera_AnimTrack", shown), kept);
    // Read again with nothing left out, to show that the edits did reach the file. Otherwise an
    // edit without effect would pass the comparison too.
    const std::vector<std::string> eased = savedTransition(after, "Camera_AnimTrack", {});
    EXPECT_NE(std::find(eased.begin(), eased.end(), "AnimSequenceParams startEase 30.000000"), eased.end());
    EXPECT_NE(std::find(eased.begin(), eased.end(), "AnimSequenceParams easeAmount 75.000000"), eased.end());
    std::filesystem::remove_all(folder);
}

TEST_F(AnimTransitionControlsTest, EasyArchRecordsAtItsDragStartAndNothingRecordsWithoutATransition) {
    int before = undoSteps();
    command(C::kEasyArch, Panel::kDragStart);
    EXPECT_EQ(undoSteps() - before, 1) << "the easy Arch records like its twin";
    // Three moves within one drag: the value is stored at each, ending at 35, but the step
    // recorded at the drag start covers them all.
    for (double value : {10.0, 20.0, 35.0}) {
        controls->slider(C::kEasyArch)->setValue(value);
        command(C::kEasyArch, 0);
    }
    EXPECT_EQ(undoSteps() - before, 1);
    EXPECT_EQ(transition()->path.bowAmount, 35);

    pick(title->segment(0));
    before = undoSteps();
    // Sends each control a drag start, a plain change and a value of 1 while a pose is picked.
    // None of them may record a step, not even the drag start, which records on its own when a
    // transition is picked.
    for (int id : {C::kMinimizeRotations, C::kCascadeOrder, C::kKeyframeBased, C::kStartSmoothing, C::kArch,
                   C::kArchDirection, C::kCascade, C::kEase, C::kArchStyles, C::kEasyArch, C::kEasyCascadeOrder,
                   C::kCameraEase, C::kCameraEaseAmount, PathActionControls::kAction, PathActionControls::kTiming,
                   PathActionControls::kCommonCenter, PathActionControls::kVisibility})
        for (int value : {Panel::kDragStart, 0, 1}) command(id, value);
    EXPECT_EQ(undoSteps(), before) << "a pose is no transition";
    // Still the 35 of the drag above: transition() reads segment 1 although segment 0 is the one
    // picked.
    EXPECT_EQ(transition()->path.bowAmount, 35);
}

} // namespace
