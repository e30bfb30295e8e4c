// The composition's camera and lights taken into the embedded scene: the lights table on a scene of its own,
// and the camera and lights of a composition driven through the test host.
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "plugin/effect/CompCamera.h"
#include "plugin/effect/CompLights.h"
#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/OrvalisPlug.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "tests/plugin/EffectHostFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace effecttest;
using hostsdk::HostLightType;

namespace {

// Checks how a composition's camera and lights become those of a SceneX, first by calling
// applyCompLights and setCompCameraLens on small scenes, then by a full render through TestHost
// whose result is read from the live plug. A LightX or CameraX joins the scene passed to its
// constructor, and the tests find lights by index. Light 0 is kept for the sum of the ambient
// lights, so other lights start at index 1, and lights left over are hidden. lightAt gives null
// when the light at the index is not a LightX.
LightX* lightAt(SceneX& scene, int index) {
    return dynamic_cast<LightX*>(scene.lightAt(index));
}

// The remaining fields keep the defaults of CompLightLayer; a test sets those it is about.
CompLightLayer compLight(HostLightType type, RGBAColor color) {
    CompLightLayer light;
    light.type = type;
    light.color = color;
    return light;
}

TEST(CompLights, AmbientLightsAddUpInTheScenesFirstLight) {
    SceneX scene("Lights");
    new LightX(&scene, "Ambient");
    new LightX(&scene, "Key");
    new LightX(&scene, "Spare");
    // Channels are added one by one: red 0.25 + 0.25, green 0.5 + 0 and blue 0 + 0.5 each make
    // 0.5, so a light that replaced the sum instead of adding to it would show.
    applyCompLights(scene,
                    {compLight(HostLightType::Ambient, {0.25f, 0.5f, 0.0f, 1.0f}),
                     compLight(HostLightType::Ambient, {0.25f, 0.0f, 0.5f, 1.0f})},
                    Matrix4());
    const RGBAColor& sum = lightAt(scene, 0)->color();
    EXPECT_FLOAT_EQ(sum.r, 0.5f);
    EXPECT_FLOAT_EQ(sum.g, 0.5f);
    EXPECT_FLOAT_EQ(sum.b, 0.5f);
    EXPECT_TRUE(lightAt(scene, 0)->isVisible(false));
    // Nothing else was taken, and the other lights are dark and hidden.
    EXPECT_FALSE(lightAt(scene, 1)->isVisible(false));
    EXPECT_FALSE(lightAt(scene, 2)->isVisible(false));
}

TEST(CompLights, WithoutActiveLightsOneWhitePointLightSitsAtTheCamera) {
    SceneX scene("Lights");
    new LightX(&scene, "Only");
    Matrix4 camera;
    // Row 3 of the matrix holds the translation, which puts this camera at x 10, z 500; the light
    // is expected at the same z.
    camera.m[3][0] = 10.0;
    camera.m[3][2] = 500.0;
    applyCompLights(scene, {}, camera);
    ASSERT_EQ(scene.lightCount(), 2); // a second light was made for it
    LightX* light = lightAt(scene, 1);
    EXPECT_EQ(light->lightType(), Light::kPoint);
    EXPECT_FLOAT_EQ(light->color().r, 1.0f);
    EXPECT_FLOAT_EQ(light->color().a, 1.0f);
    EXPECT_TRUE(light->isVisible(false));
    EXPECT_DOUBLE_EQ(light->transform().matrix().m[3][2], 500.0);
    // The scene's one light has the ambient place and there is no ambient light, so it stays
    // hidden while the white light goes to index 1.
    EXPECT_FALSE(lightAt(scene, 0)->isVisible(false));
}

TEST(CompLights, ASpotTakesItsConeIntensityAndShadowsFromTheStreams) {
    SceneX scene("Lights");
    new LightX(&scene, "Ambient");
    CompLightLayer spot = compLight(HostLightType::Spot, {1.0f, 0.5f, 0.25f, 1.0f});
    // The streams hold percentages and a full cone angle. Intensity 150 becomes 1.5 and darkness
    // 40 becomes 0.4. The cone of 60 degrees gives an outer half angle of 30, and a feather of 50
    // percent brings the inner one to 15.
    spot.intensity = 150.0;
    spot.coneAngle = 60.0;
    spot.coneFeather = 50.0;
    spot.shadowDarkness = 40.0;
    spot.shadowDiffusion = 9.0;
    spot.castsShadows = true;
    CompLightLayer parallel = compLight(HostLightType::Parallel, {1.0f, 1.0f, 1.0f, 1.0f});
    applyCompLights(scene, {spot, parallel}, Matrix4());
    // One light was there and two are needed beyond index 0, so two are made, in the order of the
    // list: the spot at 1, the parallel light at 2.
    ASSERT_EQ(scene.lightCount(), 3);
    LightX* light = lightAt(scene, 1);
    EXPECT_EQ(light->lightType(), Light::kSpot);
    double inner = 0.0, outer = 0.0;
    light->coneAngles(0, inner, outer);
    EXPECT_NEAR(inner, 15.0, 1e-6);
    EXPECT_NEAR(outer, 30.0, 1e-6);
    EXPECT_DOUBLE_EQ(light->intensity(), 1.5);
    EXPECT_DOUBLE_EQ(light->shadowDarkness(), 0.4);
    EXPECT_EQ(light->shadowSoftness(), 5); // 9 x 0.5 + 1, cut
    EXPECT_TRUE(light->castsShadows());
    EXPECT_EQ(lightAt(scene, 2)->lightType(), Light::kDirectional);
    EXPECT_TRUE(lightAt(scene, 2)->isVisible(false));
}

// The plug behind the host's live sequence data.
OrvalisPlug* livePlug(TestHost& host) {
    const std::vector<unsigned char> live = host.handles().bytesOf(host.sequenceData());
    OrvalisPlug* plug = nullptr;
    // The data is taken as a plug only at exactly 16 bytes, with the pointer in the last eight; at
    // another size the result is null, which the caller checks.
    if (live.size() == 16) std::memcpy(&plug, live.data() + 8, sizeof plug);
    return plug;
}

// The recorder sets the lens straight from the zoom: film / 2 x zoom / half plane. Where the field of view
// would be refused the lens must stay exactly as the field-of-view road leaves it.
TEST(CompCamera, TheLensFromTheZoomIsTheFieldOfViewsLensAndRefusesWhatItRefuses) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The refused cases are a zoom that is zero, negative, NaN or infinite, and a plane whose
    // width is zero or negative or whose aspect is zero. Among the accepted ones, 641 x 1.5 with
    // zoom 0.01 has a half plane of 480.75, which opens the angle to almost 180 degrees.
    struct Case {
        double width, aspect, zoom;
        bool refused;
    } cases[] = {
        {640, 1.0, 800.0, false}, {720, 0.9, 600.0, false}, {1920, 1.0, 2666.7, false}, {641, 1.5, 0.01, false},
        {640, 1.0, 0.0, true},    {640, 1.0, -800.0, true}, {640, 1.0, nan, true},      {640, 1.0, inf, true},
        {0, 1.0, 800.0, true},    {640, 0.0, 800.0, true},  {-640, 1.0, 800.0, true},
    };
    SceneX scene("Lens");
    auto* direct = new CameraX(&scene, "Direct");
    auto* throughAngle = new CameraX(&scene, "Angle");
    for (const Case& c : cases) {
        // Both lenses start each case at 35, so a refused value shows as a lens still at exactly
        // 35 and nothing carries over from the case before.
        direct->setLens(35.0);
        throughAngle->setLens(35.0);
        setCompCameraLens(*direct, c.width, c.aspect, c.zoom);
        throughAngle->setFieldOfView(compCameraFieldOfView(c.width, c.aspect, c.zoom));
        if (c.refused) {
            EXPECT_EQ(direct->lens(), 35.0) << c.width << " " << c.zoom;
            EXPECT_EQ(throughAngle->lens(), 35.0) << c.width << " " << c.zoom;
            continue;
        }
        // The halves of film and plane cancel out, leaving aperture x zoom / plane width. The
        // tolerance below is under two steps of double precision at 1, so the direct road may
        // differ by last-bit rounding but not by a trip through an angle.
        const double exact = direct->aperture() * c.zoom / (c.width * c.aspect);
        EXPECT_NEAR(direct->lens() / exact, 1.0, 4e-16) << c.width << " " << c.zoom;
        // The angle's round trip lands within its own rounding of the same lens; near a right angle (a zoom far
        // below the plane) the tangent magnifies the host's degrees differing from the camera's pi.
        const double roundTrip = c.zoom >= 1.0 ? 1e-10 : 1e-6;
        EXPECT_NEAR(throughAngle->lens() / direct->lens(), 1.0, roundTrip) << c.width << " " << c.zoom;
    }
}

