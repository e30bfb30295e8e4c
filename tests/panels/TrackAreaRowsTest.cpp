// The track area's list of track names beside the rows, the rows' scrolling and ranges, the ruler's snapping, and
// the rows' own edits of their segment lists.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellTrackControl.h"
#include "panels/VellTrackSegmentControl.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "tests/animation/TimelineFixture.h"
#include "tests/panels/LayerListFixture.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTimeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The list's host with the track manager the rows' edits reach.
class TimelineListHost : public layerlisttest::RecordingHost {
public:
    // Both pointers are kept raw and owned by the fixture; the area takes ownership of this host
    // alone.
    TimelineListHost(SceneX* scene, VellTrackManager* manager) : RecordingHost(scene), manager_(manager) {}
    VellTrackManager* trackManager() override { return manager_; }

private:
    VellTrackManager* manager_;
};

// Each test fills the world with tracks, calls build to make the area over them, then edits either
// side and compares the names in the list with the tracks in the manager.
struct TrackAreaLabels : ::testing::Test {
    // The frame range and the visible range are both 0 to 300 before an area exists, and the
    // expected bar and scroll positions below are worked out from these numbers.
    void SetUp() override {
        world.manager.setFrameStart(0);
        world.manager.setFrameEnd(300);
        world.manager.setVisibleFrameStart(0);
        world.manager.setVisibleFrameEnd(300);
        owner.create();
    }
    // The area works on the manager and the owner window by reference and pointer, so it goes
    // first, while both still exist.
    void TearDown() override { area.reset(); }
    // The track area with room for (height - 27) / 20 rows.
    void build(int height) {
        area = std::make_unique<VellMultiTrackControl>(world.manager, "Tracks", ovRect(0, 0, 1000, height), &owner, 0);
        // The host goes in before the first syncRows, so the scene and the manager can be reached
        // from the list when the rows are made.
        area->setListHost(std::make_unique<TimelineListHost>(&world.scene, &world.manager));
        area->syncRows();
    }
    // Walks the top rows until topRowAt gives null, so the list must answer null one past its last
    // row. Object rows are children of these and are not collected.
    std::vector<std::string> topRowNames() const {
        std::vector<std::string> names;
        VellLayerList* list = area->layerList();
        for (int i = 0; list->topRowAt(i) != nullptr; ++i) names.push_back(list->topRowAt(i)->name());
        return names;
    }
    // Reads the order the manager holds, without asking the area. Tests compare it with
    // topRowNames to see that the two sides agree.
    std::vector<std::string> trackNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < world.manager.trackCount(); ++i) names.push_back(world.manager.track(i)->name());
        return names;
    }
    // Hands the area a notice as one of its child controls would: commandId says which child,
    // value says what happened there.
    void command(int id, int value) {
        ovEvent event;
        event.commandId = id;
        event.value = value;
        area->onCommand(event);
    }

    // The area is declared last, so even without TearDown it would be destroyed before the window
    // and the world it depends on.
    TimelineScene world;
    ovWindow owner{ovRect(0, 0, 1100, 600), nullptr, "workspace", {.popup = true}};
    std::unique_ptr<VellMultiTrackControl> area;
};

