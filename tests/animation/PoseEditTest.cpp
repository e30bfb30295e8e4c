// Placements made in the scene written into the pose under the time marker.
#include "tests/animation/TimelineFixture.h"

#include "animation/AnimElementCache.h"

namespace {

// Checks how placements made in the scene reach the poses of a track. A typical case lays out a
// pose on frames 0 to 9, a transition on 10 to 19 and a pose on 20 to 29, sets the current time,
// moves an object and then has the manager write the change. Results are read back from the
// element caches of the segments, where startX gives -1e9 for an object the segment does not hold.
// The time must be set before the move, because setting it evaluates the scene and may place the
// object again.
double startX(AnimTrack* track, int segment, SceneMember* object) {
    int index = 0;
    AnimElementCache* cache =
        AnimTrackSegment::findCacheByObject(track->segment(segment)->elementCaches(), object, &index);
    return cache ? cache->startTransform().translate().x : -1e9;
}

// Edits a copy of the transform and assigns it back whole. This touches the scene node alone; the
// poses learn of it when the manager is called afterwards.
void moveBy(DAGNode* node, double dx) {
    Transform moved = node->transform();
    moved.setTranslate(moved.translate() + Vector3(dx, 0.0, 0.0));
    node->transform() = moved;
}

} // namespace

