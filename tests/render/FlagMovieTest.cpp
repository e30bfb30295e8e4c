// A flag title scene as a movie: a default flag on its pole, lit and framed, rendered through the software road
// frame by frame as time moves and written as a 30-frame AVI that ffprobe counts. The first and last frames are
// left in the test's temporary folder to be looked at: the cloth waves from its pole.
#include "TitleScene.h"

#include "document/MemberKinds.h"

#include "render/image/AviMovie.h"
#include "render/image/ImageBuffer.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/TextureCacheGL.h"
#include "shading/MapTextureCache.h"
#include "tests/effects/FlagSceneSupport.h"
#include "tests/support/CommandOutput.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include "platform/sys/Sanitizers.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFrames = 30;

// How much the covered pixels of a column band differ between two pictures.
double bandChange(const ImageBuffer& a, const ImageBuffer& b, int x0, int x1) {
    const auto* pa = static_cast<const RGBAColor*>(a.pixelData());
    const auto* pb = static_cast<const RGBAColor*>(b.pixelData());
    double change = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = x0; x < x1; ++x) change += std::fabs(pa[y * kWidth + x].a - pb[y * kWidth + x].a);
    return change;
}

} // namespace

TEST(FlagMovie, AFlagSceneRendersAThirtyFrameMovieThatWavesFromItsPole) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "thirty software frames are left to the default build";
#endif
    if (commandOutput("command -v ffprobe").empty()) GTEST_SKIP() << "ffprobe is not installed";
    registerMemberKinds();
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    SceneX scene("flag");
    FlagSceneServices services(&scene);
    new MaterialX(&scene, "defaultMtl");
    auto* flag = new FlagCluster(&scene, "Flag.1");
    services.clock.tracks[flag] = [](double) { return Transform(); };
    // The pole stands at the origin; the default flag hangs from 45 to 94 units up, 64 wide to its right.
    auto* camera = new CameraX(&scene, "dflt_cam");
    camera->setMode(Camera::kLookAt);
    camera->setEye(Vector3{-60, 60, 160});
    camera->setTarget(Vector3{32, 60, 0});
    camera->setClip(1, 5000);
    auto* light = new LightX(&scene, "Key");
    light->setIntensity(1.0);
    light->transform().setTranslate(Vector3{0, 100, 300});

    const std::string path = ::testing::TempDir() + "flag_movie_" + std::to_string(getpid()) + ".avi";
    AviWriter* writer = AviWriter::open(path.c_str(), 33);
    ASSERT_NE(writer, nullptr);
    VellSceneRenderer renderer;
    std::unique_ptr<ImageBuffer> first, last;
    for (int frame = 0; frame < kFrames; ++frame) {
        services.clock.setCurrentTime(frame);
        ViewDisplayState state =
            titletest::titleOutputState(renderer, ViewDisplayState::kRenderSoftware, kWidth, kHeight);
        state.quality.renderShadows = false;
        state.quality.antiAliasFactor = 1;
        // Pictures this small gain nothing from workers that would wait for each other.
        state.quality.renderThreadCount = 1;
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
        ASSERT_NE(picture, nullptr) << frame;
        HBITMAP section = picture->makeDIBSection(false);
        if (frame == 0) {
            ASSERT_EQ(setAviVideoCompression(writer, section, nullptr, 1000, false, nullptr), AVIERR_OK);
        }
        ASSERT_EQ(addAviFrame(writer, section), AVIERR_OK) << frame;
        if (frame == 0) first = std::move(picture);
        if (frame == kFrames - 1) last = std::move(picture);
    }
    ASSERT_EQ(AviWriter::close(writer), 0);
    MapTextureCache::install(nullptr);
    first->saveFile((::testing::TempDir() + "flag_first.png").c_str(), true);
    last->saveFile((::testing::TempDir() + "flag_last.png").c_str(), true);

    const std::string probe = commandOutput("ffprobe -v error -count_frames -show_entries stream=nb_read_frames "
                                            "-of default=noprint_wrappers=1 '" +
                                            path + "' 2>&1");
    EXPECT_NE(probe.find("nb_read_frames=30"), std::string::npos) << probe;
    std::remove(path.c_str());
    // The pole side of the picture holds still while the free end of the cloth moves.
    const int poleColumn = kWidth / 4;
    EXPECT_LT(bandChange(*first, *last, 0, poleColumn), 0.2 * bandChange(*first, *last, poleColumn, kWidth));
    EXPECT_GT(bandChange(*first, *last, poleColumn, kWidth), 50.0);
}