TEST_F(TrackAreaLabels, EachTrackShowsItsNodesNameAndCarriesTheSuffix) {
    // Tracks as a project may name them, their nodes named otherwise.
    world.objectTrack("First", {world.object("Cube object")})->rename("Cube_AnimTrack");
    // This name has no suffix, yet the track is expected as Sphere_AnimTrack once the area is
    // built, with Sphere in its row.
    world.objectTrack("Second", {world.object("Ball")})->rename("Sphere");
    // A name that is only the suffix is its own base: the suffix comes a second time.
    world.objectTrack("Third", {world.object("Plain")})->rename("_AnimTrack");
    VellTrackManager::NewTrack options;
    // The camera track is added last but must end up at index 0, which moves the three object
    // tracks to indexes 1 to 3.
    world.manager.addTrack("Camera", world.list({world.scene.cameraAt(0)}), AnimTrack::kCameraTrack, options);
    build(200);
    ASSERT_EQ(area->rowCount(), 4);
    // The camera's row comes first and does not drag.
    EXPECT_EQ(world.manager.track(0)->trackType(), AnimTrack::kCameraTrack);
    EXPECT_FALSE(area->layerList()->topRowAt(0)->isDraggable());
    // The comparisons start at begin() + 1 to step over the camera, whose name is not part of this
    // check.
    const std::vector<std::string> tracks = trackNames();
    EXPECT_EQ(std::vector<std::string>(tracks.begin() + 1, tracks.end()),
              (std::vector<std::string>{"Cube_AnimTrack", "Sphere_AnimTrack", "_AnimTrack_AnimTrack"}));
    const std::vector<std::string> rows = topRowNames();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()),
              (std::vector<std::string>{"Cube", "Sphere", "_AnimTrack"}));
    // Track rows show no objects below them: the list stays level with the track rows.
    for (int i = 0; i < 4; ++i) {
        // An object row shown under one track would push the later rows down, so a top of exactly
        // 20 * i shows that none is open. The list counts from 0 here, whereas the track rows
        // start at 29 within the area.
        ovRect bounds;
        area->layerList()->topRowAt(i)->getBounds(bounds);
        EXPECT_EQ(bounds.top(), 20 * i) << rows[i];
    }
    // The objects are listed under their track's row.
    VellLayer* cube = area->layerList()->topRowAt(1);
    // The object row exists as a child even though the positions above show that it takes no room.
    ASSERT_EQ(cube->childCount(), 1);
    EXPECT_STREQ(cube->childAt(0)->name(), "Cube object");
}

TEST_F(TrackAreaLabels, AWarpTrackComesRightAfterItsObjectTrackAndTheCameraFirst) {
    world.objectTrack("A", {world.object("Ao")});
    world.objectTrack("B", {world.object("Bo")});
    build(200);
    // A is track 0 and B is track 1 at this point. Inserting after 0 gives A, warp, B, and the
    // camera then goes in front of them all: camera, A, warp, B.
    VellTrackManager::NewTrack warp;
    warp.insertAfter = 0;
    world.manager.addTrack("AWarp", world.list({world.object("Warp object")}), AnimTrack::kWarpTrack, warp);
    VellTrackManager::NewTrack camera;
    world.manager.addTrack("Camera", world.list({world.scene.cameraAt(0)}), AnimTrack::kCameraTrack, camera);
    // The rows were built for two tracks, so they have to be synced before four can be read from
    // them.
    area->syncRows();
    std::vector<int> types;
    for (int i = 0; i < area->rowCount(); ++i) types.push_back(area->trackControl(i)->track()->trackType());
    EXPECT_EQ(types, (std::vector<int>{AnimTrack::kCameraTrack, AnimTrack::kObjectTrack, AnimTrack::kWarpTrack,
                                       AnimTrack::kObjectTrack}));
    // A was track 0 until the camera came in ahead of it.
    EXPECT_EQ(trackNames()[1], "A_AnimTrack");
    EXPECT_EQ(topRowNames().size(), 4u);
}

TEST_F(TrackAreaLabels, RenamingATrackOrAddingOneRebuildsTheNames) {
    AnimTrack* cube = world.objectTrack("Cube", {world.object("Cube object")});
    build(200);
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"Cube"}));
    // A rename alone, the tracks and members staying.
    cube->renameWithNode("Box");
    area->syncRows();
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"Box"}));
    world.objectTrack("Text", {world.object("Text object")});
    area->syncRows();
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"Box", "Text"}));
    // The new base name went to the node, while the track still carries it with the suffix.
    EXPECT_STREQ(cube->name(), "Box_AnimTrack");
}

