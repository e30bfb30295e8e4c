#include "render/ImageBuffer.h"
#include "render/RasterScene.h"
#include "render/RasterSceneError.h"
#include "render/RenderPoll.h"
#include "render/ShadowMap.h"
#include "render/SoftwareFramePass.h"
#include "render/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A 40 x 40 ground at z = 0 seen from the default camera 100 units above, a 4-unit box floating over it from
// z = 4 to 8, and a spot light 30 units up at x = -10 shining straight down: the box's shadow lies on the ground
// from x = -0.8 to 6.4 and within |y| < 2.7 of the axis (the box's corners projected from the light).
struct ShadowScene {
    ShadowScene() {
        new CameraX(&scene, "dflt_cam");
        auto* material = new MaterialX(&scene, "defaultMtl");
        material->setBaseColor(1, 1, 1, 1);
        ground = ObjectP::createPlaneObject(&scene, "Ground", 40, 40, 0);
        box = ObjectP::createCubeObject(&scene, "Box", 4, 4, 4);
        box->transform().setTranslate(Vector3{0, 0, 6});
        spot = new LightX(&scene, "Spot");
        spot->setType(Light::kSpot);
        spot->setConeAngles(0, 50, 60);
        spot->setCastsShadows(true);
        spot->setShadowSoftness(1);
        spot->setShadowDarkness(1.0);
        spot->DAGNode::transform().setTranslate(Vector3{-10, 0, 30});
        state.viewWidth = state.frameWidth = 96;
        state.viewHeight = state.frameHeight = 96;
        state.antiAliasFactor = 1;
        state.renderShadows = true;
        state.shadowQuality = 512;
        LightX::setRenderShadows(true);
    }
    ~ShadowScene() { LightX::setRenderShadows(false); }

    std::unique_ptr<ImageBuffer> render(int* result = nullptr) {
        auto image = std::make_unique<ImageBuffer>(int(state.viewWidth), int(state.viewHeight), ImageBuffer::kFloat);
        const int answer = renderSceneSoftware(image.get(), &scene, state);
        if (result) *result = answer;
        return image;
    }
    // The image pixel that shows a point of the ground, as the camera projects it.
    RGBAColor groundAt(const ImageBuffer& image, double x, double y) {
        RasterSettings settings;
        settings.width = int(state.viewWidth);
        settings.height = int(state.viewHeight);
        RasterScene raster(&scene, settings, nullptr, true, nullptr);
        Matrix4 toCamera = raster.camera().world;
        toCamera.invertInPlace();
        const Vector3 p = toCamera.transformPoint(Vector3{x, y, 0});
        const Float3 s = raster.project(float(p.x), float(p.y), float(p.z));
        RGBAColor color;
        image.getPixel(int(s.x), image.height() - 1 - int(s.y), color);
        return color;
    }

    SceneX scene;
    ObjectP* ground = nullptr;
    ObjectP* box = nullptr;
    LightX* spot = nullptr;
    ViewDisplayState state;
};

TEST(SoftwareFramePassTest, SpotShadowOfABoxFallsWhereTheGeometrySays) {
    ShadowScene fixture;
    int result = -2;
    const auto image = fixture.render(&result);
    ASSERT_EQ(result, 0);
    const RGBAColor shadowed = fixture.groundAt(*image, 4.5, 0.0);
    const RGBAColor beforeIt = fixture.groundAt(*image, -4.5, 0.0);
    const RGBAColor beyondIt = fixture.groundAt(*image, 9.0, 0.0);
    const RGBAColor beside = fixture.groundAt(*image, 4.5, 6.0);
    EXPECT_EQ(shadowed.a, 1.0f);
    for (const RGBAColor& lit : {beforeIt, beyondIt, beside}) {
        EXPECT_GT(lit.r, 0.05f);
        EXPECT_LT(shadowed.r, 0.2f * lit.r);
    }
    EXPECT_EQ(fixture.spot->shadowMap(), nullptr); // maps live for one frame
}

