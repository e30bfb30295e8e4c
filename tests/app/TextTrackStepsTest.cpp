// What the text commands ask of the tracks: an edit of text on an older-format track asks to convert it first, and
// a rebuild under a pose of a track that animates per segment puts the letters' placements into that pose.
#include "TextObjectsFixture.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "document/VellTextManager.h"
#include "panels/VellMultiTrackControl.h"
#include "TextWindowScript.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace textobjects;
namespace kw = kinemora::win;

namespace {

class TextTrackSteps : public TextObjectsTest {
protected:
    void SetUp() override {
        TextObjectsTest::SetUp();
        app.sceneManager().setCurrentScene(&scene);
        std::snprintf(app.sceneManager().textManager().lastFontUsed(), 256, "%s", kSans);
        timeline = std::make_unique<VellMultiTrackControl>(app.trackManager());
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        timeline.reset();
        app.sceneManager().setCurrentScene(nullptr);
        TextObjectsTest::TearDown();
    }
    VellTrackManager& tracks() { return app.trackManager(); }

    // A run in which the user types the text at the end and presses OK; the runs are counted.
    apptest::TextWindowScript::Act typing(const char* text) {
        return [this, text](VellTextDialog& window) {
            ++runs;
            apptest::TextWindowScript::typing(text)(window);
        };
    }
    // The alerts are answered with the button of that number (1 Enter, 2 Escape) and their texts kept.
    void answerAlerts(int button) {
        kw::setDialogResponder([this, button](HWND dialog) {
            char text[1024] = {};
            GetDlgItemTextA(dialog, 11, text, sizeof text);
            asked.emplace_back(text);
            kw::injectKeyStroke(button == 2 ? VK_ESCAPE : VK_RETURN);
        });
    }
    int undoCount() {
        int count = 0;
        undoPositionAndCount(&scene, &count, nullptr);
        return count;
    }

    OrvalisApp app;
    apptest::TextWindowScript script;
    std::unique_ptr<VellMultiTrackControl> timeline;
    int runs = 0;
    std::vector<std::string> asked;
};

TEST_F(TextTrackSteps, AnEditOnAnOlderFormatTrackAsksToConvertAndACancelOpensNothing) {
    struct Case {
        int button;
        bool opens;
        int formatAfter;
    };
    script.everyTime(typing("AB"));
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    ASSERT_EQ(tracks().trackCount(), 1);
    AnimTrack* track = tracks().track(0);
    ASSERT_GE(tracks().insertPose(0, 0, 29, -1, false), 0);
    track->segment(0)->setVersion(3, 0);
    auto* block = static_cast<TextBlock*>(scene.findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr);
    // First the user cancels, then agrees.
    for (const Case& each : {Case{2, false, 3}, Case{1, true, AnimTrackSegment::kCurrentVersionMajor}}) {
        SCOPED_TRACE(each.opens ? "Convert" : "Cancel");
        runs = 0;
        asked.clear();
        const int undoBefore = undoCount();
        answerAlerts(each.button);
        script.everyTime(typing("C"));
        manager.createTextObject(block, nullptr, false, nullptr, false);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("to be converted to the new animation format."), std::string::npos);
        EXPECT_EQ(runs, each.opens ? 1 : 0);
        EXPECT_EQ(undoCount(), each.opens ? undoBefore + 1 : undoBefore);
        EXPECT_EQ(track->formatVersion(), each.formatAfter);
        EXPECT_EQ(names(block).size(), each.opens ? 3u : 2u);
    }
}

TEST_F(TextTrackSteps, ARebuildUnderAPerSegmentPoseKeepsEachLettersTurnInThatPose) {
    TextBlock* block = makeBlock("Title", "AB");
    VellObjectManager::TextRebuildOptions options;
    options.updateAnimation = true;
    ASSERT_EQ(build(block, options), 0);
    ASSERT_EQ(tracks().trackCount(), 1);
    AnimTrack* track = tracks().track(0);
    ASSERT_GE(tracks().insertPose(0, 0, 29, -1, false), 0);
    track->setAnimType(AnimTrack::kPerSegment);
    tracks().setCurrentTime(10.0, true);

    // B is turned in the scene only; the edit resets it and gives the pose its turn back.
    Object* b = glyphs(block)[1];
    b->transform().setRotate(Vector3{0, 0, 30});
    ASSERT_EQ(edit(
                  block, [](TextBlock& text) { text.appendChar(new TextChar('C'))->attrIndex = 0; }, options),
              0);
    ASSERT_EQ(names(block).size(), 3u);
    tracks().setCurrentTime(12.0, true);
    EXPECT_NEAR(glyphs(block)[1]->transform().rotate().z, 30.0, 1e-9);
    EXPECT_NEAR(glyphs(block)[0]->transform().rotate().z, 0.0, 1e-9);
    EXPECT_NEAR(glyphs(block)[2]->transform().rotate().z, 0.0, 1e-9);
}

} // namespace