TEST_F(TrackAreaLabels, ReorderedNameRowsReorderTheTracks) {
    // Each object is named apart from its track, such as Ao in A, so a row that took its name from
    // the object would fail the comparison.
    for (const char* name : {"A", "B", "C"}) world.objectTrack(name, {world.object((std::string(name) + "o").c_str())});
    build(200);
    VellLayerList* list = area->layerList();
    ASSERT_EQ(topRowNames(), (std::vector<std::string>{"A", "B", "C"}));
    // C's row goes to the top, as a drop of it above A leaves the list.
    DynArray<VellLayer*> moved;
    moved.append(list->topRowAt(2));
    // Detaching and inserting change the list alone. The anchor is looked up after the detach,
    // when the rows are A and B, and the third argument being true puts C above it.
    list->detachRows(moved);
    list->insertRows(moved, list->topRowAt(0), true, false);
    // This notice is what makes the area read the list's new order and move the tracks to match.
    command(VellMultiTrackControl::kLayerList, VellLayerList::kOrderChanged);
    EXPECT_EQ(trackNames(), (std::vector<std::string>{"C_AnimTrack", "A_AnimTrack", "B_AnimTrack"}));
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"C", "A", "B"}));
    ASSERT_EQ(area->rowCount(), 3);
    // The track rows must have been reordered too, not just the manager's tracks and the names.
    EXPECT_EQ(area->trackControl(0)->track(), world.manager.track(0));
}

TEST_F(TrackAreaLabels, ANameDroppedToTheEndMovesItsTrackPastEveryOther) {
    for (const char* name : {"A", "B", "C"}) world.objectTrack(name, {world.object((std::string(name) + "o").c_str())});
    build(200);
    VellLayerList* list = area->layerList();
    // A's row goes below C's: the first track moves, and the list's order must still hold for the rest.
    DynArray<VellLayer*> moved;
    moved.append(list->topRowAt(0));
    list->detachRows(moved);
    // With A detached the rows are B and C, so index 1 is C, and false places A below it.
    list->insertRows(moved, list->topRowAt(1), false, false);
    // The list has to show the new order before the notice is sent; otherwise the checks after it
    // would prove nothing about the tracks.
    ASSERT_EQ(topRowNames(), (std::vector<std::string>{"B", "C", "A"}));
    command(VellMultiTrackControl::kLayerList, VellLayerList::kOrderChanged);
    EXPECT_EQ(trackNames(), (std::vector<std::string>{"B_AnimTrack", "C_AnimTrack", "A_AnimTrack"}));
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"B", "C", "A"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(area->trackControl(i)->track(), world.manager.track(i));
}

