// The importer's table of placements, one scene evaluation a frame for every object: each entry is bit for bit
// what decomposing that frame's world matrix gives, for the objects that move and for those that stand still
// (whose placement is kept from frame to frame).
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "plugin/importer/FramePlacements.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "testhost/KeywordLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

bool sameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FramePlacements, EachFramesEntryIsThatFramesWorldMatrixDecomposedBitForBit) {
    auto app = std::make_unique<OrvalisApp>(AppRole::PlugIn);
    OrvalisApp::setInstance(app.get());
    ASSERT_TRUE(app->initialize(false));
    app->sceneManager().setSkipMissingMapCheck(true);
    // The program's animated title, its camera under the name a project's camera has.
    std::string text;
    ASSERT_TRUE(readWholeFile(std::string(KINEMORA_TEST_DATA) + "/document/projects/title.ova", text));
    text = std::regex_replace(text, std::regex(R"("Cam")"), "\"dflt_cam\"");
    const std::string project = ::testing::TempDir() + "/frame_placements_title.ova";
    std::ofstream(project) << text;
    ASSERT_EQ(app->sceneManager().openScene(project.c_str(), {}), 0);
    VellTrackManager& tracks = app->trackManager();
    SceneX* scene = app->sceneManager().currentScene();
    ASSERT_NE(scene, nullptr);
    std::vector<Object*> objects;
    for (int i = 0; i < scene->objectCount(); ++i)
        if (Object* object = scene->objectAt(i); object != nullptr && !object->isTopLevel()) objects.push_back(object);
    ASSERT_GE(objects.size(), 2u);
    const int first = 0, last = 40;

    FramePlacements placements(tracks, objects, nullptr, first, last);
    ASSERT_TRUE(placements.tabled());
    int moving = 0, still = 0;
    std::vector<ObjectPlacement> previous(objects.size());
    for (int f = first; f <= last; ++f) {
        tracks.setCurrentTime(f, true);
        for (size_t i = 0; i < objects.size(); ++i) {
            const Matrix4& world = objects[i]->worldMatrix();
            const Transform decomposed = Transform::fromMatrix(world, Vector3(0.0, 0.0, 0.0), "trs", "xyz");
            const Vector3 pivot = world.transformPoint(objects[i]->transform().pivot());
            const ObjectPlacement tabled = placements.object(i, f);
            EXPECT_TRUE(sameBits(tabled.pivot, pivot)) << objects[i]->name() << " frame " << f;
            EXPECT_TRUE(sameBits(tabled.rotation, decomposed.rotate())) << objects[i]->name() << " frame " << f;
            EXPECT_TRUE(sameBits(tabled.scale, decomposed.scale())) << objects[i]->name() << " frame " << f;
            if (f > first) {
                const bool same = sameBits(tabled.pivot, previous[i].pivot) &&
                                  sameBits(tabled.rotation, previous[i].rotation) &&
                                  sameBits(tabled.scale, previous[i].scale);
                (same ? still : moving) += 1;
            }
            previous[i] = tabled;
        }
    }
    // The title's letters move on some frames and stand on others: both roads of the table are taken.
    EXPECT_GT(moving, 0);
    EXPECT_GT(still, 0);
    app.reset();
    OrvalisApp::setInstance(nullptr);
}

} // namespace
