// Tests of VellTrackManager: starts with its switches on and nothing recorded.
#include "animation/VellTrackManager.h"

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

// Freed through the persistent base, as the application does: the sanitizer build sees any array left behind.
TEST(VellTrackManager, DeletingThroughTheBaseFreesEveryArray) {
    CommandEnabler* manager = new VellTrackManager;
    auto* typed = static_cast<VellTrackManager*>(manager);
    for (int i = 0; i < 25; ++i) {
        typed->snapFrames().append(i);
        typed->transformSnapshot().append(Transform());
        typed->fieldOfViewSamples().append(i * 0.5);
        typed->lensSamples().append(i * 2.0);
        typed->cameraMatrixSamples().append(Matrix4());
    }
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