TEST_F(TrackAreaLabels, MovingARowTakesItsTrackAndItsNameAlongAndKeepsItsControl) {
    // Both indexes count in the order before the move. From 0 to 2 with after false, A lands
    // before C and gives BAC; with after true it lands behind C and gives BCA. An index of 3, one
    // past the last row, is accepted as a target only with after false, where it means the end: 1
    // to 3 gives ACB.
    struct Case {
        int from, to;
        bool after;
        const char* order;
    } cases[] = {
        {0, 2, false, "BAC"},
        {0, 2, true, "BCA"},
        {2, 0, false, "CAB"},
        {2, 0, true, "ACB"},
        {1, 3, false, "ACB"},
        // Onto its own place, or before the row that follows it: nothing moves.
        {1, 1, false, "ABC"},
        {1, 1, true, "ABC"},
        {0, 1, false, "ABC"},
        // Out of the rows: nothing moves.
        {3, 0, false, "ABC"},
        {0, 3, true, "ABC"},
        {-1, 1, false, "ABC"},
    };
    for (const char* name : {"A", "B", "C"}) world.objectTrack(name, {world.object((std::string(name) + "o").c_str())});
    build(200);
    // One letter per track, so an order can be compared as a short string such as BCA.
    const auto order = [&] {
        std::string names;
        for (int i = 0; i < world.manager.trackCount(); ++i) names += world.manager.track(i)->name()[0];
        return names;
    };
    for (const Case& c : cases) {
        // Back to A, B, C for each case.
        for (int i = 0; i < 3; ++i) world.manager.moveTrack(order().find(char('A' + i)), i);
        // The reset settles place 0, then 1, then 2. From BCA, A is found at 2 and moved to 0,
        // which already gives ABC, and the other two moves change nothing.
        ASSERT_EQ(order(), "ABC");
        // Taken after the reset, so before[0] is A's control, before[1] is B's and before[2] is
        // C's.
        std::vector<VellTrackControl*> before;
        for (int i = 0; i < 3; ++i) before.push_back(area->trackControl(i));
        // No syncRows follows: the move itself has to leave the track rows and the name rows in
        // the new order.
        world.manager.moveTrackRow(c.from, c.to, c.after, false);
        EXPECT_EQ(order(), c.order) << c.from << " " << c.to << " " << c.after;
        std::string names;
        for (const std::string& name : topRowNames()) names += name;
        EXPECT_EQ(names, c.order) << c.from << " " << c.to << " " << c.after;
        for (int i = 0; i < 3; ++i) {
            // Each row still shows its own track, and is the control it was.
            ASSERT_EQ(area->trackControl(i)->track(), world.manager.track(i));
            // For the order BCA, row 0 holds B and 'B' - 'A' is 1, so row 0 must now be the
            // control that stood at row 1. A control made anew would fail here.
            const int was = c.order[i] - 'A';
            EXPECT_EQ(area->trackControl(i), before[was]) << c.order << " row " << i;
        }
    }
}

TEST_F(TrackAreaLabels, AMoveWithUndoIsOneStepThatPutsTheTracksBack) {
    for (const char* name : {"A", "B", "C"}) world.objectTrack(name, {world.object((std::string(name) + "o").c_str())});
    setUndoCapacity(&world.scene, 10);
    build(200);
    int before = 0, after = 0;
    // The count is compared with this starting value and not with zero, so steps already recorded
    // do not matter.
    undoPositionAndCount(&world.scene, &before, nullptr);
    world.manager.moveTrackRow(0, 1, false, true);
    undoPositionAndCount(&world.scene, &after, nullptr);
    EXPECT_EQ(after, before) << "a move onto its own place records nothing";
    // The last argument asks for undo. The whole move, track and rows together, may add a single
    // step.
    world.manager.moveTrackRow(0, 2, true, true);
    undoPositionAndCount(&world.scene, &after, nullptr);
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(trackNames(), (std::vector<std::string>{"B_AnimTrack", "C_AnimTrack", "A_AnimTrack"}));
}

TEST_F(TrackAreaLabels, TheRangesReachOneRowOrEveryRowAndTheNamesRebuildOnRequest) {
    // The segments are listed with the poses first, but the track holds them by start frame: 0-29,
    // 30-59, 60-89. Index 2 is therefore the pose 60-89.
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    AnimTrack* b = world.laidOut("B", {{'P', 0, 89}});
    build(200);
    const auto bar = [&](int row, int segment) {
        ovRect r;
        area->trackControl(row)->segmentControl(segment)->getBounds(r);
        return r;
    };
    // The rows are 784 pixels wide.
    ASSERT_EQ(bar(0, 2), VellTrackControl::frameSpanRect(784, 20, 60, 89, 0, 300, 0, 300));
    // Changing the visible end does not move row A's bar by itself. It keeps its place for 0 to
    // 300 until an update reaches its row.
    world.manager.setVisibleFrameEnd(150);
    EXPECT_EQ(world.manager.updateTimelineRanges(b), 0);
    EXPECT_EQ(bar(0, 2), VellTrackControl::frameSpanRect(784, 20, 60, 89, 0, 300, 0, 300)) << "only row B moved";
    EXPECT_EQ(bar(1, 0), VellTrackControl::frameSpanRect(784, 20, 0, 89, 0, 150, 0, 300));
    // Null stands for every row, so row A now gets the visible range 0 to 150 as well. The last
    // pair of numbers, 0 and 300, is the full range and stays.
    EXPECT_EQ(world.manager.updateTimelineRanges(nullptr), 0);
    EXPECT_EQ(bar(0, 2), VellTrackControl::frameSpanRect(784, 20, 60, 89, 0, 150, 0, 300));
    // A track renamed behind the list's back: once the names are asked to rebuild, its node takes the base name.
    a->rename("Renamed_AnimTrack");
    world.manager.refreshTimelineLayers();
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"Renamed", "B"}));
    EXPECT_STREQ(a->trackNodeMember()->name(), "Renamed");
}

