// The track manager's queries over the whole scene: the transform snapshot every scene evaluation takes, the
// timing block through the manager, and the tweaks of every track.
#include <gtest/gtest.h>

#include "animation/AnimElementCache.h"
#include "tests/animation/TimelineFixture.h"

namespace {

// The shift is relative to wherever the object stands, so repeated calls add up. The transform is
// edited as a copy and assigned back whole.
void moveBy(ObjectP* object, double dx) {
    Transform moved = object->transform();
    moved.setTranslate(moved.translate() + Vector3(dx, 0.0, 0.0));
    object->transform() = moved;
}

} // namespace

TEST(TransformSnapshot, AMoveCountsBeyondATenthAndPendingChangesAlways) {
    TimelineScene t;
    ObjectP* k = t.object("K");
    EXPECT_EQ(t.manager.snapshotFrame(), -1.0) << "never taken";
    ASSERT_EQ(t.manager.setCurrentTime(3.0, true, 0, false), 0);
    EXPECT_EQ(t.manager.snapshotFrame(), 3.0);
    EXPECT_TRUE(t.manager.snapshotMoved()) << "the first snapshot";
    EXPECT_EQ(t.manager.transformSnapshot().count(), 2) << "the camera and the one object";
    // Pending change bits count as a move by themselves, so they are cleared here to leave the
    // distance alone to decide the steps below.
    k->clearChangeBits(~0u);
    // Each step is measured against the previous snapshot, not against the last one that reported
    // a move: 0.05 and then 0.08 add up to 0.13, beyond a tenth, yet both report false. Direction
    // does not matter, so -0.09 stays below the limit and -0.5 passes it.
    struct Step {
        double by;
        bool moved;
    } steps[] = {{0.0, false}, {0.05, false}, {0.08, false}, {0.25, true}, {-0.09, false}, {-0.5, true}};
    double frame = 4.0;
    for (const Step& step : steps) {
        moveBy(k, step.by);
        t.manager.setCurrentTime(frame, true, 0, false);
        EXPECT_EQ(t.manager.snapshotMoved(), step.moved) << step.by;
        EXPECT_EQ(t.manager.snapshotFrame(), frame);
        frame += 1.0;
    }
    k->markChanged(1u);
    // The object has not moved since the last step, so only the bit marked above can make this
    // true.
    EXPECT_TRUE(t.manager.takeTransformSnapshot(20.0)) << "changes pending";
    k->clearChangeBits(~0u);
    EXPECT_FALSE(t.manager.takeTransformSnapshot(21.0));
    t.object("L");
    EXPECT_TRUE(t.manager.takeTransformSnapshot(22.0)) << "a new object";
}

// The timing block's fields through the manager, and time code at the scene's rate.
TEST(TrackManagerTiming, ForwardsTheRestOfTheTimingBlock) {
    TimelineScene t;
    t.manager.setWorkFrameStart(12);
    t.manager.setWorkFrameEnd(48);
    t.manager.setVisibleFrameStart(-5);
    t.manager.setVisibleFrameEnd(900);
    t.manager.setDisplayAsFrames(true);
    t.manager.setMotionBlurPasses(6);
    t.manager.setMotionBlurShutter(90.0);
    EXPECT_EQ(t.manager.workFrameStart(), 12);
    EXPECT_EQ(t.manager.workFrameEnd(), 48);
    EXPECT_EQ(t.manager.visibleFrameStart(), -5);
    EXPECT_EQ(t.manager.visibleFrameEnd(), 900);
    EXPECT_TRUE(t.manager.displayAsFrames());
    EXPECT_EQ(t.manager.motionBlurPasses(), 6);
    EXPECT_EQ(t.manager.motionBlurShutter(), 90.0);
    t.manager.setFramesPerSecond(30.0);
    // The fields are minutes, seconds and frames: 3 * 30 + 5 = 95.
    EXPECT_EQ(t.manager.parseTimecode("00:03:05"), 95);
    EXPECT_DOUBLE_EQ(t.manager.timecodeToSeconds("01:00:00"), 60.0);
    std::string text;
    // 3.17 seconds at 30 frames per second are 95.1 frames; the fraction is dropped and 95 frames
    // read as 3 seconds and 5 frames.
    EXPECT_EQ(t.manager.formatSecondsAsTimecode(3.17, text, true), 0);
    EXPECT_EQ(text, "0:00:03:05");
    // One minute at this rate is 1798.2 frames, which must come back as the whole frame 1798.
    t.manager.setFramesPerSecond(29.97);
    EXPECT_EQ(t.manager.parseTimecode("01:00:00"), 1798);
    EXPECT_EQ(t.manager.trackLockState(nullptr), 1);
}

// Tweaks count on poses only, from the single-precision 1e-6 on, and only for the objects asked about.
TEST(TrackManagerTiming, AnyTrackHasObjectTweaksAsksEveryTrackForTheGivenObjects) {
    TimelineScene t;
    AnimTrack* track = t.laidOut("Logo", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    SceneMember* object = t.scene.findObject("Logo object");
    ASSERT_NE(object, nullptr);
    ObjectP* other = t.object("Other");
    const DynArray<SceneMember*> asked = t.list({object});
    const DynArray<SceneMember*> otherOnly = t.list({other});
    EXPECT_FALSE(t.manager.anyTrackHasObjectTweaks(asked));
    AnimElementCache* cache = nullptr;
    for (AnimElementCache* c : track->segment(0)->elementCaches())
        if (c->object() == object) cache = c;
    ASSERT_NE(cache, nullptr);
    Transform tweak("trs", "xyz");
    tweak.setTranslate(Vector3(0.0, 5e-7, 0.0));
    cache->setTweak(tweak);
    EXPECT_FALSE(track->hasPoseTweaks()) << "below the tolerance";
    // The translation of 5e-7 is still in the tweak; it is the z scale, 0.01 away from 1, that
    // makes it count.
    tweak.setScale(Vector3(1.0, 1.0, 1.01));
    cache->setTweak(tweak);
    EXPECT_TRUE(track->hasPoseTweaks());
    EXPECT_TRUE(t.manager.anyTrackHasObjectTweaks(asked));
    // The track still has its tweak, but on an object that is not in this list.
    EXPECT_FALSE(t.manager.anyTrackHasObjectTweaks(otherOnly));
}
