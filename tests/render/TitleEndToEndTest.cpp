// The whole road from a font to a picture: the title scene of TitleScene.h rendered through both roads to
// PNG at 640 x 360, anti-alias 3. The PNGs are left in the test's temporary folder to be looked at.
#include "TitleScene.h"

#include "animation/VellTrackManager.h"
#include "geometry/PackedObjDB.h"
#include "render/image/ImageBuffer.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/TextureCacheGL.h"
#include "render/VellSceneRenderer.h"
#include "scene/ObjectP.h"
#include "scene/PortVariant.h"
#include "shading/MapTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>
#include "platform/sys/Sanitizers.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The OpenGL road composites through ARB fragment programs that sample a texture, and Mesa 22.3's llvmpipe reads
// memory it has freed on the first draw through such a program (a standalone OSMesa program of one quad shows it
// under valgrind). Under the address sanitizer that memory can be gone and the read faults inside Mesa, so the
// sanitizer pass leaves the OpenGL road to the default build.
#if defined(KINEMORA_ADDRESS_SANITIZER)
#define SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER() GTEST_SKIP() << "Mesa's fault on a fragment program's first draw"
#else
#define SKIP_OPENGL_ROAD_UNDER_ADDRESS_SANITIZER()
#endif

TEST(TitleEndToEnd, TheWordBecomesExtrudedCharacters) {
    std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene();
    if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    // The eight characters under the text null of their block.
    ASSERT_EQ(title->scene.objectCount(), 9);
    ASSERT_EQ(title->characters.size(), 8u);
    ASSERT_NE(title->scene.findObject(title->block->officialName()), nullptr);
    for (Object* object : title->characters) {
        EXPECT_EQ(object->parent(), title->scene.findObject(title->block->officialName())) << object->name();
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
        ViewDisplayState state = outputState(ViewDisplayState::kRenderSoftware);
        state.quality.renderThreadCount = threads;
        return renderer.renderFrame(title->scene, state);
    };
    std::unique_ptr<ImageBuffer> one = renderOn(1);
    std::unique_ptr<ImageBuffer> fifteen = renderOn(15);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(fifteen, nullptr);
    EXPECT_EQ(std::memcmp(one->pixelData(), fifteen->pixelData(), sizeof(RGBAColor) * kWidth * kHeight), 0);
}

// The box of the pixels a picture covers (alpha above one half), in the picture's own rows and columns.
struct CoveredBox {
    int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
};
CoveredBox coveredBox(const ImageBuffer& picture) {
    const auto* pixels = static_cast<const RGBAColor*>(picture.pixelData());
    CoveredBox box{picture.height(), -1, picture.width(), -1};
    for (int row = 0; row < picture.height(); ++row)
        for (int column = 0; column < picture.width(); ++column)
            if (pixels[row * picture.width() + column].a > 0.5f) {
                box.firstRow = std::min(box.firstRow, row), box.lastRow = std::max(box.lastRow, row);
                box.firstColumn = std::min(box.firstColumn, column), box.lastColumn = std::max(box.lastColumn, column);
            }
    return box;
}

// The mean of the colour channels over rows and columns (inclusive).
double meanColor(const ImageBuffer& picture, int firstRow, int lastRow, int firstColumn, int lastColumn) {
    const auto* pixels = static_cast<const RGBAColor*>(picture.pixelData());
    double sum = 0.0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const RGBAColor& p = pixels[row * picture.width() + column];
            sum += p.r + p.g + p.b;
        }
    return sum / (3.0 * (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1));
}