TEST_F(TrackAreaLabels, TheArrowKeysInTheNamesSelectTheTrackRowsBelowAndAbove) {
    for (const char* name : {"A", "B", "C"}) world.objectTrack(name, {world.object((std::string(name) + "o").c_str())});
    build(200);
    VellLayerList* list = area->layerList();
    // Sends the key as if the given name row had it: the row's own id is the command and the key
    // is the value.
    const auto arrow = [&](int row, int key) {
        ovEvent event;
        event.commandId = list->topRowAt(row)->id();
        event.value = key;
        list->onCommand(event);
    };
    constexpr int kUp = -107, kDown = -108;
    arrow(0, kDown);
    // The selection moves instead of growing: the neighbour becomes selected and the row the key
    // came from does not stay so.
    EXPECT_FALSE(world.manager.track(0)->isSelected());
    EXPECT_TRUE(world.manager.track(1)->isSelected());
    arrow(1, kDown);
    EXPECT_TRUE(world.manager.track(2)->isSelected());
    EXPECT_FALSE(world.manager.track(1)->isSelected());
    arrow(2, kUp);
    EXPECT_TRUE(world.manager.track(1)->isSelected());
    EXPECT_FALSE(world.manager.track(2)->isSelected());
}

TEST_F(TrackAreaLabels, TheFirstShownRowIsHeldToTheRowsThereAre) {
    for (int i = 0; i < 10; ++i) world.objectTrack(("T" + std::to_string(i)).c_str(), {world.object("o")});
    // 200 pixels show (200 - 27) / 20 = 8 rows.
    build(200);
    ASSERT_EQ(VellMultiTrackControl::visibleRowCount(200), 8);
    // Ten rows with eight shown leave a range of 2, so what is asked is held between 0 and 2: 5
    // and 100 become 2, and -3 becomes 0.
    struct Case {
        int asked, first;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-3, 0}, {100, 2}};
    for (const Case& c : cases) {
        area->layoutRows(c.asked, false);
        EXPECT_EQ(area->firstVisibleRow(), c.first) << c.asked;
        EXPECT_EQ(area->rowScrollRange(), 2) << c.asked;
        // The names must scroll by the same amount, or they would stand beside the wrong tracks.
        EXPECT_EQ(area->layerList()->topRow(), c.first) << c.asked;
        for (int i = 0; i < 10; ++i) {
            // With 2 as the first row, rows 2 to 9 are shown and rows 0 and 1 are hidden.
            const bool shown = i >= c.first && i < c.first + 8;
            EXPECT_EQ(area->trackControl(i)->isHidden(), !shown) << c.asked << " row " << i;
            if (!shown) continue;
            ovRect bounds;
            area->trackControl(i)->getBounds(bounds);
            // The first shown row starts at 29. With 2 as the first row, row 5 is at 29 + 20 * 3 =
            // 89.
            EXPECT_EQ(bounds.top(), 29 + 20 * (i - c.first)) << c.asked << " row " << i;
        }
    }
}

