// A track of a hundred thousand caches read and written back.
#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A track of two poses holding 100,000 element caches between them, read and written whole: the lists grow
// through many reallocations on the way, which the sanitizer pass watches.
TEST(LargeTrack, AHundredThousandCachesReadAndWriteBack) {
    constexpr int kCaches = 100000;
    std::string text = "name \"Large\"\nbegin ObjectP\n name \"Box\"\n fileType \"OVO\"\nend ObjectP\n"
                       "begin AnimTrack\n name \"Box_AnimTrack\"\n animType \"per_segment\"\n";
    for (int pose = 0; pose < 2; ++pose) {
        text += " begin AnimPose\n  animVersion \"5.0\"\n  frameStart " + std::to_string(pose * 100) + "\n  frameEnd " +
                std::to_string(pose * 100 + 99) + "\n";
        for (int i = 0; i < kCaches / 2; ++i)
            text += "  begin AnimElementCache\n   object \"Box\"\n   startTranslate " + std::to_string(i) +
                    " 0 0\n  end AnimElementCache\n";
        text += " end AnimPose\n";
    }
    text += "end AnimTrack\n";

    SceneX scene;
    ASSERT_EQ(readSceneText(&scene, text).status, 0);
    ASSERT_EQ(scene.trackCount(), 1);
    auto* track = static_cast<AnimTrack*>(scene.trackAt(0));
    ASSERT_EQ(track->segmentCount(), 2);
    EXPECT_EQ(track->segment(0)->elementCaches().count() + track->segment(1)->elementCaches().count(), kCaches);
    EXPECT_EQ(track->segment(1)->elementCaches()[kCaches / 2 - 1]->startTransform().translate().x, kCaches / 2 - 1);
    EXPECT_EQ(track->segmentAtFrame(150, false, nullptr, nullptr), track->segment(1));

    const std::string written = sceneTextIn(&scene, StreamMode::Scene);
    size_t blocks = 0;
    for (size_t at = written.find("begin AnimElementCache"); at != std::string::npos;
         at = written.find("begin AnimElementCache", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, static_cast<size_t>(kCaches));
    EXPECT_TRUE(contains(written, "    startTranslate 49999 0 0\n"));
}

} // namespace
