#include "animation/VellTrackManager.h"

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

} // namespace