TEST_F(TrackAreaLabels, MoreRoomThanRowsLeavesNothingToScroll) {
    for (int i = 0; i < 3; ++i) world.objectTrack(("T" + std::to_string(i)).c_str(), {world.object("o")});
    build(400);
    // At 400 pixels (400 - 27) / 20 = 18 rows fit and there are three, so the 2 asked for is held
    // to 0.
    area->layoutRows(2, false);
    EXPECT_EQ(area->firstVisibleRow(), 0);
    EXPECT_EQ(area->rowScrollRange(), 0);
}

TEST_F(TrackAreaLabels, TheHorizontalRangeEndsAtTheVisibleEndOrTwoSecondsAfterTheContent) {
    build(200);
    // Two seconds are 60 frames. Content to 99 reaches 159, less than the visible end of 300, so
    // 300 - 300 leaves 0. Content to 299 reaches 359, and less the 100 frames shown that is 259.
    struct Case {
        int contentEnd, visibleStart, visibleEnd, maximum;
    } cases[] = {
        // Content to frame 399 at 30 frames a second: 459 less the 300 shown.
        {399, 0, 300, 159},
        // Content ending early: the visible end holds.
        {99, 0, 300, 0},
        {299, 100, 200, 259},
    };
    // The scene's range ends early: the content holds the end, or the visible end.
    world.manager.setFrameEnd(50);
    AnimTrack* track = world.laidOut("A", {{'P', 0, 99}});
    for (const Case& c : cases) {
        // The second argument is a length, not an end: 400 frames from 0 end at frame 399. The
        // segment is edited directly, so spansChanged follows before the end frame is read.
        track->segment(0)->setFrames(0, c.contentEnd + 1);
        track->spansChanged();
        world.manager.setVisibleFrameStart(c.visibleStart);
        world.manager.setVisibleFrameEnd(c.visibleEnd);
        area->refreshScrollRanges();
        // The maximum is worked out from this end frame, so a wrong one stops the test here.
        ASSERT_EQ(world.manager.animationEndFrame(), c.contentEnd);
        EXPECT_EQ(area->horizontalBar()->maximum(), c.maximum) << c.contentEnd;
        EXPECT_EQ(area->horizontalBar()->position(), c.visibleStart) << c.contentEnd;
    }
}

TEST_F(TrackAreaLabels, ShiftDraggedMarkersSnapWithinAFiftiethOfTheView) {
    // The edges to snap to are the starts 20 and 100, and 150, the frame after the last pose.
    world.laidOut("A", {{'P', 20, 59}, {'P', 100, 149}});
    build(200);
    ovTimeline* ruler = area->ruler();
    ruler->setVisibleRange(0, 300);
    struct Case {
        int target, value, snapped;
    } cases[] = {
        // A span of 300 frames snaps within 6: to a pose's start, to the frame after the last one.
        {ovTimeline::kCurrentMarker, 97, 100},
        {ovTimeline::kCurrentMarker, 93, 93},
        {ovTimeline::kCurrentMarker, 152, 150},
        {ovTimeline::kWorkStartMarker, 23, 20},
        {ovTimeline::kWorkEndMarker, 104, 100},
        // Only starts snap, and the end of a row's last segment: 58 is 2 short of no edge.
        {ovTimeline::kWorkEndMarker, 58, 58},
    };
    for (const Case& c : cases) {
        // The markers are put back for each case, so a place left by the case before cannot count.
        ruler->setWorkStart(0);
        ruler->setWorkEnd(300);
        // A work marker snaps to the time marker too, so for those cases it waits at 250, far from
        // every value tried.
        ruler->setCurrentFrame(c.target == ovTimeline::kCurrentMarker ? c.value : 250);
        if (c.target == ovTimeline::kWorkStartMarker) ruler->setWorkStart(c.value);
        if (c.target == ovTimeline::kWorkEndMarker) ruler->setWorkEnd(c.value);
        // The drag is over at this point: the marker already stands at its value, and the call
        // moves it on the ruler if an edge is near enough.
        area->snapRulerDrag(c.target);
        const int now = c.target == ovTimeline::kCurrentMarker
                            ? ruler->currentFrame()
                            : (c.target == ovTimeline::kWorkStartMarker ? ruler->workStart() : ruler->workEnd());
        EXPECT_EQ(now, c.snapped) << c.target << " at " << c.value;
    }
    // A work marker also snaps to the time marker.
    ruler->setCurrentFrame(200);
    // 204 is 4 frames from the time marker and far from the edge at 150, so the time marker alone
    // can draw it to 200.
    ruler->setWorkEnd(204);
    area->snapRulerDrag(ovTimeline::kWorkEndMarker);
    EXPECT_EQ(ruler->workEnd(), 200);
    // Under 50 frames shown nothing snaps.
    ruler->setVisibleRange(80, 120);
    // The pose's start at 100 is just one frame away, so it would surely catch the marker if
    // snapping were on.
    ruler->setCurrentFrame(99);
    area->snapRulerDrag(ovTimeline::kCurrentMarker);
    EXPECT_EQ(ruler->currentFrame(), 99);
}

