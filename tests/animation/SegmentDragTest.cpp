// Edge drags, run moves, snapping and frame scaling, in frames.
#include "tests/animation/TimelineFixture.h"

namespace {

// Builds the drag a pointer at the given frame would make. For an end edge the frame is the first
// one after the segment: an end dragged to 14 leaves the segment ending at 13.
VellTrackManager::EdgeDrag toFrame(int frame, bool attached = true) {
    VellTrackManager::EdgeDrag drag;
    drag.target.frame = frame;
    drag.target.fromPointer = true;
    // The pointer's 5-pixel bracket at one frame a pixel.
    drag.target.pointerLow = frame - 5;
    drag.target.pointerHigh = frame + 5;
    drag.attached = attached;
    // With push set, a neighbour gives way to the edge and does not merely stop it.
    drag.push = true;
    return drag;
}

} // namespace

TEST(SegmentDrag, EdgesStopWhereSegmentsWouldVanish) {
    struct Case {
        const char* what;
        int segment;
        bool startEdge;
        int frame;
        const char* expected;
    };
    // A pose keeps at least one frame, as in P9-9, while a transition may shrink to none, which
    // the layout prints with its last frame before its first, as in T20-19. In the third case the
    // pose's end is asked for 40 but stops at 19, because the transition is used up and the pose
    // at 20 stays.
    const Case cases[] = {
        {"a transition's start past its end", 1, true, 40, "P0-19 T20-19 P20-29"},
        {"a pose's start past its end", 0, true, 40, "P9-9 T10-19 P20-29"},
        {"a pose's end into the attached transition", 0, false, 40, "P0-19 T20-19 P20-29"},
        {"a transition's end into the attached pose", 1, false, 60, "P0-9 T10-28 P29-29"},
        {"a pose's start back to the start", 2, true, 0, "P0-9 T10-9 P10-29"},
    };
    for (const Case& c : cases) {
        TimelineScene t;
        // The time marker is parked far from every frame used in the cases, since a marker within
        // the pointer's bracket would catch the edge.
        t.manager.storeCurrentFrame(200);
        AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
        AnimTrackSegment* dragged = track->segment(c.segment);
        const auto drag = toFrame(c.frame);
        EXPECT_EQ(c.startEdge ? t.manager.moveSegmentStart(dragged, drag) : t.manager.moveSegmentEnd(dragged, drag), 0);
        EXPECT_EQ(TimelineScene::layout(track), c.expected) << c.what;
        for (AnimTrackSegment* segment : track->segments())
            EXPECT_GE(segment->duration(), segment->isTransition() ? 0 : 1) << c.what;
        EXPECT_TRUE(trackShapeIsValid(*track)) << c.what;
    }
}