TEST(SoftwareFramePassTest, DirectionalShadowFallsAlongTheLight) {
    ShadowScene fixture;
    fixture.spot->setType(Light::kDirectional);
    fixture.spot->DAGNode::transform().setRotate(Vector3{0, 35, 0});
    fixture.spot->updateDirection();
    const Vector3 towardLight = fixture.spot->direction();
    ASSERT_GT(towardLight.z, 0.5);
    // The box's centre (0, 0, 6) falls on the ground away from the light, clear of the box itself.
    const double x = -6 * towardLight.x / towardLight.z, y = -6 * towardLight.y / towardLight.z;
    ASSERT_GT(std::fabs(x), 3.5);
    int result = -2;
    const auto image = fixture.render(&result);
    ASSERT_EQ(result, 0);
    const RGBAColor shadowed = fixture.groundAt(*image, x, y), mirrored = fixture.groundAt(*image, -x, y);
    EXPECT_GT(mirrored.r, 0.05f);
    EXPECT_LT(shadowed.r, 0.2f * mirrored.r);
}

TEST(SoftwareFramePassTest, DepthOfFieldBlursByDistanceFromTheFocus) {
    ShadowScene fixture;
    const auto sharp = fixture.render();
    // The box's top (8 units up, 92 from the camera) in focus, the ground 100 away out of it.
    auto* camera = dynamic_cast<Camera*>(fixture.scene.findCamera("dflt_cam"));
    ASSERT_NE(camera, nullptr);
    camera->setDepthOfField(true);
    camera->setFocusDistance(92.0);
    camera->setFocusBlur(24.0);
    const auto blurred = fixture.render();
    auto alphaAt = [](const ImageBuffer& image, int x, int y) {
        RGBAColor color;
        image.getPixel(x, y, color);
        return color;
    };
    // The ground's edge spreads into the empty border around it; the box's top stays as it was.
    int spread = 0;
    for (int x = 0; x < 96; ++x) spread += alphaAt(*sharp, x, 1).a == 0.0f && alphaAt(*blurred, x, 1).a > 0.0f;
    EXPECT_EQ(spread, 0); // far from the ground the border stays empty
    int edge = -1;
    for (int x = 0; x < 48 && edge < 0; ++x)
        if (alphaAt(*sharp, x, 48).a > 0.0f) edge = x;
    ASSERT_GT(edge, 1);
    EXPECT_EQ(alphaAt(*sharp, edge - 1, 48).a, 0.0f);
    EXPECT_GT(alphaAt(*blurred, edge - 1, 48).a, 0.0f);
    const RGBAColor top = alphaAt(*sharp, 48, 48), topBlurred = alphaAt(*blurred, 48, 48);
    EXPECT_NEAR(topBlurred.r, top.r, 1e-4);
    EXPECT_NEAR(topBlurred.a, top.a, 1e-4);
}

TEST(SoftwareFramePassTest, ASingleLayerStoresNoDepthAndShadowsNothing) {
    ShadowScene fixture;
    fixture.box->setOpacity(0.0); // the ground alone
    fixture.spot->updateDirection();
    std::unique_ptr<ShadowMap> flat(buildShadowMap(&fixture.scene, fixture.spot, fixture.state));
    ASSERT_TRUE(flat);
    auto occupied = [](const ShadowMap& map) {
        int count = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                RGBAColor texel;
                map.getPixel(x, y, texel);
                count += texel.r > 0.0f;
            }
        return count;
    };
    EXPECT_EQ(occupied(*flat), 0);
    fixture.box->setOpacity(1.0);
    std::unique_ptr<ShadowMap> boxed(buildShadowMap(&fixture.scene, fixture.spot, fixture.state));
    EXPECT_GT(occupied(*boxed), 100);
}

TEST(SoftwareFramePassTest, OneAndFifteenThreadsGiveTheSameBytes) {
    ShadowScene fixture;
    fixture.state.antiAliasFactor = 3;
    fixture.spot->setShadowSoftness(4);
    setRenderThreadCount(15);
    const auto many = fixture.render();
    setMultiThreadedRendering(false);
    const auto one = fixture.render();
    setMultiThreadedRendering(true);
    setRenderThreadCount(0);
    const size_t bytes = size_t(many->width()) * many->height() * 4 * sizeof(float);
    EXPECT_EQ(std::memcmp(many->pixelData(), one->pixelData(), bytes), 0);
}

// The poll callback of a test: counts calls, notes whether the lights held maps during the image pass, and
// stops the render at a given call.
struct PollProbe {
    SceneX* scene = nullptr;
    int calls = 0;
    int abortAt = -1;
    bool spotMapSeen = false;
    bool pointMapSeen = false;
    static void poll(void* context, int, int) {
        auto* probe = static_cast<PollProbe*>(context);
        if (++probe->calls == probe->abortAt) setRenderAbort(true, 0);
        for (int i = 0; i < probe->scene->lightCount(); ++i) {
            auto* light = dynamic_cast<LightX*>(probe->scene->lightAt(i));
            if (light && light->shadowMap())
                (light->lightType() == Light::kSpot ? probe->spotMapSeen : probe->pointMapSeen) = true;
        }
    }
};

