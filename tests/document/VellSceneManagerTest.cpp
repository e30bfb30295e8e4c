// The scene manager lends its flag services to the current scene only.
#include <gtest/gtest.h>

#include "document/VellSceneManager.h"
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "scene/SceneX.h"

TEST(VellSceneManager, TheCurrentSceneFlagsUseTheDocumentsServices) {
    SceneX first("first"), second("second");
    {
        VellSceneManager scenes;
        scenes.setCurrentScene(&first);
        ASSERT_NE(first.services().flags, nullptr);
        EXPECT_EQ(first.services().flags->forces, &scenes.forcesManager());
        auto* flag = new FlagCluster(&first, "Flag.1");
        flag->evaluateGeometry(0, nullptr);
        EXPECT_EQ(scenes.flagUnitManager().currentUnit(), &flag->unit());
        EXPECT_EQ(scenes.flagUnitManager().currentCloth(), flag->cloth());
        scenes.setCurrentScene(&second);
        EXPECT_EQ(first.services().flags, nullptr);
        EXPECT_NE(second.services().flags, nullptr);
        // The pair goes with the services: the first scene's flags cannot reach the manager when they are destroyed.
        EXPECT_EQ(scenes.flagUnitManager().currentUnit(), nullptr);
        EXPECT_EQ(scenes.flagUnitManager().currentCloth(), nullptr);
        // A flag destroyed while its scene is current leaves the manager's pair empty.
        scenes.setCurrentScene(&first);
        flag->markChanged(FlagCluster::kNewSimulation);
        flag->evaluateGeometry(0, nullptr);
        ASSERT_EQ(scenes.flagUnitManager().currentUnit(), &flag->unit());
        first.destroyMember(flag);
        EXPECT_EQ(scenes.flagUnitManager().currentUnit(), nullptr);
        EXPECT_EQ(scenes.flagUnitManager().currentCloth(), nullptr);
    }
    EXPECT_EQ(first.services().flags, nullptr);
    EXPECT_EQ(second.services().flags, nullptr);
}
