// The timeline rows' own operations through the track manager: typed segment edges with their neighbours giving
// way, the pose prepared at a frame, a range of segments cleared, and every one of them refused without a row.
#include "tests/animation/TimelineFixture.h"

namespace {

double placedX(SceneMember* object) {
    return static_cast<ObjectP*>(object)->transform().translate().x;
}

void moveTo(SceneMember* object, double x) {
    static_cast<ObjectP*>(object)->transform().setTranslate(Vector3(x, 0, 0));
}

} // namespace

// Typed edges push attached neighbours as a drag against them does; typing the edge where it stands changes
// nothing, and typing the end one frame earlier shortens the segment by that frame.
TEST(RowControls, TypedEdgesMoveTheSegmentAndPushItsNeighbours) {
    const struct {
        bool endEdge;
        int index, frame;
        const char* layout;
    } cases[] = {
        {true, 0, 15, "P0-14 T15-19 P20-29"}, // the end before the first frame after
        {true, 0, 10, "P0-9 T10-19 P20-29"},  // already there
        {true, 0, 9, "P0-8 T9-19 P20-29"},    // one frame shorter, the transition follows
        {false, 2, 25, "P0-9 T10-24 P25-29"}, // the transition gives way to the pose after it
        {false, 2, 20, "P0-9 T10-19 P20-29"}, // already there
        {false, 1, 5, "P0-4 T5-19 P20-29"},   // the pose before gives way, keeping its frames from 0
        {true, 1, 35, "P0-9 T10-28 P29-29"},  // a pose pushed keeps one frame
    };
    for (const auto& c : cases) {
        TimelineScene t;
        AnimTrack* track = t.laidOut("Logo", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
        ASSERT_EQ(TimelineScene::layout(track), "P0-9 T10-19 P20-29");
        const int result = c.endEdge ? t.manager.setSegmentEnd(track, c.index, c.frame)
                                     : t.manager.setSegmentStart(track, c.index, c.frame);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(TimelineScene::layout(track), c.layout) << (c.endEdge ? "end " : "start ") << c.frame;
    }
}

TEST(RowControls, SelectedSegmentsAreFoundByIndex) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Logo", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}, {'T', 30, 39}, {'P', 40, 49}});
    EXPECT_EQ(t.manager.firstSelectedSegment(track), -1);
    TimelineScene::select(track, {1, 3});
    EXPECT_EQ(t.manager.firstSelectedSegment(track), 1);
    EXPECT_EQ(t.manager.lastSelectedSegment(track), 3);
    EXPECT_EQ(t.manager.segmentControl(track, 4), track->segment(4));
    EXPECT_EQ(t.manager.segmentControl(track, 5), nullptr);
    EXPECT_EQ(t.manager.indexOfSegmentControl(track, track->segment(2)), 2);
}

// A frame inside a transition prepares the pose after it; the objects stand at that pose's start placement.
TEST(RowControls, ThePosePreparedAtAFrameIsTheOneHoldingItOrFollowingItsTransition) {
    TimelineScene t;
    AnimTrack* track = t.objectTrack("Logo", {t.object("Logo object")});
    SceneMember* object = t.scene.findObject("Logo object");
    const int row = t.indexOf(track);
    ASSERT_EQ(t.manager.insertSegment(row, false, 0, 9, nullptr, false, false, nullptr), 0);
    moveTo(object, 50.0);
    ASSERT_EQ(t.manager.insertSegment(row, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(t.manager.insertSegment(row, true, 10, 19, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(TimelineScene::layout(track), "P0-9 T10-19 P20-29");
    const struct {
        int frame;
        double x;
    } cases[] = {{15, 50.0}, {3, 0.0}, {25, 50.0}};
    for (const auto& c : cases) {
        moveTo(object, -7.0);
        t.manager.preparePoseAt(track, c.frame);
        EXPECT_EQ(placedX(object), c.x) << c.frame;
    }
    moveTo(object, -7.0);
    t.manager.preparePoseAt(track, 80);
    EXPECT_EQ(placedX(object), -7.0) << "no segment holds the frame";
}

TEST(RowControls, ClearingARangeTakesTheSegmentsWithinIt) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Logo", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}, {'T', 30, 39}, {'P', 40, 49}});
    EXPECT_EQ(t.manager.clearSegmentRange(track, 10, 39), 0);
    EXPECT_EQ(TimelineScene::layout(track), "P0-9 P40-49");
}

TEST(RowControls, WithoutARowNothingIsTouched) {
    TimelineScene t;
    DynArray<SceneMember*> none;
    EXPECT_EQ(t.manager.segmentControl(nullptr, 0), nullptr);
    EXPECT_EQ(t.manager.indexOfSegmentControl(nullptr, nullptr), -1);
    EXPECT_EQ(t.manager.firstSelectedSegment(nullptr), -1);
    EXPECT_EQ(t.manager.lastSelectedSegment(nullptr), -1);
    EXPECT_EQ(t.manager.setSegmentStart(nullptr, 0, 5), -1);
    EXPECT_EQ(t.manager.setSegmentEnd(nullptr, 0, 5), -1);
    EXPECT_EQ(t.manager.clearSegmentRange(nullptr, 0, 5), -1);
    EXPECT_FALSE(t.manager.removeObjectsFromTrackControl(none, nullptr));
    EXPECT_EQ(t.manager.refreshTrackControl(nullptr), -1) << "no timeline";
    t.buildTimeline();
    EXPECT_EQ(t.manager.refreshTrackControl(nullptr), 0);
}