TEST_F(TrackAreaLabels, DeletingATrackTakesItsNameRowAway) {
    world.objectTrack("A", {world.object("Ao")});
    world.objectTrack("B", {world.object("Bo")});
    build(200);
    ASSERT_EQ(topRowNames(), (std::vector<std::string>{"A", "B"}));
    world.manager.deleteTracks(0, true, false);
    area->syncRows();
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"B"}));
}

// The rows' edits of their segment lists, with the controls following the track's list.
struct TrackRowEdits : TrackAreaLabels {
    // Syncs first, because a track's index in the manager is its row's index only while the rows
    // match the tracks.
    VellTrackControl* rowOf(AnimTrack* track) {
        area->syncRows();
        return area->trackControl(world.indexOf(track));
    }
    // True when the row has one control per segment, in the track's order. The counts are compared
    // first, so the loop stays within both lists.
    static bool controlsFollow(VellTrackControl* row) {
        if (row->segmentCount() != row->track()->segmentCount()) return false;
        for (int i = 0; i < row->segmentCount(); ++i)
            if (row->segmentControl(i)->segment() != row->track()->segment(i)) return false;
        return true;
    }
};

TEST_F(TrackRowEdits, SortingPutsTheSegmentsInStartOrderAndKeepsTheirControls) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    build(200);
    VellTrackControl* row = rowOf(a);
    // The pose 0-29 is first again after every sort, and it must still have this same control.
    VellTrackSegmentControl* first = row->segmentControl(0);
    struct Case {
        int i, j;
    } shuffles[] = {{0, 2}, {0, 1}, {1, 2}};
    for (const Case& c : shuffles) {
        // Puts the track's list out of start order: swapping 0 and 2 gives P60-89 T30-59 P0-29.
        a->swapSegments(c.i, c.j);
        row->sortSegmentControls();
        EXPECT_EQ(TimelineScene::layout(a), "P0-29 T30-59 P60-89") << c.i << "," << c.j;
        EXPECT_TRUE(controlsFollow(row));
        EXPECT_EQ(row->controlOfSegment(a->segment(0)), first);
    }
}