namespace {

// A new text's own track has no pose yet: editing the text asks no conversion question and records one step.
TEST_F(TextTrackSteps, EditingANewTextOnItsOwnTrackAsksNothing) {
    script.everyTime(typing("AB"));
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    ASSERT_EQ(tracks().trackCount(), 1);
    ASSERT_EQ(tracks().track(0)->segmentCount(), 0);
    auto* block = static_cast<TextBlock*>(scene.findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr);
    answerAlerts(2);
    const int undoBefore = undoCount();
    script.everyTime(typing("C"));
    manager.createTextObject(block, nullptr, false, nullptr, false);
    EXPECT_TRUE(asked.empty()) << asked[0];
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(undoCount(), undoBefore + 1);
    EXPECT_EQ(names(block).size(), 3u);
}

} // namespace

namespace {

// Text of an older layout: glyphs under a group that a track animates. The new null goes under the track's
// node and onto the track, with the glyphs.
TEST_F(TextTrackSteps, OlderTextOnATrackIsLinkedUnderANullOnThatTrack) {
    TextBlock* block = makeBlock("Legacy", "AB");
    ASSERT_EQ(build(block), 0);
    if (Object* made = scene.findObject("Legacy")) scene.destroyMember(made);
    ObjectP* group = ObjectP::createNullObject(&scene, "Old Group", kPrimitiveGroupNull);
    DynArray<SceneMember*> animated;
    animated.append(group);
    VellTrackManager::NewTrack options;
    options.select = true;
    options.firstPose = true;
    options.removeFromOtherTracks = true;
    AnimTrack* track = tracks().addTrack("Logo Track", animated, AnimTrack::kObjectTrack, options);
    ASSERT_NE(track, nullptr);
    SceneMember* node = track->trackNodeMember();
    ASSERT_NE(node, nullptr);
    group->setParentByName(node->name());
    for (Object* glyph : glyphs(block)) glyph->setParentByName(group->name());
    block->setLinkState(TextBlock::kLinkUnset);

    manager.linkTextBlocks(&scene);
    Object* null = scene.findObject("Legacy");
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(isTextBlockNullObject(null));
    EXPECT_EQ(null->parent(), node) << "under the track's node";
    EXPECT_EQ(tracks().trackOfObject(null), track) << "and on its track";
    for (Object* glyph : glyphs(block)) {
        EXPECT_EQ(glyph->parent(), null);
        EXPECT_EQ(tracks().trackOfObject(glyph), track) << glyph->name();
    }
    EXPECT_EQ(block->linkState(), TextBlock::kLinked);
}

} // namespace

namespace {

// A letter tweaked on its track: editing the text asks whether to reset the tweaks, and "Preserve" goes on; only a
// letter that moves, widens or is new asks.
TEST_F(TextTrackSteps, EditingTweakedTextAsksAboutTheTweaks) {
    script.everyTime(typing("AB"));
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    ASSERT_EQ(tracks().trackCount(), 1);
    ASSERT_GE(tracks().insertPose(0, 0, 29, -1, false), 0);
    auto* block = static_cast<TextBlock*>(scene.findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr);
    bool tweaked = false;
    AnimTrackSegment* segment = tracks().track(0)->segment(0);
    for (AnimElementCache* cache : segment->elementCaches())
        if (!tweaked && cache->object() == glyphs(block)[0]) {
            Transform tweak = cache->tweak();
            tweak.setTranslate(Vector3(5, 0, 0));
            cache->setTweak(tweak);
            tweaked = true;
        }
    ASSERT_TRUE(tweaked);
    answerAlerts(2); // "Preserve"
    script.everyTime(typing("C"));
    manager.createTextObject(block, nullptr, false, nullptr, false);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("Editing tweaked text can cause the letters to shift.", 0), 0u);
    EXPECT_EQ(names(block).size(), 3u);
    // Text whose letters keep their places asks nothing; deleting the last letter of centred text moves the
    // others and asks again.
    script.everyTime(typing(""));
    manager.createTextObject(block, nullptr, false, nullptr, false);
    EXPECT_EQ(asked.size(), 1u);
    script.everyTime(typing("\b"));
    manager.createTextObject(block, nullptr, false, nullptr, false);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(names(block).size(), 2u);
}

} // namespace
