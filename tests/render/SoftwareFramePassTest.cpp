// Software frames: shadows, depth of field, threads, frame lights, aborts, cameras and regions.
#include "render/image/ImageBuffer.h"
#include "render/raster/RasterScene.h"
#include "render/raster/RasterSceneError.h"
#include "render/raster/RenderPoll.h"
#include "render/raster/ShadowMap.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/ObjectDisplayGeometryPort.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstring>
#include <string>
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
        state.quality.antiAliasFactor = 1;
        state.quality.renderShadows = true;
        state.quality.shadowQuality = 512;
    }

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

// The box's top (8 units up, 92 from the camera) in focus, the ground 100 away out of it.
Camera* focusOnTheBoxTop(ShadowScene& fixture) {
    auto* camera = dynamic_cast<Camera*>(fixture.scene.findCamera("dflt_cam"));
    if (camera == nullptr) return nullptr;
    camera->setDepthOfField(true);
    camera->setFocusDistance(92.0);
    return camera;
}

TEST(SoftwareFramePassTest, DepthOfFieldBlursByDistanceFromTheFocus) {
    ShadowScene fixture;
    const auto sharp = fixture.render();
    Camera* camera = focusOnTheBoxTop(fixture);
    ASSERT_NE(camera, nullptr);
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
    fixture.state.quality.antiAliasFactor = 3;
    fixture.spot->setShadowSoftness(4);
    fixture.state.quality.renderThreadCount = 15;
    const auto many = fixture.render();
    fixture.state.quality.multiThreadedRendering = false;
    const auto one = fixture.render();
    const size_t bytes = size_t(many->width()) * many->height() * 4 * sizeof(float);
    EXPECT_EQ(std::memcmp(many->pixelData(), one->pixelData(), bytes), 0);
}

// The poll callback of a test: counts calls and stops the render at a given call.
struct PollProbe {
    int calls = 0;
    int abortAt = -1;
    static void poll(void* context, int, int) {
        auto* probe = static_cast<PollProbe*>(context);
        if (++probe->calls == probe->abortAt) setRenderAbort(true, 0);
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
        fixture.state.quality.rayTraceShadows = c.rayTraced;
        fixture.state.quality.renderShadows = c.shadows;
        SoftwareFrameLights frame;
        EXPECT_EQ(prepareFrameLights(frame, &fixture.scene, fixture.state, nullptr), 0);
        ASSERT_NE(frame.lights.entryOf(fixture.spot), nullptr);
        ASSERT_NE(frame.lights.entryOf(point), nullptr);
        EXPECT_EQ(frame.lights.shadows, c.shadows);
        EXPECT_EQ(frame.lights.entryOf(fixture.spot)->shadowMap != nullptr, c.spotMap) << c.rayTraced << c.shadows;
        EXPECT_EQ(frame.lights.entryOf(point)->shadowMap, nullptr);
        EXPECT_EQ(frame.maps.size(), c.spotMap ? 1u : 0u);
    }
}

TEST(SoftwareFramePassTest, AbortDuringTheShadowPassSkipsTheImageAndLeavesNoMaps) {
    ShadowScene fixture;
    fixture.state.quality.antiAliasSoftness = 2.0;
    // One worker, so that the depth pass's rows are polled by the thread that calls back.
    fixture.state.quality.multiThreadedRendering = false;
    for (int abortAt : {1, 3}) {
        PollProbe probe;
        probe.abortAt = abortAt; // the frame's first poll, then a row of the depth pass
        setRenderPollCallback(&PollProbe::poll, &probe);
        int result = 0;
        const auto image = fixture.render(&result);
        setRenderPollCallback(nullptr, nullptr);
        setRenderAbort(false, 0);
        EXPECT_EQ(result, -1) << abortAt;
        RGBAColor centre;
        image->getPixel(48, 48, centre);
        EXPECT_EQ(centre.a, 0.0f) << abortAt; // no pixel was drawn
    }
}