TEST_F(TrackRowEdits, AFlipReversesTheSelectedRunFromItsFirstStart) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 9}, {'P', 20, 49}, {'P', 60, 69}, {'T', 10, 19}, {'T', 50, 59}});
    build(200);
    VellTrackControl* row = rowOf(a);
    // The indexes are in start order: P0-9, T10-19, P20-49, T50-59, P60-69. A lone pose, or a pose
    // with just the transition beside it, cannot be flipped. Two poses can, even with the
    // transition between them unselected, and an empty selection also counts as flippable.
    struct Case {
        std::vector<int> selected;
        bool flippable;
    } cases[] = {{{}, true}, {{2}, false}, {{0, 1}, false}, {{1, 3}, true}, {{0, 2}, true}};
    for (const Case& c : cases) {
        // Clears what the last case selected, so that each case has its own selection only.
        for (AnimTrackSegment* segment : a->segments()) segment->setSelected(false);
        for (int index : c.selected) a->segment(index)->setSelected(true);
        EXPECT_EQ(row->selectionIsFlippable(), c.flippable) << c.selected.size();
    }
    // Poses 0-9, 20-49 with the transition between them: the long pose comes first.
    for (AnimTrackSegment* segment : a->segments()) segment->setSelected(false);
    TimelineScene::select(a, {0, 1, 2});
    // The run has lengths 10, 10 and 30. Reversed from frame 0 they give 0-29, 30-39 and 40-49,
    // the same 50 frames in all, so the segments from 50 on stay where they are.
    row->flipSelectedSegments();
    EXPECT_EQ(TimelineScene::layout(a), "P0-29 T30-39 P40-49 T50-59 P60-69");
    EXPECT_TRUE(controlsFollow(row));
}

TEST_F(TrackRowEdits, ASelectedTransitionAtAnEndGoesBetweenTheFirstTwoNeighbouringPoses) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'P', 90, 119}, {'T', 30, 59}});
    build(200);
    VellTrackControl* row = rowOf(a);
    // The transition at the front: the first poses side by side are 0-29 and 60-89 once it is out.
    a->moveSegment(1, 0);
    // Frames 200 to 209 fit nowhere between the poses, so coming back as 30-59 shows that the
    // times are taken from the gap and not kept.
    a->segment(0)->setFrames(200, 10);
    row->moveEndTransitionsInward();
    EXPECT_EQ(TimelineScene::layout(a), "T200-209 P0-29 P60-89 P90-119") << "an unselected transition stays";
    a->segment(0)->setSelected(true);
    row->moveEndTransitionsInward();
    // The gap runs from the frame after 29 to the frame before 60. The poses 60-89 and 90-119 are
    // side by side too, but the earlier pair wins.
    EXPECT_EQ(TimelineScene::layout(a), "P0-29 T30-59 P60-89 P90-119");
    EXPECT_TRUE(controlsFollow(row));
    // At the back, timed after the last pose: it goes after the first pose of the first pair, 0-29, and takes
    // the frames up to the next pose.
    a->moveSegment(1, 3);
    a->segment(3)->setFrames(120, 5);
    // The transition is still selected from the step before, so it moves without being selected
    // again.
    row->moveEndTransitionsInward();
    EXPECT_EQ(TimelineScene::layout(a), "P0-29 T30-59 P60-89 P90-119");
    EXPECT_TRUE(controlsFollow(row));
}

TEST_F(TrackRowEdits, DeletingASpanTakesTheSegmentsThatMeetIt) {
    // Both ends of the span 10 to 20 count. In A the first pose ends on 10, the second starts on
    // 20 and the transition lies inside, so all three go. In B the poses stop at 9 and start at
    // 21, each one frame clear, and both stay.
    AnimTrack* a = world.laidOut("A", {{'P', 0, 10}, {'P', 20, 30}, {'P', 40, 50}, {'T', 11, 19}});
    AnimTrack* b = world.laidOut("B", {{'P', 0, 9}, {'P', 21, 30}});
    build(200);
    rowOf(a)->deleteSegmentsInSpan(10, 20);
    rowOf(b)->deleteSegmentsInSpan(10, 20);
    EXPECT_EQ(TimelineScene::layout(a), "P40-50");
    EXPECT_EQ(TimelineScene::layout(b), "P0-9 P21-30");
    EXPECT_TRUE(controlsFollow(rowOf(a)));
}

} // namespace