TEST(SegmentDrag, TheTimeMarkerWithinFivePixelsCatchesTheEdge) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    t.manager.storeCurrentFrame(14);
    // The pointer at 11 has the bracket 6 to 16, which holds the marker at 14. The edge goes to 14
    // instead of 11, so the pose ends at 13 and the transition starts at 14.
    EXPECT_EQ(t.manager.moveSegmentEnd(track->segment(0), toFrame(11)), 0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-13 T14-19 P20-29");
    t.manager.storeCurrentFrame(20);
    // The bracket is now 18 to 28 and the marker stands at 20, where this pose already starts, so
    // the call succeeds and changes no frame.
    EXPECT_EQ(t.manager.moveSegmentStart(track->segment(2), toFrame(23)), 0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-13 T14-19 P20-29") << "the marker at 20 is within reach of 23";
    // With the marker out of reach, the same drag takes the edge to 23 itself.
    t.manager.storeCurrentFrame(100);
    EXPECT_EQ(t.manager.moveSegmentStart(track->segment(2), toFrame(23)), 0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-13 T14-22 P23-29");
}

TEST(SegmentDrag, SnappingNeedsFiftyVisibleFrames) {
    struct Case {
        int visibleLast, frame, snapped;
    };
    // With frame 49 as the last visible one, the list of snap frames stays empty and 21 is
    // returned as it is. With 300 visible, 21 and 31 go to the segment edges at 20 and 30, while
    // 45 is too far from any edge to move.
    for (const Case& c : {Case{49, 21, 21}, Case{300, 21, 20}, Case{300, 45, 45}, Case{300, 31, 30}}) {
        TimelineScene t;
        t.buildTimeline(0, c.visibleLast);
        t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
        t.manager.buildSnapFrames(0, false, false, nullptr);
        EXPECT_EQ(t.manager.snapFrames().count() == 0, c.visibleLast < 50) << c.visibleLast;
        EXPECT_EQ(t.manager.snapFrame(c.frame), c.snapped) << c.visibleLast << " " << c.frame;
    }
}

TEST(SegmentDrag, ARunMovesWithoutOverlappingItsNeighbours) {
    struct Case {
        int offset;
        const char* expected;
    };
    // The poses on either side stand still and only the transitions give way. An offset of 50
    // therefore ends as 10, when T30-39 is used up and becomes T40-39, and -50 ends as -10 in the
    // same way on the other side.
    for (const Case& c : {Case{5, "P0-9 T10-24 P25-34 T35-39 P40-49"}, Case{50, "P0-9 T10-29 P30-39 T40-39 P40-49"},
                          Case{-50, "P0-9 T10-9 P10-19 T20-39 P40-49"}}) {
        TimelineScene t;
        t.manager.setFrameEnd(60);
        AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}, {'T', 30, 39}, {'P', 40, 49}});
        TimelineScene::select(track, {2});
        EXPECT_EQ(t.manager.moveSelectedRun(track->segment(2), c.offset), 0);
        EXPECT_EQ(TimelineScene::layout(track), c.expected) << c.offset;
    }
}

TEST(FrameScaling, ThirtyToTwentyFiveAndBackKeepsTheTiming) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 29}, {'T', 30, 59}, {'P', 60, 60}, {'T', 61, 64}, {'P', 65, 70}});
    // The results agree with scaling each first frame and rounding: 61 becomes 50.8 and so 51, and
    // 65 becomes 54.2 and so 54. Going back, 51 gives 61.2 and 54 gives 64.8, which round to the
    // 61 and 65 of the start.
    t.manager.scaleSegmentFrames(25.0 / 30.0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-24 T25-49 P50-50 T51-53 P54-58");
    EXPECT_TRUE(trackShapeIsValid(*track));
    t.manager.scaleSegmentFrames(30.0 / 25.0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-29 T30-59 P60-60 T61-64 P65-70");
}

TEST(FrameScaling, APoseNeverShrinksBelowOneFrame) {
    TimelineScene t;
    // Scaled by 0.1, the first frames 3 to 6 all fall between 0.3 and 0.6, so plain rounding would
    // put several segments on the same frame. Each pose must still keep a frame of its own.
    AnimTrack* track = t.laidOut("Row", {{'P', 3, 3}, {'P', 4, 4}, {'T', 5, 5}, {'P', 6, 6}});
    t.manager.scaleSegmentFrames(0.1);
    for (AnimTrackSegment* segment : track->segments())
        EXPECT_GE(segment->duration(), segment->isTransition() ? 0 : 1) << TimelineScene::layout(track);
    EXPECT_TRUE(trackShapeIsValid(*track)) << TimelineScene::layout(track);
}

TEST(SegmentDrag, AnEdgeOfASelectedRunScalesTheRunAndItsNeighboursFollow) {
    struct Case {
        std::vector<int> run;
        bool startEdge;
        int frame;
        const char* expected;
    };
    // In the first case the end is asked for 45 but stops after 38, as the transition behind the
    // run keeps one frame, T39-39, before the standing pose at 40. In the last case 30 frames
    // shrink to 20, so the inner edges at 10 and 20 come to 7 and 13.
    const Case cases[] = {
        {{0, 1, 2}, false, 45, "P0-11 T12-24 P25-38 T39-39 P40-49"},
        {{2, 3, 4}, true, 5, "P0-9 T10-10 P11-23 T24-36 P37-49"},
        {{0, 1, 2}, false, 20, "P0-6 T7-12 P13-19 T20-39 P40-49"},
    };
    for (const Case& c : cases) {
        TimelineScene t;
        AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}, {'T', 30, 39}, {'P', 40, 49}});
        for (int index : c.run) track->segment(index)->setSelected(true);
        VellTrackManager::EdgeDrag drag;
        drag.target.frame = c.frame;
        drag.attached = true;
        drag.blockScaling = true;
        // The dragged edge is an outer one of the run: the start of its first segment or the end
        // of its last.
        AnimTrackSegment* edge = track->segment(c.startEdge ? c.run.front() : c.run.back());
        EXPECT_EQ(c.startEdge ? t.manager.moveSegmentStart(edge, drag) : t.manager.moveSegmentEnd(edge, drag), 0);
        EXPECT_EQ(TimelineScene::layout(track), c.expected) << c.frame;
        EXPECT_TRUE(trackShapeIsValid(*track)) << c.frame;
    }
}

