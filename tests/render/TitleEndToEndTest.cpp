// The whole road from a font to a picture: the title scene of TitleScene.h rendered through both roads to
// PNG at 640 x 360, anti-alias 3. The PNGs are left in the test's temporary folder to be looked at.
#include "TitleScene.h"

#include "animation/VellTrackManager.h"
#include "geometry/PackedObjDB.h"
#include "render/ImageBuffer.h"
#include "render/SoftwareFramePass.h"
#include "render/TextureCacheGL.h"
#include "render/VellSceneRenderer.h"
#include "scene/PortVariant.h"
#include "shading/MapTextureCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <string>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The OpenGL road composites through ARB fragment programs that sample a texture, and Mesa 22.3's llvmpipe reads
// memory it has freed on the first draw through such a program (a standalone OSMesa program of one quad shows it
// under valgrind). Under the address sanitizer that memory can be gone and the read faults inside Mesa, so the
// sanitizer pass leaves the OpenGL road to the default build.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER() GTEST_SKIP() << "Mesa's fault on a fragment program's first draw"
#else
#define SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER()
#endif

TEST(TitleEndToEnd, TheWordBecomesExtrudedCharacters) {
    std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene();
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    ASSERT_EQ(title->scene.objectCount(), 8);
    for (int i = 0; i < title->scene.objectCount(); ++i) {
        Object* object = title->scene.objectAt(i);
        PackedObjDB* mesh = object->evaluateGeometry(kVariantRender, nullptr);
        ASSERT_NE(mesh, nullptr) << object->name();
        EXPECT_GT(mesh->polygonCount(), 0) << object->name();
        const Bounds3 box = object->localBounds(kVariantRender);
        // Capital height of the bold face, about 0.73 em; the depth is a quarter em.
        EXPECT_GT(box.ymax, 50.0) << object->name();
        EXPECT_NEAR(box.zmax - box.zmin, 25.0, 1e-6) << object->name();
    }
}

class TitleRender : public ::testing::Test {
protected:
    void SetUp() override {
        title = titletest::buildTitleScene();
        if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        MapTextureCache::install(&cache);
        tracks.storeCurrentFrame(10.0);
        setApplicationTrackManager(&tracks);
    }
    void TearDown() override {
        setApplicationTrackManager(nullptr);
        cache.clear(false);
        MapTextureCache::install(nullptr);
    }
    // The output settings of a final render of the title by one road.
    ViewDisplayState outputState(int method) { return titletest::titleOutputState(renderer, method, kWidth, kHeight); }
    std::unique_ptr<ImageBuffer> renderAndSave(ViewDisplayState& state, const char* name) {
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(title->scene, state);
        if (picture) {
            const std::string path = ::testing::TempDir() + name;
            EXPECT_EQ(picture->saveFile(path.c_str(), true), 0) << path;
        }
        return picture;
    }

    std::unique_ptr<titletest::TitleScene> title;
    TextureCacheGL cache;
    VellTrackManager tracks;
    VellSceneRenderer renderer;
};

// The share of the picture the title covers.
double coverage(const ImageBuffer& picture) {
    const auto* pixels = static_cast<const RGBAColor*>(picture.pixelData());
    int covered = 0;
    for (int i = 0; i < picture.width() * picture.height(); ++i) covered += pixels[i].a > 0.5f;
    return static_cast<double>(covered) / (picture.width() * picture.height());
}

// Intersection over union of the covered pixels (alpha above one half) of two pictures of one size.
double silhouetteIoU(const ImageBuffer& a, const ImageBuffer& b) {
    const auto* pa = static_cast<const RGBAColor*>(a.pixelData());
    const auto* pb = static_cast<const RGBAColor*>(b.pixelData());
    int both = 0, either = 0;
    for (int i = 0; i < a.width() * a.height(); ++i) {
        const bool inA = pa[i].a > 0.5f, inB = pb[i].a > 0.5f;
        both += inA && inB;
        either += inA || inB;
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

TEST_F(TitleRender, BothRoadsDrawTheSameSilhouette) {
    SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER();
    ViewDisplayState software = outputState(ViewDisplayState::kRenderSoftware);
    std::unique_ptr<ImageBuffer> soft = renderAndSave(software, "title_software.png");
    ViewDisplayState opengl = outputState(ViewDisplayState::kRenderOpenGL);
    std::unique_ptr<ImageBuffer> gl = renderAndSave(opengl, "title_opengl.png");
    ASSERT_NE(soft, nullptr);
    ASSERT_NE(gl, nullptr);
    EXPECT_GT(coverage(*soft), 0.05);
    const double iou = silhouetteIoU(*soft, *gl);
    RecordProperty("silhouetteIoU", std::to_string(iou));
    EXPECT_GE(iou, 0.98);
}

TEST_F(TitleRender, SoftwarePictureIsTheSameOnOneAndFifteenThreads) {
    auto renderOn = [this](int threads) {
        setRenderThreadCount(threads);
        ViewDisplayState state = outputState(ViewDisplayState::kRenderSoftware);
        return renderer.renderFrame(title->scene, state);
    };
    std::unique_ptr<ImageBuffer> one = renderOn(1);
    std::unique_ptr<ImageBuffer> fifteen = renderOn(15);
    setRenderThreadCount(0);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(fifteen, nullptr);
    EXPECT_EQ(std::memcmp(one->pixelData(), fifteen->pixelData(), sizeof(RGBAColor) * kWidth * kHeight), 0);
}

TEST_F(TitleRender, MotionBlurAndFieldSubFramesFollowTheShutter) {
    // The software road at frame 10 with three passes over half a frame, lower field first: the scene is
    // evaluated at each sub-frame of both fields and put back at frame 10.
    std::vector<double> times;
    tracks.setEvaluation([&times](double frame) { times.push_back(frame); });
    ViewDisplayState state = outputState(ViewDisplayState::kRenderSoftware);
    state.motionBlurPasses = 3;
    state.motionBlurShutter = 0.5;
    state.renderFields = 6;
    ASSERT_NE(renderAndSave(state, "title_blurred_fields.png"), nullptr);
    const double expected[] = {10.0 + 1.0 / 6.0, 10.0 + 1.0 / 3.0, 10.5, 10.5 + 1.0 / 6.0, 10.5 + 1.0 / 3.0};
    ASSERT_EQ(times.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(times[i], expected[i], 1e-12) << i;
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
}

TEST_F(TitleRender, OpenGLRoad) {
    SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER();
    ViewDisplayState state = outputState(ViewDisplayState::kRenderOpenGL);
    std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(title->scene, state);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(coverage(*picture), 0.05);
    EXPECT_LT(coverage(*picture), 0.5);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
}

TEST_F(TitleRender, OpenGLRoadSoftensAndCompositesOverTheBackgroundColour) {
    SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER();
    ViewDisplayState state = outputState(ViewDisplayState::kRenderOpenGL);
    state.antiAliasSoftness = 1.0;
    state.ignoreAlphaMask = true;
    state.setBackgroundColor(RGBAColor{0.2f, 0.2f, 0.4f, 1.0f});
    std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(title->scene, state);
    ASSERT_NE(picture, nullptr);
    const auto* pixels = static_cast<const RGBAColor*>(picture->pixelData());
    int opaque = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) opaque += pixels[i].a == 1.0f;
    EXPECT_EQ(opaque, kWidth * kHeight);
    EXPECT_NEAR(pixels[0].b, 0.4f, 1e-6); // a corner shows the background
    EXPECT_NEAR(pixels[0].r, 0.2f, 1e-6);
}

} // namespace