TEST(PoseEdit, AnObjectMovedOverATransitionIsRefusedOnceAndNothingChanges) {
    TimelineScene t;
    AnimTrack* first = t.laidOut("First", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    AnimTrack* second = t.laidOut("Second", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    Object* a = t.scene.findObject("First object");
    Object* b = t.scene.findObject("Second object");
    // Frame 15 falls in the transition of both tracks, so neither has a pose under the marker.
    t.manager.setCurrentTime(15, true);
    const double before[] = {startX(first, 0, a), startX(first, 2, a), startX(second, 0, b), startX(second, 2, b)};
    t.scene.selectOnly(a, false);
    // Adds to the selection instead of replacing it, so one edit covers objects of two tracks and
    // could raise two alerts.
    t.scene.addToSelection(b, SelectionOptions{});
    moveBy(a, 5.0);
    moveBy(b, 5.0);
    AlertScript alerts;
    VellTrackManager::PoseEdit edit;
    t.manager.applyPoseEdit(edit);
    // An assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(alerts.shown.size(), 1u) << "one message for both tracks";
    EXPECT_EQ(alerts.shown[0], "\rObject positions can only be adjusted at Poses. Move the Time Marker over the Pose "
                               "you want to change, then make adjustments.");
    const double after[] = {startX(first, 0, a), startX(first, 2, a), startX(second, 0, b), startX(second, 2, b)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST(PoseEdit, AnObjectMovedOverAPoseIsCapturedIntoThatPoseOnly) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    Object* a = t.scene.findObject("Row object");
    // Frame 25 lies in 20 to 29, which makes segment 2 the pose to be written and segment 0 the
    // one to stay as it was.
    t.manager.setCurrentTime(25, true);
    const double firstPose = startX(track, 0, a);
    t.scene.selectOnly(a, false);
    moveBy(a, 7.0);
    // Taken after the move and before the edit: whatever x the object had at frame 25, plus 7. The
    // last check compares against it again, because evaluating an old pose would put the object
    // back.
    const double moved = a->transform().translate().x;
    VellTrackManager::PoseEdit edit;
    t.manager.applyPoseEdit(edit);
    EXPECT_DOUBLE_EQ(startX(track, 2, a), moved);
    EXPECT_DOUBLE_EQ(startX(track, 0, a), firstPose);
    EXPECT_DOUBLE_EQ(a->transform().translate().x, moved) << "the scene is evaluated with the new pose";
}

TEST(PoseEdit, TheCameraIsCapturedAtAPoseRefusedOverATransitionAndLeftUnderTheLock) {
    struct Case {
        const char* what;
        double frame;
        bool locked;
        size_t messages;
        bool captured;
    };
    // The first and third cases share frame 5, so the lock alone accounts for the difference.
    // Under the lock the edit is dropped silently, while over the transition it is dropped with
    // one message.
    const Case cases[] = {
        {"over a pose", 5, false, 0, true},
        {"over a transition", 15, false, 1, false},
        {"under the camera lock", 5, true, 0, false},
    };
    for (const Case& c : cases) {
        TimelineScene t;
        VellTrackManager::NewTrack options;
        AnimTrack* camera = t.manager.addTrack("Camera", {}, AnimTrack::kCameraTrack, options);
        EXPECT_EQ(t.manager.insertPose(0, 0, 9, -1, false), 0);
        EXPECT_EQ(t.manager.insertPose(0, 20, 29, -1, false), 0);
        // Inserted last, into the gap of frames 10 to 19 that the two poses leave, with the pose
        // before it as the last argument.
        EXPECT_EQ(t.manager.insertTransition(0, 10, 19, camera->segment(0)), 0);
        t.manager.setCurrentTime(c.frame, true);
        t.manager.setCameraLocked(c.locked);
        // The first pose's cache is watched in all three cases, also when the marker stands at
        // frame 15 in the next segment.
        AnimElementCache* cache = camera->segment(0)->elementCaches()[0];
        // Cleared first, so a flag found set afterwards comes from applyPoseEdit.
        cache->setTweakCameraCacheUsed(false);
        AlertScript alerts;
        VellTrackManager::PoseEdit edit;
        edit.camera = true;
        edit.objects = false;
        t.manager.applyPoseEdit(edit);
        EXPECT_EQ(alerts.shown.size(), c.messages) << c.what;
        if (c.messages > 0) {
            EXPECT_EQ(alerts.shown[0],
                      "\rCamera positions can only be adjusted at Poses. Move the Time Marker over the "
                      "Pose you want to change, then make adjustments.");
        }
        EXPECT_EQ(cache->tweakCameraCacheUsed(), c.captured) << c.what;
    }
}

TEST(PoseEdit, ResettingPosesPastTheLastSegmentRebasesTheLastPose) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    Object* a = t.scene.findObject("Row object");
    // Frame 100 is well past the last segment, which ends at 29, so no segment lies under the
    // marker and the last pose, segment 2, takes the placement.
    t.manager.setCurrentTime(100, true);
    moveBy(a, 12.0);
    const double moved = a->transform().translate().x;
    const double first = startX(track, 0, a);
    t.manager.resetPosesAtCurrentFrame();
    EXPECT_DOUBLE_EQ(startX(track, 2, a), moved);
    EXPECT_DOUBLE_EQ(startX(track, 0, a), first);
}

TEST(PoseEdit, PlacementsAnimatedFlagsAndFragmentTweaks) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    Object* a = t.scene.findObject("Row object");
    Transform placed("trs", "xyz");
    placed.setTranslate(Vector3(3.0, 4.0, 5.0));
    VellTrackManager::ObjectPlacement asStart;
    asStart.asStart = true;
    // One call reaches both poses: x becomes 3 in segments 0 and 2, while the transition between
    // them still reads 0.
    t.manager.setObjectTransformInPoses(a, placed, asStart);
    EXPECT_DOUBLE_EQ(startX(track, 0, a), 3.0);
    EXPECT_DOUBLE_EQ(startX(track, 2, a), 3.0);
    EXPECT_DOUBLE_EQ(startX(track, 1, a), 0.0) << "a transition keeps no placement of its own";

    // The result of the search is used without a null check, so the object must be in the segment
    // asked about. The index is not needed here, hence the null.
    auto animated = [&](int segment) {
        return AnimTrackSegment::findCacheByObject(track->segment(segment)->elementCaches(), a, nullptr)->isAnimated();
    };
    // The last argument sets the reach: true clears the flag in all three segments, whereas the
    // later call with false sets it in segment 2 and leaves segment 0 alone.
    t.manager.setObjectAnimated(a, false, true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(animated(i)) << i;
    // Frame 25 makes segment 2 the current one for the next call.
    t.manager.storeCurrentFrame(25);
    t.manager.setObjectAnimated(a, true, false);
    EXPECT_TRUE(animated(2));
    EXPECT_FALSE(animated(0));

    AnimElementCache* cache = AnimTrackSegment::findCacheByObject(track->segment(0)->elementCaches(), a, nullptr);
    Transform tweak("trs", "xyz");
    tweak.setTranslate(Vector3(1.0, 2.0, 3.0));
    cache->setTweak(tweak);
    t.manager.propagateFragmentTweaks(a, false);
    t.manager.propagateFragmentTweaks(a, true);
    EXPECT_TRUE(cache->tweak().equals(tweak)) << "an object without fragments changes nothing";
}

TEST(TrackObjects, ObjectsMoveWithinATrackAndLeaveIt) {
    TimelineScene t;
    ObjectP* a = t.object("a");
    ObjectP* b = t.object("b");
    ObjectP* c = t.object("c");
    VellTrackManager::NewTrack options;
    // Gives the new track a segment 0, which the order helper below reads.
    options.firstPose = true;
    AnimTrack* track = t.manager.addTrack("Row", t.list({a, b, c}), AnimTrack::kObjectTrack, options);
    // Joins two views of the order, the caches of segment 0 and the objects the track collects at
    // time 0, so a change made to one and not the other shows. The leading "Row" is the track's
    // own node at index 0.
    auto order = [&] {
        std::string out;
        for (AnimElementCache* cache : track->segment(0)->elementCaches())
            out += cache->object() ? cache->object()->name() : std::string("?");
        DynArray<SceneMember*> objects;
        track->collectObjects(objects, 0.0);
        out += " /";
        for (SceneMember* object : objects) out += object->name();
        return out;
    };
    EXPECT_EQ(order(), "Rowabc /Rowabc");
    // Indexes count the track's node: Row 0, a 1, b 2, c 3. Moving 1 to 3 takes a out and puts it
    // last, giving Row, b, c, a.
    EXPECT_EQ(t.manager.moveObjectWithinTrack(0, 1, 3), 0);
    EXPECT_EQ(order(), "Rowbca /Rowbca");
    // Four elements have indexes 0 to 3, so 4 is out of range and the order stays as it was.
    EXPECT_EQ(t.manager.moveObjectWithinTrack(0, 4, 0), -1);
    t.manager.removeObjectFromItsTrack(c);
    EXPECT_EQ(order(), "Rowba /Rowba");
    EXPECT_EQ(t.manager.trackOfObject(c), nullptr);
}

TEST(PoseEdit, AnElementOriginIsSetInEverySegmentOfAPerTrackTrack) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    Object* a = t.scene.findObject("Row object");
    t.manager.setElementOrigin(a, Vector3(7.0, 8.0, 9.0), nullptr);
    // The transition is checked too: the origin belongs to the element over the whole track, not
    // to one pose.
    for (AnimTrackSegment* segment : track->segments()) {
        AnimElementCache* cache = AnimTrackSegment::findCacheByObject(segment->elementCaches(), a, nullptr);
        ASSERT_NE(cache, nullptr);
        EXPECT_DOUBLE_EQ(cache->startTransform().pivot().y, 8.0);
    }
}

TEST(TimelineLabels, EditingALabelWithoutACurrentSegmentTellsHowToPickOne) {
    TimelineScene t;
    t.buildTimeline();
    t.laidOut("Row", {{'P', 0, 9}});
    AlertScript alerts;
    t.manager.editCurrentSegmentLabel();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "\rPlease select a Pose or a Transition and try again.\r\rAlternatively, you may "
                               "double-click a Pose or Transition to edit the segment label.");
    t.manager.selectSegmentControl(t.manager.track(0)->segment(0), true, false);
    t.manager.editCurrentSegmentLabel();
    // The record still holds the first alert, so a count of 1 means the second call raised none.
    EXPECT_EQ(alerts.shown.size(), 1u);
}