TEST(SegmentDrag, RunsInThreeRowsMoveByTheSmallestOffsetAnyAllows) {
    TimelineScene t;
    AnimTrack* roomy = t.laidOut("Roomy", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}, {'T', 50, 99}, {'P', 100, 109}});
    AnimTrack* tight = t.laidOut("Tight", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}, {'T', 50, 52}, {'P', 53, 60}});
    AnimTrack* middle = t.laidOut("Middle", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}, {'T', 50, 60}, {'P', 61, 70}});
    for (AnimTrack* track : {roomy, tight, middle}) TimelineScene::select(track, {2});
    // The transition after the pose can give 50 frames in the roomy row, 11 in the middle one and
    // 3 in the tight one, so all three rows move by 3. The result is the offset really used.
    EXPECT_EQ(t.manager.moveSelectedRunsTogether(20), 3);
    EXPECT_EQ(TimelineScene::layout(roomy), "P0-9 T10-42 P43-52 T53-99 P100-109");
    EXPECT_EQ(TimelineScene::layout(tight), "P0-9 T10-42 P43-52 T53-52 P53-60");
    EXPECT_EQ(TimelineScene::layout(middle), "P0-9 T10-42 P43-52 T53-60 P61-70");
    // The poses now start at 43, and the transitions before them hold the 33 frames from 10 to 42,
    // which is the furthest any row can go back.
    EXPECT_EQ(t.manager.moveSelectedRunsTogether(-100), -33);
    EXPECT_EQ(TimelineScene::layout(tight), "P0-9 T10-9 P10-19 T20-52 P53-60");
}

TEST(SegmentDrag, ACopyDragPutsTheSegmentBackAndACopyWhereTheDragEnded) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}});
    track->segment(0)->setDescription("held");
    // The drag had taken the pose to 15 .. 24 when it ended as a copy.
    track->segment(0)->setFrames(15, 10);
    VellTrackManager::DraggedRange range{0, 9, 15, 24};
    // The original returns to 0 to 9, and the copy splits T10-39 into T10-14 and T25-39. That
    // makes the copy segment 2, which must carry the description along.
    EXPECT_EQ(t.manager.reinsertDraggedSegment(track->segment(0), range, true), 0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-9 T10-14 P15-24 T25-39 P40-49");
    EXPECT_STREQ(track->segment(2)->description(), "held");
}

namespace {

// A timeline that counts the label commits the manager asks of it.
struct LabelCountingTimeline : TimelineHost {
    int commits = 0;
    void addPose(PoseUndo) override {}
    void addTransition() override {}
    int visibleFrameStart() const override { return 0; }
    int visibleFrameEnd() const override { return 300; }
    void commitSegmentLabels() override { ++commits; }
};

} // namespace