TEST(SoftwareFramePassTest, CamerasByNameThenTheFirstAndAMessageWithoutAny) {
    ShadowScene fixture;
    fixture.state.camera.name.assignCString("no such camera");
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

// The fixture rendered with shadows on and then off, on a thread count; changeAt answers by how much the pixel of
// a world point changed (the largest of its colour channels).
class ShadowChange {
public:
    ShadowChange(ShadowScene& fixture, int threads) {
        fixture.state.quality.renderThreadCount = threads;
        shadowed_ = fixture.render();
        fixture.state.quality.renderShadows = false;
        plain_ = fixture.render();
        fixture.state.quality.renderShadows = true;
        fixture.state.quality.renderThreadCount = 0;
        RasterSettings settings;
        settings.width = int(fixture.state.viewWidth);
        settings.height = int(fixture.state.viewHeight);
        raster_ = std::make_unique<RasterScene>(&fixture.scene, settings, nullptr, true, nullptr);
        toCamera_ = raster_->camera().world;
        toCamera_.invertInPlace();
    }
    double changeAt(const Vector3& p) const {
        const Vector3 q = toCamera_.transformPoint(p);
        const Float3 at = raster_->project(float(q.x), float(q.y), float(q.z));
        RGBAColor a, b;
        shadowed_->getPixel(int(at.x), shadowed_->height() - 1 - int(at.y), a);
        plain_->getPixel(int(at.x), plain_->height() - 1 - int(at.y), b);
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    }

private:
    std::unique_ptr<ImageBuffer> shadowed_, plain_;
    std::unique_ptr<RasterScene> raster_;
    Matrix4 toCamera_;
};

// Shadows darken only what something stands between the light and: lit faces (the box's top, the ground
// clear of the box's shadow) change by at most 1/255 when shadows are switched on, on 1 and on 15 threads,
// while the box's shadow stays.
TEST(SoftwareFramePassTest, FacesNothingBlocksKeepTheirLightWithShadowsOn) {
    struct Case {
        const char* name;
        int type;
        Vector3 place;
        Vector3 rotate;
        int softness;
    };
    const Case cases[] = {
        {"spot above", Light::kSpot, Vector3{-10, 0, 30}, Vector3{}, 1},
        {"soft spot", Light::kSpot, Vector3{-10, 0, 30}, Vector3{}, 6},
        {"slanting spot", Light::kSpot, Vector3{-25, 5, 20}, Vector3{0, -45, 0}, 3},
        {"directional", Light::kDirectional, Vector3{}, Vector3{10, 35, 0}, 2},
    };
    for (const Case& c : cases)
        for (int threads : {1, 15}) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            ShadowScene fixture;
            fixture.spot->setType(c.type);
            fixture.spot->DAGNode::transform().setTranslate(c.place);
            fixture.spot->DAGNode::transform().setRotate(c.rotate);
            fixture.spot->setShadowSoftness(c.softness);
            fixture.spot->updateDirection();
            fixture.state.quality.antiAliasFactor = 2;
            const ShadowChange change(fixture, threads);
            // Ground points whose ray to the light misses the box (with a margin for the soft edge), and the
            // box's top, which nothing covers.
            const Vector3 light = fixture.spot->worldMatrix().translation();
            const Vector3 toLight = fixture.spot->direction();
            auto blocked = [&](double x, double y) {
                const Vector3 p{x, y, 0};
                const Vector3 d = c.type == Light::kSpot ? light - p : toLight;
                for (double z : {4.0, 6.0, 8.0}) {
                    const double t = z / d.z;
                    const double bx = x + d.x * t, by = y + d.y * t;
                    if (std::fabs(bx) < 2.0 + 2.5 && std::fabs(by) < 2.0 + 2.5) return true;
                }
                return false;
            };
            int compared = 0, changed = 0;
            double worst = 0.0;
            auto compare = [&](double x, double y, double z) {
                const double d = change.changeAt(Vector3{x, y, z});
                worst = std::max(worst, d);
                changed += d > 1.0 / 255;
                ++compared;
            };
            for (double x = -17; x <= 17; x += 0.5)
                for (double y = -17; y <= 17; y += 0.5) {
                    if (std::fabs(x) < 2.5 && std::fabs(y) < 2.5) continue; // under the box's top
                    if (!blocked(x, y)) compare(x, y, 0.0);
                }
            for (double x = -1.7; x <= 1.7; x += 0.1)
                for (double y = -1.7; y <= 1.7; y += 0.1) compare(x, y, 8.0);
            EXPECT_GT(compared, 500);
            EXPECT_EQ(changed, 0) << "worst change " << worst * 255 << "/255";
        }
}

TEST(SoftwareFramePassTest, RealOccludersKeepTheirShadow) {
    for (int threads : {1, 15}) {
        ShadowScene fixture;
        fixture.spot->setShadowSoftness(3);
        fixture.state.quality.renderThreadCount = threads;
        const auto shadowed = fixture.render();
        fixture.state.quality.renderShadows = false;
        const auto plain = fixture.render();
        fixture.state.quality.renderThreadCount = 0;
        const RGBAColor dark = fixture.groundAt(*shadowed, 3.0, 0.0), lit = fixture.groundAt(*plain, 3.0, 0.0);
        EXPECT_LT(dark.r, 0.3f * lit.r) << threads;
    }
}

