// Inserting, deleting and flipping segments: every edit leaves every track in its valid shape or changes nothing.
#include "tests/animation/TimelineFixture.h"

#include "animation/AnimElementCache.h"

#include <cmath>

namespace {

// Poses have the even indices and transitions the odd ones. The tests below select by these
// indices and spell out these frames, so a change here alters their expected layouts too.
const std::vector<Span> kFivePieces = {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}, {'T', 30, 39}, {'P', 40, 49}};

} // namespace

TEST(SegmentEditing, DeletionsLeaveTheTrackInShape) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        const char* expected;
    };
    // No timeline is built here, so the gaps left by the last case stay open. In the cases that
    // merge, the remaining transition grows over the freed frames, from 10 up to the next pose at
    // 40.
    const Case cases[] = {
        {"the middle pose merges the transitions around it", {2}, "P0-9 T10-39 P40-49"},
        {"the first pose takes the leading transition along", {0}, "P20-29 T30-39 P40-49"},
        {"the last pose takes the trailing transition along", {4}, "P0-9 T10-19 P20-29"},
        {"a pose and its transition", {1, 2}, "P0-9 T10-39 P40-49"},
        {"both inner transitions keep the poses apart", {1, 3}, "P0-9 P20-29 P40-49"},
    };
    for (const Case& c : cases) {
        TimelineScene t;
        AnimTrack* track = t.laidOut("Row", kFivePieces);
        ASSERT_EQ(TimelineScene::layout(track), "P0-9 T10-19 P20-29 T30-39 P40-49");
        for (int index : c.selected) track->segment(index)->setSelected(true);
        t.manager.deleteSelectedSegments(false);
        EXPECT_EQ(TimelineScene::layout(track), c.expected) << c.what;
        std::string fault;
        EXPECT_TRUE(trackShapeIsValid(*track, &fault)) << c.what << ": " << fault;
    }
}

TEST(SegmentEditing, DeletingAPoseLeavesItsElementsAtTheirStart) {
    TimelineScene t;
    ObjectP* ball = ObjectP::createSphereObject(&t.scene, "Ball", 5);
    AnimTrack* track = t.objectTrack("Row", {ball});
    ASSERT_EQ(t.manager.insertSegment(0, false, 0, 9, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(t.manager.insertSegment(0, false, 20, 29, nullptr, false, false, nullptr), 0);
    ASSERT_EQ(t.manager.insertSegment(0, true, 10, 19, nullptr, false, false, nullptr), 0);
    auto* moving = static_cast<AnimPose*>(track->segment(2));
    moving->settings().moveDistance = 50;
    // The order matters: the distance is set and the pose marked before the tracks are
    // reevaluated, and only then does the time go to 25, inside this pose, where the ball stands
    // away from its start.
    moving->setModified(true);
    t.manager.reevaluateTracks();
    t.manager.setCurrentTime(25, true);
    AnimElementCache* element = nullptr;
    for (AnimElementCache* cache : moving->elementCaches())
        if (cache->object() == ball) element = cache;
    ASSERT_NE(element, nullptr);
    // The element belongs to the pose about to be deleted, so its start is copied out while the
    // pose still exists.
    const Vector3 start = element->startTransform().translate();
    const Vector3 moved = ball->transform().translate();
    // The sum of the three axis differences is never less than the straight distance, so a move of
    // 50 passes in any direction. Without this check the comparisons at the end would also hold
    // for a ball that never moved.
    ASSERT_GT(std::fabs(moved.x - start.x) + std::fabs(moved.y - start.y) + std::fabs(moved.z - start.z), 49.0);
    TimelineScene::select(track, {1, 2});
    t.manager.deleteSelectedSegments(false);
    ASSERT_EQ(TimelineScene::layout(track), "P0-9");
    const Vector3 left = ball->transform().translate();
    EXPECT_EQ(left.x, start.x);
    EXPECT_EQ(left.y, start.y);
    EXPECT_EQ(left.z, start.z);
}

TEST(SegmentEditing, WithTheTimelineAGapBetweenPosesIsFilledWithATransition) {
    TimelineScene t;
    t.buildTimeline();
    AnimTrack* track = t.laidOut("Row", kFivePieces);
    TimelineScene::select(track, {1});
    TimelineScene::select(track, {3});
    // The same deletion without a timeline leaves "P0-9 P20-29 P40-49"; here both gaps are filled
    // again, which gives the starting layout.
    t.manager.deleteSelectedSegments(false);
    EXPECT_EQ(TimelineScene::layout(track), "P0-9 T10-19 P20-29 T30-39 P40-49");
    EXPECT_TRUE(trackShapeIsValid(*track));
}

TEST(SegmentEditing, DeletingEverySegmentLeavesOnePoseAtTheCurrentFrame) {
    for (bool timeline : {false, true}) {
        TimelineScene t;
        if (timeline) t.buildTimeline();
        AnimTrack* track = t.laidOut("Row", kFivePieces);
        // The pose that remains starts at this frame and lasts thirty frames, 100 to 129, with or
        // without the timeline.
        t.manager.storeCurrentFrame(100);
        t.manager.clearTrackSegments(0);
        EXPECT_EQ(TimelineScene::layout(track), "P100-129") << timeline;
    }
}

TEST(SegmentEditing, ALoneTransitionIsNotDeletedInAnyRow) {
    TimelineScene t;
    AnimTrack* first = t.laidOut("First", kFivePieces);
    AnimTrack* second = t.laidOut("Second", kFivePieces);
    // The first row's selection could be deleted by itself. The lone transition in the second row
    // refuses the whole edit, so both rows must keep their five segments.
    TimelineScene::select(first, {0, 1});
    TimelineScene::select(second, {3});
    AlertScript alerts;
    t.manager.deleteSelectedSegments(false);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "\rBefore deleting, you must select more than just a transition in track: Second");
    EXPECT_EQ(first->segmentCount(), 5);
    EXPECT_EQ(second->segmentCount(), 5);
}

TEST(SegmentEditing, InsertingPoses) {
    struct Case {
        int first, last, result;
        const char* expected;
    };
    // A pose at 13 to 15 fits inside the transition and splits it into T10-12 and T16-19. A pose
    // at 40 to 49 lies past the last one and leaves a gap at 30 to 39. The two refused cases must
    // leave the layout as it was.
    const Case cases[] = {
        {13, 15, 0, "P0-9 T10-12 P13-15 T16-19 P20-29"},
        {5, 12, -1, "P0-9 T10-19 P20-29"},  // starts inside a pose
        {12, 25, -1, "P0-9 T10-19 P20-29"}, // runs out of the transition
        {40, 49, 0, "P0-9 T10-19 P20-29 P40-49"},
    };
    for (const Case& c : cases) {
        TimelineScene t;
        AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
        EXPECT_EQ(t.manager.insertPose(0, c.first, c.last, -1, false), c.result) << c.first;
        EXPECT_EQ(TimelineScene::layout(track), c.expected) << c.first;
        EXPECT_TRUE(trackShapeIsValid(*track));
    }
}

TEST(SegmentEditing, RepairDoesNotCountAMereEndAdjustment) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    // The last pose now runs from 22 to 29, so frames 20 and 21 belong to no segment. The repair
    // lengthens the transition to 21 and still returns false.
    track->segment(2)->setFrames(22, 8);
    EXPECT_FALSE(t.manager.repairTrackStructure());
    EXPECT_EQ(TimelineScene::layout(track), "P0-9 T10-21 P22-29");
}