// From press to release: the offsets count from the press, so coming back undoes the move; every row with a
// selection moves by the least offset any allows, and the labels being edited are committed at the press.
TEST(SegmentDrag, AGroupDragMovesEveryRowFromThePressToTheRelease) {
    TimelineScene t;
    LabelCountingTimeline timeline;
    t.manager.setTimeline(&timeline);
    AnimTrack* roomy = t.laidOut("Roomy", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}, {'T', 50, 99}, {'P', 100, 109}});
    AnimTrack* tight = t.laidOut("Tight", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}, {'T', 50, 52}, {'P', 53, 60}});
    for (AnimTrack* track : {roomy, tight}) TimelineScene::select(track, {2});
    EXPECT_EQ(t.manager.beginGroupDrag(roomy->segment(2), VellTrackManager::kDragRun, true), 0);
    EXPECT_EQ(timeline.commits, 1);
    // Each offset replaces the one before it. After 2 the pose starts at 42, and the following 20
    // is measured from 40 again, so it yields 3 in all and not 3 more.
    EXPECT_EQ(t.manager.continueGroupDrag(2), 2);
    EXPECT_EQ(TimelineScene::layout(tight), "P0-9 T10-41 P42-51 T52-52 P53-60");
    EXPECT_EQ(t.manager.continueGroupDrag(20), 3) << "the tight row allows three frames";
    EXPECT_EQ(TimelineScene::layout(roomy), "P0-9 T10-42 P43-52 T53-99 P100-109");
    EXPECT_EQ(t.manager.continueGroupDrag(0), 0) << "back where the press was";
    EXPECT_EQ(TimelineScene::layout(roomy), "P0-9 T10-39 P40-49 T50-99 P100-109");
    EXPECT_EQ(TimelineScene::layout(tight), "P0-9 T10-39 P40-49 T50-52 P53-60");
    EXPECT_EQ(t.manager.continueGroupDrag(-5), -5);
    EXPECT_EQ(t.manager.endGroupDrag(), 0);
    EXPECT_EQ(TimelineScene::layout(tight), "P0-9 T10-34 P35-44 T45-52 P53-60");
    EXPECT_EQ(t.manager.continueGroupDrag(10), 0) << "no drag after the release";
    // The timeline is declared after the scene and so destroyed before it. The manager has to let
    // go of it here, or it would keep a pointer to a dead object while the scene is torn down.
    t.manager.setTimeline(nullptr);
}

// One row and an edge: only the clicked segment's edge follows the pointer; a neighbour that touched it at the
// press gives way, and the edge's frames count from where it stood at the press.
TEST(SegmentDrag, AnEdgeDragOnOneRowMovesTheClickedEdgeOnly) {
    TimelineScene t;
    AnimTrack* row = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}});
    AnimTrack* other = t.laidOut("Other", {{'P', 0, 9}, {'T', 10, 39}, {'P', 40, 49}});
    // The other row gets a selection on purpose, to show that this kind of drag leaves it alone.
    TimelineScene::select(other, {0});
    ASSERT_EQ(t.manager.beginGroupDrag(row->segment(0), VellTrackManager::kDragEndEdge, false), 0);
    EXPECT_EQ(t.manager.continueGroupDrag(6), 6);
    EXPECT_EQ(TimelineScene::layout(row), "P0-15 T16-39 P40-49");
    // The 4 counts from the end at the press, so the pose ends at 9 + 4 = 13, not at 19. The
    // transition's start comes back with it, from 16 to 14.
    EXPECT_EQ(t.manager.continueGroupDrag(4), 4);
    EXPECT_EQ(TimelineScene::layout(row), "P0-13 T14-39 P40-49");
    EXPECT_EQ(t.manager.endGroupDrag(), 0);
    EXPECT_EQ(TimelineScene::layout(other), "P0-9 T10-39 P40-49") << "the other row's selection stays";
}