TEST(SoftwareFramePassTest, ShadowMapsOnlyForShadowingSpotAndDirectionalLights) {
    ShadowScene fixture;
    auto* point = new LightX(&fixture.scene, "Point");
    point->setCastsShadows(true);
    struct Case {
        bool rayTraced;
        bool shadows;
        bool spotMap;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        PollProbe probe;
        probe.scene = &fixture.scene;
        setRayTraceShadows(c.rayTraced);
        fixture.state.renderShadows = c.shadows;
        setRenderPollCallback(&PollProbe::poll, &probe);
        int result = -2;
        fixture.render(&result);
        setRenderPollCallback(nullptr, nullptr);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(probe.spotMapSeen, c.spotMap) << c.rayTraced << c.shadows;
        EXPECT_FALSE(probe.pointMapSeen);
    }
    setRayTraceShadows(false);
}

TEST(SoftwareFramePassTest, AbortDuringTheShadowPassSkipsTheImageAndLeavesNoMaps) {
    ShadowScene fixture;
    fixture.state.antiAliasSoftness = 2.0;
    // One worker, so that the depth pass's rows are polled by the thread that calls back.
    setMultiThreadedRendering(false);
    omp_set_num_threads(1);
    for (int abortAt : {1, 3}) {
        PollProbe probe;
        probe.scene = &fixture.scene;
        probe.abortAt = abortAt; // the frame's first poll, then a row of the depth pass
        setRenderPollCallback(&PollProbe::poll, &probe);
        int result = 0;
        const auto image = fixture.render(&result);
        setRenderPollCallback(nullptr, nullptr);
        setRenderAbort(false, 0);
        EXPECT_EQ(result, -1) << abortAt;
        EXPECT_EQ(fixture.spot->shadowMap(), nullptr) << abortAt;
        RGBAColor centre;
        image->getPixel(48, 48, centre);
        EXPECT_EQ(centre.a, 0.0f) << abortAt; // no pixel was drawn
    }
    setMultiThreadedRendering(true);
}

TEST(SoftwareFramePassTest, CamerasByNameThenTheFirstAndAMessageWithoutAny) {
    ShadowScene fixture;
    fixture.state.cameraName.assignCString("no such camera");
    int result = -2;
    auto image = fixture.render(&result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fixture.groundAt(*image, -4.5, 0.0).a, 1.0f);

    SceneX empty;
    auto* spot = new LightX(&empty, "Spot");
    spot->setType(Light::kSpot);
    spot->setCastsShadows(true);
    ObjectP::createPlaneObject(&empty, "Ground", 40, 40, 0);
    ImageBuffer target(32, 32, ImageBuffer::kFloat);
    try {
        renderSceneSoftware(&target, &empty, fixture.state);
        ADD_FAILURE() << "a scene without a camera rendered";
    } catch (const RasterSceneError& error) {
        EXPECT_NE(std::strstr(error.what(), "camera"), nullptr);
    }
    EXPECT_EQ(spot->shadowMap(), nullptr);
}

TEST(SoftwareFramePassTest, RegionsAndTheHiddenLineMethodWriteOnlyTheirPixels) {
    ShadowScene fixture;
    fixture.state.regionEnabled = true;
    // Rows count from the bottom of the picture: these lie in its upper half, all on the ground.
    fixture.state.region = ovRect(30, 22, 50, 30);
    const auto image = fixture.render();
    int written = 0, outside = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            RGBAColor color;
            image->getPixel(x, y, color);
            if (color.a == 0.0f) continue;
            ++written;
            const int row = image->height() - 1 - y;
            outside += x < 30 || x > 50 || row < 22 || row > 30;
        }
    EXPECT_EQ(written, 21 * 9);
    EXPECT_EQ(outside, 0);

    fixture.state.regionEnabled = false;
    fixture.state.renderMethod = ViewDisplayState::kRenderHiddenLine;
    int result = -2;
    const auto untouched = fixture.render(&result);
    EXPECT_EQ(result, 0);
    RGBAColor centre;
    untouched->getPixel(48, 48, centre);
    EXPECT_EQ(centre.a, 0.0f);
}

} // namespace