TEST(SegmentEditing, Flipping) {
    struct Case {
        std::vector<int> selected;
        int result;
        const char* expected;
    };
    // The pieces are all ten frames long, so a successful flip gives the same layout as a refused
    // one. Only the description put on the first pose shows whether it moved.
    const Case cases[] = {
        {{0, 1, 2}, 0, "P0-9 T10-19 P20-29 T30-39 P40-49"},
        {{1, 2, 3}, 0, "P0-9 T10-19 P20-29 T30-39 P40-49"},
        {{0, 1}, -1, "P0-9 T10-19 P20-29 T30-39 P40-49"},
        {{2}, -1, "P0-9 T10-19 P20-29 T30-39 P40-49"},
    };
    for (const Case& c : cases) {
        TimelineScene t;
        AnimTrack* track = t.laidOut("Row", kFivePieces);
        track->segment(0)->setDescription("first");
        for (int index : c.selected) track->segment(index)->setSelected(true);
        AlertScript alerts;
        EXPECT_EQ(t.manager.flipSelectedSegments(), c.result);
        EXPECT_EQ(TimelineScene::layout(track), c.expected);
        EXPECT_EQ(alerts.shown.size(), c.result < 0 ? 1u : 0u);
        // Flipping 0 to 2 takes the first pose to index 2. Flipping 1 to 3 turns around the middle
        // pose and leaves the first where it was.
        const bool firstMoved = c.result == 0 && c.selected.front() == 0;
        EXPECT_STREQ(track->segment(firstMoved ? 2 : 0)->description(), "first");
        EXPECT_TRUE(trackShapeIsValid(*track));
    }
}

TEST(SegmentEditing, AFlipThatWouldUntouchATransitionIsRefused) {
    TimelineScene t;
    AnimTrack* track =
        t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}, {'P', 35, 39}, {'T', 40, 49}, {'P', 50, 59}});
    // Unlike the run 1 to 3 of kFivePieces, which may be flipped, this one holds two poses, 20-29
    // and 35-39, with an empty gap of five frames between them.
    TimelineScene::select(track, {1, 2, 3, 4});
    AlertScript alerts;
    EXPECT_EQ(t.manager.flipSelectedSegments(), -1);
    EXPECT_EQ(TimelineScene::layout(track), "P0-9 T10-19 P20-29 P35-39 T40-49 P50-59");
    EXPECT_EQ(alerts.shown.size(), 1u);
}