TEST(CompCamera, TheSceneLooksThroughTheCompositionsCameraUnderItsLights) {
    Composition composition = titleComposition();
    composition.layers.front().params[2] = 1.0; // Use Comp Camera
    composition.layers.front().params[3] = 1.0; // Use Comp Lights
    CompositionLayer camera;
    camera.name = "Camera 1";
    camera.kind = "camera";
    CompositionLayer::MatrixKey placed;
    // Laid out with the translation in the last row: the camera stands at (300, 200, -900).
    const double cameraMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 300, 200, -900, 1};
    std::memcpy(placed.m, cameraMatrix, sizeof cameraMatrix);
    camera.matrices.push_back(placed);
    camera.streams[11] = {800.0}; // zoom
    camera.streams[12] = {1.0};   // depth of field on
    // Stream 13 is expected back as the focus distance unchanged, and stream 15 as the focus blur,
    // where 50 becomes 0.5.
    camera.streams[13] = {750.0};
    camera.streams[15] = {50.0};
    CompositionLayer light;
    light.name = "Light 1";
    light.kind = "light";
    light.lightType = "point";
    // The depth of -400 is expected as +400 in the scene, since the scene's z axis runs the other
    // way. Stream 16 is a percentage as well: 80 becomes an intensity of 0.8.
    light.transforms.push_back({0, 320.0, 0.0, -400.0});
    light.streams[16] = {80.0};
    light.streams[17] = {1.0, 0.0, 0.0, 1.0};
    // A copy that differs only in being switched off; were it taken, it would light up a scene
    // light at index 2.
    CompositionLayer dark = light;
    dark.videoOn = false;
    composition.layers.push_back(camera);
    composition.layers.push_back(light);
    composition.layers.push_back(dark);
    auto host = std::make_unique<TestHost>(effectMain, composition);
    host->setRenderEngine(true);
    openTitle(*host);
    ASSERT_EQ(host->render(12), 0) << host->reply().returnMessage;
    OrvalisPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    VellSceneManager& scenes = plug->plugApp()->sceneManager();
    Camera* sceneCamera = scenes.sceneCamera();
    ASSERT_NE(sceneCamera, nullptr);
    // Half the width over the zoom is 320 / 800, so the angle is 2 x atan(0.4), about 43.6
    // degrees.
    EXPECT_NEAR(sceneCamera->fieldOfView(), compCameraFieldOfView(640, 1.0, 800.0), 1e-6);
    EXPECT_NEAR(compCameraFieldOfView(640, 1.0, 800.0), 2.0 * std::atan(320.0 / 800.0) * 180.0 / M_PI, 1e-6);
    Matrix4 hostMatrix;
    std::memcpy(hostMatrix.m, cameraMatrix, sizeof cameraMatrix);
    const Matrix4 expected = convertHostMatrix(hostMatrix, 640, 480, 1.0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(sceneCamera->transform().matrix().m[r][c], expected.m[r][c], 1e-9);
    EXPECT_EQ(sceneCamera->mode(), Camera::kTransform);
    EXPECT_TRUE(sceneCamera->depthOfField());
    EXPECT_DOUBLE_EQ(sceneCamera->focusDistance(), 750.0);
    EXPECT_DOUBLE_EQ(sceneCamera->focusBlur(), 0.5);
    SceneX* scene = scenes.currentScene();
    ASSERT_GE(scene->lightCount(), 2);
    LightX* key = lightAt(*scene, 1);
    EXPECT_TRUE(key->isVisible(false));
    EXPECT_FLOAT_EQ(key->color().r, 1.0f);
    EXPECT_FLOAT_EQ(key->color().g, 0.0f);
    EXPECT_DOUBLE_EQ(key->intensity(), 0.8);
    EXPECT_DOUBLE_EQ(key->transform().matrix().m[3][2], 400.0);
    // The shadow switch has to arrive in both places, the renderer's output settings and the
    // manager's render settings.
    EXPECT_TRUE(scenes.sceneRenderer().outputSettings().quality.renderShadows);
    EXPECT_TRUE(scenes.renderSettings().renderShadows);
    // The switched-off light took no scene light.
    for (int i = 2; i < scene->lightCount(); ++i) EXPECT_FALSE(lightAt(*scene, i)->isVisible(false)) << i;
    // The plug was found through the sequence data, so everything read through plug, scenes and
    // scene comes before this call.
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

} // namespace
