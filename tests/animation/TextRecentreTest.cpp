// The characters of a text block turned about the centres of their flat preview boxes.
#include "tests/animation/TimelineFixture.h"

#include "animation/AnimElementCache.h"
#include "scene/PortVariant.h"
#include "tests/render/TitleScene.h"

// The expected pivot is worked out per character from its own bounds, so one shared centre for the
// whole text would not pass.
TEST(TextRecentre, EveryCharacterTurnsAboutTheCentreOfItsFlatBox) {
    std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene("Ki");
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    SceneX& scene = title->scene;
    VellTrackManager manager;
    manager.attachScene(&scene);
    auto* block = static_cast<SceneTextBlock*>(scene.textBlockAt(0));
    DynArray<SceneMember*> characters;
    for (ObjectX* character : title->characters) characters.append(character);
    // Runs before this test has added its track, so the call must also cope when there is no cache
    // of these characters to write to.
    manager.recentreTextCharacters(block);
    // The typed text's null.
    Object* textNull = scene.findObject(block->officialName());
    ASSERT_NE(textNull, nullptr);
    ASSERT_TRUE(isTextBlockNullObject(textNull));
    VellTrackManager::NewTrack options;
    // Asks for a pose along with the new track; the loop below reads segment(0) without checking
    // that it exists.
    options.firstPose = true;
    // The text null leads its characters on the track.
    DynArray<SceneMember*> withNull;
    withNull.append(textNull);
    for (SceneMember* character : characters) withNull.append(character);
    AnimTrack* track = manager.addTrack("Title", withNull, AnimTrack::kObjectTrack, options);
    // Called again now that the track has caches, since the pivots checked below are read from
    // each cache's start transform.
    manager.recentreTextCharacters(block);
    for (SceneMember* member : characters) {
        auto* character = static_cast<Object*>(member);
        AnimElementCache* cache =
            AnimTrackSegment::findCacheByObject(track->segment(0)->elementCaches(), character, nullptr);
        ASSERT_NE(cache, nullptr) << character->name();
        const Vector3 centre = character->localBounds(kVariantPreview2D).center();
        // Only x and y are compared, because the box is a flat one; the pivot's depth is left
        // open.
        EXPECT_DOUBLE_EQ(cache->startTransform().pivot().x, centre.x) << character->name();
        EXPECT_DOUBLE_EQ(cache->startTransform().pivot().y, centre.y) << character->name();
    }
}