// A fractional blur radius blurs: 0.5 spreads the ground's edge a little, 0 leaves the picture as it is.
TEST(SoftwareFramePassTest, AFractionalFocusBlurStillBlurs) {
    ShadowScene fixture;
    const auto sharp = fixture.render();
    Camera* camera = focusOnTheBoxTop(fixture);
    ASSERT_NE(camera, nullptr);
    const size_t bytes = size_t(sharp->width()) * sharp->height() * 4 * sizeof(float);
    for (double blur : {0.0, 0.5, 0.9}) {
        camera->setFocusBlur(blur);
        const auto blurred = fixture.render();
        EXPECT_EQ(std::memcmp(sharp->pixelData(), blurred->pixelData(), bytes) == 0, blur == 0.0) << blur;
    }
}

// Once a shadow map exists, objects in an Absolute material compute their display geometry again at the next
// render build; other objects, and renders without shadows, reuse what they have.
TEST(SoftwareFramePassTest, AbsoluteMaterialsRefreshTheirGeometryOnceShadowsAreMapped) {
    struct Case {
        int style;
        bool shadows;
        bool refreshed;
    };
    const Case cases[] = {
        {MaterialX::kAbsolute, true, true}, {MaterialX::kAbsolute, false, false}, {MaterialX::kStandard, true, false}};
    for (const Case& c : cases) {
        ShadowScene fixture;
        auto* material = dynamic_cast<MaterialX*>(fixture.scene.findMaterial("defaultMtl"));
        ASSERT_NE(material, nullptr);
        material->setMaterialStyle(c.style);
        fixture.state.quality.renderShadows = c.shadows;
        fixture.render();
        auto serials = [&] {
            std::vector<uint32_t> out;
            for (int variant = 0; variant < 3; ++variant)
                if (OutputPort* port = fixture.box->displayGeometryPort(variant)) out.push_back(port->serial());
            return out;
        };
        const std::vector<uint32_t> before = serials();
        fixture.render();
        EXPECT_EQ(serials() != before, c.refreshed) << c.style << " " << c.shadows;
        EXPECT_EQ(fixture.box->displayRefresh, 0); // the build took the request
    }
}

// A smooth sphere lit from the side keeps the light of its lit half with shadows on: its smoothed normals tilt
// from its flat facets, and a facet must not shadow itself or its neighbours for it.
TEST(SoftwareFramePassTest, ACurvedSurfaceDoesNotShadowItself) {
    for (int type : {int(Light::kSpot), int(Light::kDirectional)})
        for (int threads : {1, 15}) {
            SCOPED_TRACE(std::to_string(type) + ", threads " + std::to_string(threads));
            ShadowScene fixture;
            fixture.box->setOpacity(0.0);
            ObjectP* ball = ObjectP::createSphereObject(&fixture.scene, "Ball", 4);
            ball->transform().setTranslate(Vector3{0, 0, 6});
            fixture.spot->setType(type);
            fixture.spot->DAGNode::transform().setTranslate(Vector3{-25, 5, 20});
            fixture.spot->DAGNode::transform().setRotate(Vector3{10, -45, 0});
            fixture.spot->setShadowSoftness(5);
            fixture.spot->updateDirection();
            fixture.state.quality.antiAliasFactor = 2;
            const ShadowChange change(fixture, threads);
            const Vector3 light = fixture.spot->worldMatrix().translation();
            int compared = 0, changed = 0;
            for (double x = -3.0; x <= 3.0; x += 0.25)
                for (double y = -3.0; y <= 3.0; y += 0.25) {
                    if (x * x + y * y > 9.0) continue;
                    const Vector3 n{x / 4, y / 4, std::sqrt(16 - x * x - y * y) / 4};
                    const Vector3 p = Vector3{0, 0, 6} + n * 4.0;
                    Vector3 toLight = type == Light::kSpot ? light - p : fixture.spot->direction();
                    toLight = toLight * (1.0 / toLight.length());
                    if (n.dot(toLight) < 0.2) continue;
                    changed += change.changeAt(p) > 1.0 / 255;
                    ++compared;
                }
            EXPECT_GT(compared, 40);
            EXPECT_EQ(changed, 0);
        }
}

} // namespace
