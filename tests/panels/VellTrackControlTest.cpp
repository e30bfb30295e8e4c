// Tests of VellTrackControl: answers what its track animates at a time.
#include "panels/VellTrackControl.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationTestSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each case puts a VellTrackControl over a track, or over none, and checks the list it fills for
// the caller. The row is declared after the scene, so it is destroyed first. One list serves
// several queries, and each answer must replace the last: 3.0 falls in the first segment and gives
// A, then 12.0 gives B alone.
TEST(VellTrackControl, AnswersWhatItsTrackAnimatesAtATime) {
    SceneX scene;
    auto* a = new TestObject(&scene, "A");
    auto* b = new TestObject(&scene, "B");
    auto* track = new AnimTrack(&scene, "T", 0);
    track->setAnimType(AnimTrack::kPerSegment);
    appendSegmentWith(track, 0, 10, a);
    appendSegmentWith(track, 10, 10, b);
    VellTrackControl row(track);
    DynArray<SceneMember*> out;
    row.objectsAtTime(out, 3.0);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out[0], a);
    row.objectsAtTime(out, 12.0);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out[0], b);
    // A time before the first segment answers with both objects rather than with none.
    row.objectsAtTime(out, -1.0);
    EXPECT_EQ(out.count(), 2);
}

TEST(VellTrackControl, AnswersTheMembersOfItsTracksCameraList) {
    SceneX scene;
    auto* cam = new CameraX(&scene, "Cam");
    auto* track = new AnimTrack(&scene, "T", 1);
    DynArray<SceneMember*> cameras;
    cameras.append(cam);
    track->setCameraList(cameras);
    VellTrackControl row(track);
    DynArray<SceneMember*> out;
    row.cameraMembers(out);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out[0], cam);
}

TEST(VellTrackControl, ARowWithoutATrackAnswersEmptyLists) {
    VellTrackControl row(nullptr);
    DynArray<SceneMember*> out;
    // The entry put in beforehand makes a count of 0 prove that the call empties the list.
    out.append(nullptr);
    row.objectsAtTime(out, 0.0);
    EXPECT_EQ(out.count(), 0);
    out.append(nullptr);
    row.cameraMembers(out);
    EXPECT_EQ(out.count(), 0);
}

} // namespace
