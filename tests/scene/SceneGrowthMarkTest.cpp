// Taking back what a command added to a scene when it cannot finish: the scene text is as before.
#include "SceneTestSupport.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "scene/SceneGrowthMark.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(SceneGrowthMark, TakingBackLeavesTheSceneTextAsItWasBefore) {
    std::string message;
    std::unique_ptr<SceneX> scene(readScene("begin Group\n name \"G\"\nend Group\n"
                                            "begin ObjectP\n name \"Kept\"\n parent \"G\"\nend ObjectP\n",
                                            &message));
    ASSERT_NE(scene, nullptr) << message;
    const std::string before = sceneText(scene.get());
    SceneGrowthMark mark(scene.get());
    // What a half-done import leaves: nodes under nodes of its own and under the old ones, and a group.
    auto* top = new ObjectP(scene.get(), "Added");
    top->setParentByName("root");
    for (int i = 0; i < 5; ++i)
        (new ObjectP(scene.get(), ("Child" + std::to_string(i)).c_str()))->setParentByName("Added");
    (new ObjectP(scene.get(), "UnderKept"))->setParentByName("Kept");
    new Group(scene.get(), "AddedGroup");
    scene->addToSelection(top, {});
    mark.takeBack();
    EXPECT_EQ(scene->objectCount(), 1);
    EXPECT_EQ(scene->groupCount(), 1);
    EXPECT_EQ(scene->selectionCount(), 0);
    EXPECT_EQ(scene->findMember("Added"), nullptr);
    EXPECT_EQ(sceneText(scene.get()), before);
}

} // namespace
