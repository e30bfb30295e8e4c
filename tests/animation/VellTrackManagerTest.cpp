// Tests of VellTrackManager: starts with its switches on and nothing recorded.
#include "animation/VellTrackManager.h"

#include <type_traits>
#include <vector>

#include "animation/MediaTime.h"

#include <gtest/gtest.h>

namespace {

TEST(VellTrackManager, StartsWithItsSwitchesOnAndNothingRecorded) {
    VellTrackManager manager;
    EXPECT_STREQ(manager.className(), "VellTrackManager");
    EXPECT_EQ(manager.writeBody(nullptr), 0);
    EXPECT_EQ(manager.timeline(), nullptr);
    EXPECT_TRUE(manager.flagSimulation());
    EXPECT_TRUE(manager.poseCapture());
    EXPECT_TRUE(manager.clampTime());
    EXPECT_FALSE(manager.compCameraLocked());
    EXPECT_DOUBLE_EQ(manager.snapshotFrame(), -1.0);
    EXPECT_TRUE(manager.snapshotMoved());
    EXPECT_FALSE(manager.fieldOfViewSamplesUsed());
    EXPECT_FALSE(manager.lensSamplesUsed());
    EXPECT_EQ(manager.snapFrames().count() + manager.transformSnapshot().count() +
                  manager.fieldOfViewSamples().count() + manager.lensSamples().count() +
                  manager.cameraMatrixSamples().count(),
              0);
}

// Deleting the manager through its base runs the manager's destructor, which frees the five arrays: the base's
// destructor is virtual, the arrays hold what was put in, and the sanitizer run's leak check finds nothing left.
TEST(VellTrackManager, DeletingThroughTheBaseFreesEveryArray) {
    static_assert(std::has_virtual_destructor_v<CommandEnabler>, "a manager deleted through its base would leak");
    CommandEnabler* manager = new VellTrackManager;
    auto* typed = static_cast<VellTrackManager*>(manager);
    for (int i = 0; i < 25; ++i) {
        typed->snapFrames().append(i);
        typed->transformSnapshot().append(Transform());
        typed->fieldOfViewSamples().append(i * 0.5);
        typed->lensSamples().append(i * 2.0);
        typed->cameraMatrixSamples().append(Matrix4());
    }
    EXPECT_EQ(typed->snapFrames().count(), 25);
    EXPECT_EQ(typed->transformSnapshot().count(), 25);
    EXPECT_EQ(typed->fieldOfViewSamples().count(), 25);
    EXPECT_EQ(typed->lensSamples().count(), 25);
    EXPECT_EQ(typed->cameraMatrixSamples().count(), 25);
    delete manager;
}

// A time change moves the frame and the media time and evaluates the scene once per new frame; putting a
// frame back evaluates nothing.
TEST(VellTrackManager, ATimeChangeEvaluatesTheSceneOnlyWhenTheFrameMoves) {
    VellTrackManager manager;
    manager.setFramesPerSecond(25.0);
    std::vector<double> evaluated;
    manager.setEvaluation([&](double frame) { evaluated.push_back(frame); });
    manager.setCurrentTime(10.0);
    EXPECT_EQ(manager.currentFrame(), 10.0);
    EXPECT_DOUBLE_EQ(manager.mediaTime(), 0.4);
    manager.setCurrentTime(10.0);
    manager.setCurrentTime(-1.0); // the current frame, evaluated again: -1 itself differs from it
    manager.setCurrentTime(10.0, true);
    manager.setCurrentTime(10.5, false, 0, false);
    manager.storeCurrentFrame(3.0);
    EXPECT_EQ(evaluated, (std::vector<double>{10.0, 10.0, 10.0, 10.5}));
    EXPECT_EQ(manager.currentFrame(), 3.0);
    EXPECT_DOUBLE_EQ(manager.mediaTime(), 0.42) << "putting the frame back leaves the media time";
    manager.setFramesPerSecond(0.0);
    EXPECT_EQ(manager.framesPerSecond(), 30.0) << "no time runs at zero frames a second";
}

} // namespace
