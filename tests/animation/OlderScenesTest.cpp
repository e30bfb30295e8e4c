// Animation of older scenes brought to the current form: groups become nulls, tracks get nodes, old segments
// convert when the user agrees, and the scene still moves as it did.
#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kw = kinemora::win;

namespace {

AnimTrack* trackAt(SceneX& scene, int index) {
    return static_cast<AnimTrack*>(scene.trackAt(index));
}

// A scene read from a fixture with a track manager on it.
struct LoadedScene {
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>();
    VellTrackManager manager;
    explicit LoadedScene(const char* fixture) {
        EXPECT_EQ(readSceneText(scene.get(), animationFixture(fixture)).status, 0);
        manager.attachScene(scene.get());
    }
    void upgrade() {
        manager.replaceOldGroupsWithNulls();
        manager.giveTracksNodes();
        manager.reevaluateTracks();
    }
    Object* object(const char* name) { return scene->findObject(name); }
};

// The world matrices of the named objects at the frame.
std::vector<Matrix4> worldAt(LoadedScene& loaded, double frame, const std::vector<const char*>& names) {
    loaded.manager.setCurrentTime(frame, true);
    std::vector<Matrix4> out;
    for (const char* name : names) {
        Object* object = loaded.object(name);
        out.push_back(object ? object->worldMatrix() : Matrix4());
    }
    return out;
}

// Answers the alerts with the button of that number (1 Enter, 2 Escape) and records their texts.
struct AlertAnswers {
    std::vector<std::string> shown;
    explicit AlertAnswers(int button) {
        kw::setDialogResponder([this, button](HWND dialog) {
            char text[1024] = {};
            GetDlgItemTextA(dialog, 11, text, sizeof text);
            shown.push_back(text);
            kw::injectKeyStroke(button == 2 ? VK_ESCAPE : VK_RETURN);
        });
    }
    ~AlertAnswers() { kw::setDialogResponder(nullptr); }
};

TEST(OlderScenes, TwoAnimationGroupsBecomeTwoUpdatedNullsParentingTheirMembers) {
    LoadedScene loaded("older_groups_v4.txt");
    loaded.upgrade();
    Object* letters = loaded.object("Updated Letters");
    Object* words = loaded.object("Updated Words");
    ASSERT_NE(letters, nullptr);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(loaded.object("A")->parent(), letters);
    EXPECT_EQ(loaded.object("B")->parent(), letters);
    EXPECT_EQ(loaded.object("C")->parent(), words);
    EXPECT_EQ(loaded.object("D")->parent(), words);
    // Each null stands just before its group's first member in the object list.
    EXPECT_EQ(loaded.scene->objectIndex(letters) + 1, loaded.scene->objectIndex(loaded.object("A")));
    AnimTrack* logo = trackAt(*loaded.scene, 0);
    for (AnimTrackSegment* segment : logo->segments()) {
        EXPECT_EQ(segment->groups().count(), 0);
        for (AnimElementCache* cache : segment->elementCaches()) EXPECT_EQ(cache->group(), nullptr);
    }
    // The track's new node comes first, then each group's null where its group element stood.
    const DynArray<AnimElementCache*>& caches = logo->segment(0)->elementCaches();
    EXPECT_EQ(caches[1]->object(), letters);
    EXPECT_EQ(caches[1]->groupType(), 1); // hard, as its group was
    EXPECT_EQ(caches[4]->object(), words);
    EXPECT_EQ(caches[4]->groupType(), 2);
    EXPECT_EQ(caches[2]->parent(), letters);
}

TEST(OlderScenes, ATrackWithoutANodeGetsANullOfItsNameCarryingItsSwitches) {
    LoadedScene loaded("older_groups_v4.txt");
    loaded.upgrade();
    AnimTrack* logo = trackAt(*loaded.scene, 0);
    EXPECT_STREQ(logo->name(), "Logo_AnimTrack");
    Object* node = loaded.object("Logo");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(logo->trackNodeMember(), node);
    EXPECT_TRUE(node->isVisible(false));
    EXPECT_FALSE(node->isSolo(false));
    EXPECT_TRUE(node->isSoloGhost(false));
    EXPECT_TRUE(node->isLocked(false));
    EXPECT_EQ(loaded.object("Updated Letters")->parent(), node);
    EXPECT_EQ(logo->associatedObjects()[0].target(), node);
    EXPECT_EQ(logo->segment(0)->elementCaches()[0]->object(), node);
}

TEST(OlderScenes, ATrackWithANodeKeepsItAndTakesInItsLooseElements) {
    LoadedScene loaded("older_groups_v4.txt");
    const int objectsBefore = loaded.scene->objectCount();
    loaded.upgrade();
    AnimTrack* box = trackAt(*loaded.scene, 1);
    EXPECT_STREQ(box->name(), "Box_AnimTrack");
    EXPECT_EQ(loaded.object("E")->parent(), loaded.object("Box"));
    EXPECT_EQ(box->segment(0)->elementCaches()[1]->parent(), loaded.object("Box"));
    // Two group nulls and the Logo node are all that is new.
    EXPECT_EQ(loaded.scene->objectCount(), objectsBefore + 3);
}

// The same objects in the same order make a per-track track; one more object in a later segment, or one fewer,
// makes it per segment.
TEST(OlderScenes, PerTrackOnlyWhenEverySegmentListsTheSameObjects) {
    struct Case {
        const char* secondPose;
        int animType;
    } cases[] = {
        {" begin AnimElementCache\n  object \"E\"\n end AnimElementCache\n", AnimTrack::kPerTrack},
        {" begin AnimElementCache\n  object \"E\"\n end AnimElementCache\n begin AnimElementCache\n  object \"F\"\n"
         " end AnimElementCache\n",
         AnimTrack::kPerSegment},
        {" begin AnimElementCache\n  object \"F\"\n end AnimElementCache\n", AnimTrack::kPerSegment},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("name \"t\"\nbegin ObjectP\n name \"E\"\nend ObjectP\nbegin ObjectP\n"
                                             " name \"F\"\nend ObjectP\nbegin AnimTrack\n name \"T\"\n trackType "
                                             "\"object\"\n animType \"per_segment\"\n begin AnimPose\n  frameStart 0\n"
                                             "  frameEnd 9\n  begin AnimElementCache\n   object \"E\"\n  end "
                                             "AnimElementCache\n end AnimPose\n begin AnimPose\n  frameStart 10\n"
                                             "  frameEnd 19\n") +
                                 c.secondPose + " end AnimPose\nend AnimTrack\nend SceneX\n";
        SceneX scene;
        ASSERT_EQ(readSceneText(&scene, text).status, 0);
        VellTrackManager manager;
        manager.attachScene(&scene);
        manager.replaceOldGroupsWithNulls();
        EXPECT_EQ(trackAt(scene, 0)->animType(), c.animType) << c.secondPose;
    }
}

// The scene's text without the lines that name a member by the process-wide creation counter.
std::string stableText(SceneX* scene) {
    std::istringstream in(sceneTextIn(scene, StreamMode::Scene));
    std::string out, line;
    while (std::getline(in, line))
        if (line.rfind("  origName ", 0) != 0) out += line + "\n";
    return out;
}

// The upgraded scene, written and read back, upgrades to nothing new and writes its animation again the same.
TEST(OlderScenes, TheUpgradedSceneReadsBackAsWritten) {
    LoadedScene loaded("older_groups_v4.txt");
    loaded.upgrade();
    const std::string written = stableText(loaded.scene.get());
    auto again = std::make_unique<SceneX>();
    ASSERT_EQ(readSceneText(again.get(), sceneTextIn(loaded.scene.get(), StreamMode::Scene)).status, 0);
    VellTrackManager manager;
    manager.attachScene(again.get());
    const int objects = again->objectCount();
    manager.replaceOldGroupsWithNulls();
    manager.giveTracksNodes();
    manager.reevaluateTracks();
    EXPECT_EQ(again->objectCount(), objects);
    ASSERT_NE(again->findObject("Updated Letters"), nullptr);
    // The animation reads back as written (object blocks are the object writer's business).
    const std::string rewritten = stableText(again.get());
    EXPECT_EQ(rewritten.substr(rewritten.find(" begin AnimTrack")), written.substr(written.find(" begin AnimTrack")));
}

void expectSameMatrices(const std::vector<Matrix4>& actual, const std::vector<Matrix4>& expected,
                        const std::vector<const char*>& names, const std::string& where) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(actual[i].m[r][k], expected[i].m[r][k], 1e-6)
                    << names[i] << " " << where << " [" << r << "][" << k << "]";
}

