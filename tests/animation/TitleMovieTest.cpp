// The animated title as a movie: the track manager steps the title of TitleTrack.h through every other frame of
// 0..89, the software road renders each at 320 x 180 with anti-alias 2, and the project's movie writer makes an
// AVI that ffprobe counts. Every frame is the same byte for byte on one and on fifteen workers. Three of its
// frames (0, 40, 88) are left in the test's temporary folder to be looked at: nothing yet, the letters arriving
// left to right, the title; the movie itself is removed once counted.
#include "tests/animation/TitleTrack.h"

#include "render/SoftwareFramePass.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/AviMovie.h"
#include "render/image/ImageBuffer.h"
#include "shading/MapTextureCache.h"
#include "tests/support/CommandOutput.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include "platform/sys/Sanitizers.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFrames = 45;

TEST(TitleMovie, TheTitleFliesInAsAFortyFiveFrameMovie) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "ninety software frames are left to the default build";
#endif
    if (commandOutput("command -v ffprobe").empty()) GTEST_SKIP() << "ffprobe is not installed";
    std::unique_ptr<titletrack::TitleTrack> title = titletrack::buildTitleTrack();
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    setApplicationTrackManager(&title->manager);

    const std::string path = ::testing::TempDir() + "title_movie_" + std::to_string(getpid()) + ".avi";
    AviWriter* writer = AviWriter::open(path.c_str(), 33);
    ASSERT_NE(writer, nullptr);
    VellSceneRenderer renderer;
    auto renderOn = [&](int threads) {
        ViewDisplayState state =
            titletest::titleOutputState(renderer, ViewDisplayState::kRenderSoftware, kWidth, kHeight);
        state.quality.antiAliasFactor = 2;
        state.quality.renderThreadCount = threads;
        return renderer.renderFrame(title->title->scene, state);
    };
    for (int k = 0; k < kFrames; ++k) {
        const int frame = 2 * k;
        title->manager.setCurrentTime(frame);
        std::unique_ptr<ImageBuffer> one = renderOn(1);
        std::unique_ptr<ImageBuffer> fifteen = renderOn(15);
        ASSERT_NE(one, nullptr) << frame;
        ASSERT_NE(fifteen, nullptr) << frame;
        EXPECT_EQ(std::memcmp(one->pixelData(), fifteen->pixelData(), sizeof(RGBAColor) * kWidth * kHeight), 0)
            << "frame " << frame << " differs between one and fifteen workers";
        EXPECT_EQ(title->manager.currentFrame(), frame) << "the render puts the frame back";
        HBITMAP section = one->makeDIBSection(false);
        if (k == 0) {
            ASSERT_EQ(setAviVideoCompression(writer, section, nullptr, 1000, false, nullptr), AVIERR_OK);
        }
        ASSERT_EQ(addAviFrame(writer, section), AVIERR_OK) << frame;
        if (frame == 0 || frame == 40 || frame == 88)
            one->saveFile((::testing::TempDir() + "title_movie_" + std::to_string(frame) + ".png").c_str(), true);
    }
    ASSERT_EQ(AviWriter::close(writer), 0);
    setApplicationTrackManager(nullptr);
    MapTextureCache::install(nullptr);

    const std::string probe = commandOutput("ffprobe -v error -count_frames -show_entries "
                                            "stream=nb_read_frames,width,height -of default=noprint_wrappers=1 '" +
                                            path + "' 2>&1");
    EXPECT_NE(probe.find("nb_read_frames=45"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=320"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=180"), std::string::npos) << probe;
    std::remove(path.c_str());
}

} // namespace