// The word before a backdrop one em behind it, lit by the title's spot, with the display state's shadows on and
// off: the word's shadow darkens the backdrop along its lower edge (the light stands above the camera), shadows
// only ever darken, and the backdrop away from the word is the same to the byte. Renders with shadows on and
// off alternate, so neither leaves anything behind for the next, on one and on fifteen threads.
TEST_F(TitleRender, TheSpotsShadowDarkensOnlyWhatItCovers) {
    constexpr int kSmallWidth = 320, kSmallHeight = 180;
    ViewDisplayState alone =
        titletest::titleOutputState(renderer, ViewDisplayState::kRenderSoftware, kSmallWidth, kSmallHeight);
    std::unique_ptr<ImageBuffer> word = renderer.renderFrame(title->scene, alone);
    ASSERT_NE(word, nullptr);
    const CoveredBox box = coveredBox(*word);
    ASSERT_GT(box.lastRow, box.firstRow);
    ASSERT_LT(box.lastRow + 4, kSmallHeight);

    ObjectP* backdrop = ObjectP::createCubeObject(&title->scene, "Backdrop", 20.0 * titletest::kEm,
                                                  12.0 * titletest::kEm, 0.1 * titletest::kEm);
    backdrop->transform().setTranslate(Vector3{title->centre.x, title->centre.y, -titletest::kEm});
    backdrop->assignMaterial(0, "Gold Gradient", true);
    backdrop->assignMaterial(0, "Gold Gradient", false);

    std::unique_ptr<ImageBuffer> firstShadowed;
    for (int threads : {1, 15}) {
        auto renderWith = [&](bool shadows) {
            ViewDisplayState state =
                titletest::titleOutputState(renderer, ViewDisplayState::kRenderSoftware, kSmallWidth, kSmallHeight);
            state.quality.renderShadows = shadows;
            state.quality.renderThreadCount = threads;
            return renderer.renderFrame(title->scene, state);
        };
        std::unique_ptr<ImageBuffer> lit = renderWith(false);
        std::unique_ptr<ImageBuffer> shadowed = renderWith(true);
        ASSERT_NE(lit, nullptr);
        ASSERT_NE(shadowed, nullptr);

        const int firstColumn = box.firstColumn + 20, lastColumn = box.lastColumn - 20;
        const double inShadow = meanColor(*shadowed, box.lastRow + 1, box.lastRow + 4, firstColumn, lastColumn);
        const double inLight = meanColor(*lit, box.lastRow + 1, box.lastRow + 4, firstColumn, lastColumn);
        // The band also holds the gaps between the letters, where no shadow falls; unshadowed it keeps above 0.99.
        EXPECT_LT(inShadow, 0.9 * inLight) << threads << " threads";

        const auto* on = static_cast<const RGBAColor*>(shadowed->pixelData());
        const auto* off = static_cast<const RGBAColor*>(lit->pixelData());
        int lighter = 0, farChanged = 0;
        for (int row = 0; row < kSmallHeight; ++row)
            for (int column = 0; column < kSmallWidth; ++column) {
                const RGBAColor& a = on[row * kSmallWidth + column];
                const RGBAColor& b = off[row * kSmallWidth + column];
                lighter += a.r > b.r || a.g > b.g || a.b > b.b;
                const bool nearWord = row >= box.firstRow - 30 && row <= box.lastRow + 30 &&
                                      column >= box.firstColumn - 30 && column <= box.lastColumn + 30;
                if (!nearWord) farChanged += std::memcmp(&a, &b, sizeof a) != 0;
            }
        EXPECT_EQ(lighter, 0) << threads << " threads";
        EXPECT_EQ(farChanged, 0) << threads << " threads";

        if (firstShadowed)
            EXPECT_EQ(std::memcmp(firstShadowed->pixelData(), shadowed->pixelData(),
                                  sizeof(RGBAColor) * kSmallWidth * kSmallHeight),
                      0);
        else
            firstShadowed = std::move(shadowed);
    }
}

TEST_F(TitleRender, MotionBlurAndFieldSubFramesFollowTheShutter) {
    // The software road at frame 10 with three passes over half a frame, lower field first: the scene is
    // evaluated at each sub-frame of both fields and put back at frame 10.
    std::vector<double> times;
    tracks.setEvaluation([&times](double frame) { times.push_back(frame); });
    ViewDisplayState state = outputState(ViewDisplayState::kRenderSoftware);
    state.quality.motionBlurPasses = 3;
    state.quality.motionBlurShutter = 0.5;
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
    state.quality.antiAliasSoftness = 1.0;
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
