// The set-up window's cancel snapshot goes through the document's memory blocks: what was parked comes back, and
// the edits made since are gone.
#include "app/VellFrameManager.h"
#include "document/VellSceneManager.h"
#include "scene/Group.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <string>

TEST(SceneSnapshot, CancellingBringsBackTheParkedSceneAndDropsTheEditsSinceThen) {
    VellSceneManager scenes;
    VellFrameManager frames;
    ASSERT_EQ(scenes.openScene(nullptr, {}), 0);
    for (int i = 0; i < 3; ++i) new Group(scenes.currentScene(), ("Kept " + std::to_string(i)).c_str());
    ASSERT_TRUE(frames.takeSceneSnapshot(scenes));
    new Group(scenes.currentScene(), "Added later");
    ASSERT_TRUE(frames.restoreSceneSnapshot(scenes));
    SceneX* restored = scenes.currentScene();
    ASSERT_NE(restored, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(restored->findGroup(("Kept " + std::to_string(i)).c_str()), nullptr) << i;
    EXPECT_EQ(restored->findGroup("Added later"), nullptr);
    EXPECT_FALSE(frames.hasSceneSnapshot());
}