// Played from the start, every object stands where the original rules put it, in the poses and through the
// transition between them.
TEST(OlderScenes, TheUpgradedSceneMovesAsTheOriginalDid) {
    const std::vector<const char*> names = {"A", "B", "C", "D", "E", "F"};
    LoadedScene original("older_groups_v4.txt");
    LoadedScene upgraded("older_groups_v4.txt");
    upgraded.upgrade();
    for (double frame : {0.0, 10.0, 29.0, 30.0, 45.0, 52.5, 59.0, 60.0, 70.0, 89.0})
        expectSameMatrices(worldAt(upgraded, frame, names), worldAt(original, frame, names), names,
                           "at frame " + std::to_string(frame));
}

// Older segments convert only when the user agrees; an empty object track counts as old.
TEST(OlderScenes, AnEditOfAnOldTrackAsksToConvertItFirst) {
    const std::string text = "name \"t\"\nbegin ObjectP\n name \"E\"\nend ObjectP\nbegin AnimTrack\n name \"Old\"\n"
                             " trackType \"object\"\n trackNode \"E\"\n begin AnimPose\n  frameStart 0\n  frameEnd 9\n"
                             "  begin AnimElementCache\n   object \"E\"\n  end AnimElementCache\n end AnimPose\n"
                             "end AnimTrack\nbegin AnimTrack\n name \"Empty\"\n trackType \"object\"\nend AnimTrack\n"
                             "end SceneX\n";
    SceneX scene;
    ASSERT_EQ(readSceneText(&scene, text).status, 0);
    VellTrackManager manager;
    manager.attachScene(&scene);
    AnimTrack* old = trackAt(scene, 0);
    ASSERT_EQ(old->formatVersion(), 3);
    {
        AlertAnswers cancel(2);
        EXPECT_FALSE(manager.ensureNewAnimationFormat(0));
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown[0], "\rThis operation requires track 'E' to be converted to the new animation format."
                                   "\rConversion may cause slight changes in position.");
        EXPECT_EQ(old->formatVersion(), 3);
        EXPECT_FALSE(manager.ensureNewAnimationFormat(1));
        EXPECT_EQ(cancel.shown.size(), 2u);
    }
    AlertAnswers convert(1);
    EXPECT_TRUE(manager.ensureNewAnimationFormat(0));
    EXPECT_EQ(old->formatVersion(), 5);
    EXPECT_TRUE(manager.ensureNewAnimationFormat(0)); // nothing more to ask
    EXPECT_EQ(convert.shown.size(), 1u);
}

} // namespace
