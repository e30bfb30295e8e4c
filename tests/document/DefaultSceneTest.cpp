/*
 * Compares the built-in scenes and the standard views with fixed tables and with OpenGL's utility
 * library. Tests of the default scene create their own copy and read its cameras, lights and
 * material; the view test also projects the same points through the camera's matrices and through
 * GLU's, and expects the same window positions. The preview scene tests run in a fixture that
 * creates the built-in resources before them and releases them afterwards. Scenes returned by the
 * creating functions are owned by the test through unique_ptr.
 */
#include "MesaMatrices.h"

#include "document/BuiltInResources.h"
#include "document/DefaultScene.h"
#include "document/PreviewScenes.h"
#include "render/image/ImageBuffer.h"
#include "scene/Group.h"
#include "scene/Object.h"
#include "document/StandardViews.h"
#include "scene/DAGNode.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

CameraX* camera(SceneX& scene, const char* name) {
    // The cast is not checked at run time, so the name must belong to a CameraX. Callers that use
    // the result without a null check rely on the camera being there.
    return static_cast<CameraX*>(scene.findCamera(name));
}

TEST(DefaultScene, HoldsElevenCamerasSevenLightsOneMaterialAndOneStyle) {
    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    EXPECT_STREQ(scene->sceneName(), "Untitled");
    EXPECT_EQ(scene->cameraCount(), 11);
    // The leading bar is part of the name looked up. Three names without it and eight with it make
    // the 11 counted above, so the scene has no camera beyond these.
    for (const char* name : {"dflt_cam", "profile_cam", "lighting_cam", "|CamAlt1", "|CamAlt2", "|CamFront", "|CamBack",
                             "|CamLeft", "|CamRight", "|CamTop", "|CamBottom"})
        EXPECT_NE(scene->findCamera(name), nullptr) << name;
    // Asserted rather than expected, because the loop below fetches lights 0 to 6 and uses the
    // pointers directly.
    ASSERT_EQ(scene->lightCount(), 7);
    EXPECT_EQ(scene->materialCount(), 1);
    ASSERT_NE(scene->findMaterial("defaultMtl"), nullptr);
    EXPECT_EQ(scene->findMaterial("defaultMtl")->keep(), 1);
    ASSERT_EQ(scene->objectStyleCount(), 1);
    EXPECT_EQ(scene->findObjectStyle("defaultObjXStyle")->keep(), 1);

    const char* names[] = {"Ambient", "Light 1", "Light 2", "Light 3", "Light 4", "Light 5", "Light 6"};
    for (int i = 0; i < 7; ++i) {
        auto* light = static_cast<LightX*>(scene->lightAt(i));
        EXPECT_STREQ(light->name(), names[i]);
        // All seven lights exist, but only the ambient light and Lights 1 to 3 are switched on;
        // Lights 4 to 6 are present and hidden.
        EXPECT_EQ(light->hasNodeFlag(kNodeVisible), i < 4) << names[i];
        EXPECT_EQ(light->falloff(), LightX::kNoFalloff);
        EXPECT_EQ(light->lightType(), i == 0 ? LightX::kAmbient : LightX::kDirectional);
    }
    auto* light2 = static_cast<LightX*>(scene->lightAt(2));
    EXPECT_FLOAT_EQ(light2->color().g, 0.87f);
    EXPECT_DOUBLE_EQ(light2->intensity(), 0.8);
    EXPECT_DOUBLE_EQ(light2->transform().rotate().y, 94.154);

    auto* main = camera(*scene, "dflt_cam");
    EXPECT_EQ(main->projection(), Camera::kPerspective);
    EXPECT_NEAR(main->fieldOfView(), 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(main->nearClip(), 0.1);
    EXPECT_DOUBLE_EQ(main->farClip(), 30000.0);
}

TEST(DefaultScene, ResettingThreeLightsLeavesTheOthers) {
    std::unique_ptr<SceneX> scene(createDefaultScene("S", false));
    // 5.0 differs from the defaults checked below, so it shows which lights were reset: 0 and 2
    // return to 1.0 and 0.8, while 3 to 6 keep 5.0.
    for (int i = 0; i < 7; ++i) static_cast<LightX*>(scene->lightAt(i))->setIntensity(5.0);
    applyDefaultLightSettings(scene.get(), true);
    EXPECT_DOUBLE_EQ(static_cast<LightX*>(scene->lightAt(0))->intensity(), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<LightX*>(scene->lightAt(2))->intensity(), 0.8);
    for (int i = 3; i < 7; ++i) EXPECT_DOUBLE_EQ(static_cast<LightX*>(scene->lightAt(i))->intensity(), 5.0);
    // The reset only changes lights that exist; a scene without lights must neither fail nor gain
    // any.
    SceneX empty("E");
    applyDefaultLightSettings(&empty, false);
    EXPECT_EQ(empty.lightCount(), 0);
}

// Where the camera and GLU put a point in a unit viewport. Mesa keeps its matrices in single precision, so the
// points agree to 1e-6 of the viewport (relative, for points far outside it).
struct WindowPoint {
    double x, y, z;
};

WindowPoint project(const double point[3], const double modelView[16], const double projection[16]) {
    // gluProject maps -1..1 onto the viewport, so with a size of 1 by 1 a point on the view axis
    // lands at x = y = 0.5 and one on the right edge at x = 1. It does not clip, so points outside
    // the picture can be compared too.
    const GLint viewport[4] = {0, 0, 1, 1};
    WindowPoint w{};
    gluProject(point[0], point[1], point[2], modelView, projection, viewport, &w.x, &w.y, &w.z);
    return w;
}

// Our matrices are row-vector: element [r][c] is OpenGL's column-major index r * 4 + c.
void toColumnMajor(const Matrix4& m, double out[16]) {
    // No transpose is needed. The x translation, element [3][0], goes to index 12, which is where
    // OpenGL looks for it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r * 4 + c] = m.m[r][c];
}

struct ViewCase {
    const char* camera;
    Vector3 tableEye;
    // Top and bottom views look along the y axis, so they need an up vector on z: gluLookAt has no
    // defined result when up is parallel to the line of sight.
    double up[3];
};

// The camera orbits its target: the point it looks from follows from the distance and the two tumble angles.
Vector3 orbitEye(const Camera& c) {
    // With distance 500, angles of 90 and 0 give (500, 0, 0), the right-hand view. An up-down
    // angle of -90 gives y = -500 * sin(-90) = 500, so negative angles raise the eye.
    const double lr = radians(c.tumbleLeftRight()), ud = radians(c.tumbleUpDown());
    return {c.distance() * std::cos(ud) * std::sin(lr), -c.distance() * std::sin(ud),
            c.distance() * std::cos(ud) * std::cos(lr)};
}

TEST(DefaultScene, StandardViewsPlacePointsWhereGluLookAtDoes) {
    MesaMatrices mesa;
    ASSERT_TRUE(mesa.ok());
    std::unique_ptr<SceneX> scene(createDefaultScene("S", false));
    const ViewCase cases[] = {
        {"|CamFront", {0, 0, 500}, {0, 1, 0}},    {"|CamBack", {0, 0, -500}, {0, 1, 0}},
        {"|CamLeft", {-500, 0, 0}, {0, 1, 0}},    {"|CamRight", {500, 0, 0}, {0, 1, 0}},
        {"|CamTop", {0, 500, 0}, {0, 0, -1}},     {"|CamBottom", {0, -500, 0}, {0, 0, 1}},
        {"|CamAlt1", {300, 500, 500}, {0, 1, 0}}, {"|CamAlt2", {-300, 500, 500}, {0, 1, 0}},
        {"lighting_cam", {0, 0, 9}, {0, 1, 0}},   {"profile_cam", {0, 0, 500}, {0, 1, 0}},
    };
    // The origin is the target of each view. The other points have unequal coordinates of mixed
    // sign, so a swapped or mirrored axis would move them.
    const double points[][3] = {{0, 0, 0}, {40, -25, 10}, {-60, 30, -45}, {12, 70, 33}, {-5, -5, 80}};
    for (const ViewCase& c : cases) {
        CameraX* cam = camera(*scene, c.camera);
        ASSERT_NE(cam, nullptr) << c.camera;
        EXPECT_EQ(cam->target().x, 0.0);
        EXPECT_DOUBLE_EQ(cam->eye().x, c.tableEye.x) << c.camera;
        EXPECT_DOUBLE_EQ(cam->eye().y, c.tableEye.y) << c.camera;
        EXPECT_DOUBLE_EQ(cam->eye().z, c.tableEye.z) << c.camera;
        // The stored eye was compared with the table above, but GLU gets the eye worked out from
        // distance and angles. If those are stored as rounded numbers, the two points can differ
        // by more than the tolerance below.
        const Vector3 from = orbitEye(*cam);
        const double eye[3] = {from.x, from.y, from.z}, target[3] = {0, 0, 0};
        const auto gluView = MesaMatrices::lookAt(eye, target, c.up);
        double ourView[16], ourProjection[16];
        Matrix4 inverse;
        // The world matrix takes camera space to the world; a view matrix goes the other way,
        // hence the inverse.
        Matrix4::inverse(inverse, cam->worldMatrix());
        toColumnMajor(inverse, ourView);
        const bool perspective = cam->projection() == Camera::kPerspective;
        if (perspective) {
            toColumnMajor(cam->simpleProjectionMatrix(1.0), ourProjection);
        } else {
            // Orthographic views: where the view puts the points, with a plain scale as the projection.
            for (int i = 0; i < 16; ++i) ourProjection[i] = i % 5 == 0 ? (i == 15 ? 1.0 : 1.0 / 1000.0) : 0.0;
        }
        // Both branches must have the same type, so an orthographic view gets a zero-filled array
        // that is not read: the next line picks ourProjection for both sides, and only the view
        // matrices are compared.
        const auto gluProjection =
            perspective ? MesaMatrices::perspective(cam->fieldOfView(), 1.0, cam->nearClip(), cam->farClip())
                        : std::array<double, 16>{};
        const double* reference = perspective ? gluProjection.data() : ourProjection;
        for (const auto& p : points) {
            const WindowPoint ours = project(p, ourView, ourProjection);
            const WindowPoint theirs = project(p, gluView.data(), reference);
            // The max keeps the tolerance from shrinking towards zero: 0.5 is allowed 1e-6, while
            // 40 is allowed 4e-5.
            auto tolerance = [](double v) { return 1e-6 * std::max(1.0, std::fabs(v)); };
            EXPECT_NEAR(ours.x, theirs.x, tolerance(theirs.x)) << c.camera;
            EXPECT_NEAR(ours.y, theirs.y, tolerance(theirs.y)) << c.camera;
            EXPECT_NEAR(ours.z, theirs.z, tolerance(theirs.z)) << c.camera;
        }
    }
}

TEST(DefaultScene, LeftAndRightCamerasLookAtTheOriginFromOppositeSides) {
    std::unique_ptr<SceneX> scene(createDefaultScene("S", false));
    for (auto [name, x] : {std::pair{"|CamLeft", -500.0}, std::pair{"|CamRight", 500.0}}) {
        // In a row-vector matrix row 3 holds the translation, which here is the camera's position
        // in the world.
        const Matrix4& world = camera(*scene, name)->worldMatrix();
        // The camera turns through degrees with the lens code's value of pi (eight places): 1e-7 of the distance.
        EXPECT_NEAR(world.m[3][0], x, 5e-5) << name;
        EXPECT_NEAR(world.m[3][1], 0.0, 5e-5) << name;
        EXPECT_NEAR(world.m[3][2], 0.0, 5e-5) << name;
    }
}

TEST(StandardViews, LensPresetsAndCustomLenses) {
    SceneX scene;
    CameraX cam(&scene, "C");
    // Indexed by preset number. Entry 0 only fills the place of the orthographic preset, which the
    // loop leaves out.
    const double lenses[] = {0, 12, 28, 50, 85, 200, 1000};
    for (int preset = 1; preset < 7; ++preset) {
        applyLensPreset(&cam, preset);
        EXPECT_EQ(cam.projection(), Camera::kPerspective);
        EXPECT_EQ(std::atoi(cam.lensType()), preset);
        // The angle across a 35 wide aperture: for preset 3, lens 50, it is 2 * atan(0.35) = 0.673
        // radians, about 38.6 degrees.
        const double expected = 2 * std::atan(35.0 / 2 / lenses[preset]);
        EXPECT_NEAR(radians(cam.fieldOfView()), expected, 1e-7 * expected) << preset;
    }
    applyLensPreset(&cam, 0);
    EXPECT_EQ(cam.projection(), Camera::kOrthographic);
    EXPECT_DOUBLE_EQ(cam.aperture(), 200.0);
    // The 1000 is left over from preset 6, the last one in the loop; preset 0 does not touch the
    // lens.
    EXPECT_DOUBLE_EQ(cam.lens(), 1000.0);
    applyLensText(&cam, "#24");
    EXPECT_EQ(cam.projection(), Camera::kPerspective);
    EXPECT_DOUBLE_EQ(cam.lens(), 24.0);
    EXPECT_DOUBLE_EQ(cam.aperture(), 35.0);
    EXPECT_STREQ(cam.lensType(), "#24");
    // Without the # the text is a preset number, not a length: "2" selects the 28 lens.
    applyLensText(&cam, "2");
    EXPECT_DOUBLE_EQ(cam.lens(), 28.0);
    applyLensPreset(&cam, 7);
    EXPECT_STREQ(cam.lensType(), "2");
    // A null camera must be accepted and ignored. There is nothing to compare, so returning
    // normally is the whole check.
    applyLensPreset(nullptr, 1);
    applyLensText(nullptr, "#5");
}

TEST(StandardViews, CloseUpNeverFitsAndUnknownViewsDoNothing) {
    SceneX scene;
    CameraX cam(&scene, "C");
    ViewFit fit;
    fit.fit = true;
    // Fitting is requested, yet the distance must be the view's own 9. The 42 set next is a marker
    // that unknown view numbers, above or below the range, must leave alone.
    applyStandardCameraView(&cam, kViewLightingCloseUp, fit);
    EXPECT_DOUBLE_EQ(cam.distance(), 9.0);
    cam.setDistance(42.0);
    applyStandardCameraView(&cam, 11, fit);
    applyStandardCameraView(&cam, -1, fit);
    EXPECT_DOUBLE_EQ(cam.distance(), 42.0);
    applyStandardCameraView(nullptr, 0, fit);
}

} // namespace

namespace {

// The preview scenes copy members of the built-in scene, made once for the process.
class PreviewScenes : public testing::Test {
protected:
    // googletest calls this once before the suite's first test and its partner once after the
    // last, so all tests of the suite share one set of resources.
    static void SetUpTestSuite() { ASSERT_EQ(createBuiltInResources(), 0); }
    static void TearDownTestSuite() { releaseBuiltInResources(); }
};

TEST_F(PreviewScenes, BallSceneLightsItsBallWithTheVisibleLightsOfTheSource) {
    std::unique_ptr<SceneX> plain(ballSwatchScene("renderBalls", nullptr));
    EXPECT_EQ(plain->lightCount(), 3);
    Object* ball = plain->findObject("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(plain->findMaterial("ballMtl"), nullptr);
    EXPECT_EQ(plain->findMaterial("defaultMtl"), nullptr);
    EXPECT_EQ(camera(*plain, "dflt_cam")->projection(), Camera::kOrthographic);

    SceneX source("Lights");
    auto* shown = new LightX(&source, "Key");
    auto* group = new Group(&source, "Rig");
    auto* underHidden = new LightX(&source, "Under hidden group");
    // This light's own visible flag stays on; it is its parent group that is hidden. Of the three
    // lights in the source only "Key" may reach the preview, so parents have to be looked at as
    // well as the light.
    underHidden->setParentByName("Rig");
    group->setVisible(false);
    (new LightX(&source, "Hidden"))->setVisible(false);
    std::unique_ptr<SceneX> lit(ballSwatchScene("renderBalls", &source));
    ASSERT_EQ(lit->lightCount(), 1);
    EXPECT_STREQ(lit->lightAt(0)->name(), shown->name());

    shown->setVisible(false);
    // A source without a visible light gives an unlit scene. The three lights seen above come only
    // when no source is passed.
    std::unique_ptr<SceneX> dark(ballSwatchScene("renderBalls", &source));
    EXPECT_EQ(dark->lightCount(), 0);
}

TEST_F(PreviewScenes, DirectionSceneCentresItsArrowUnderTheParentGroup) {
    std::unique_ptr<SceneX> scene(directionPreviewScene("direction", nullptr));
    ASSERT_EQ(scene->lightCount(), 2);
    EXPECT_DOUBLE_EQ(static_cast<LightX*>(scene->lightAt(1))->intensity(), 0.8);
    Object* arrow = scene->findObject("arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->parent(), nullptr);
    EXPECT_STREQ(arrow->parent()->name(), "parent");
    EXPECT_DOUBLE_EQ(arrow->transform().rotate().x, -90.0);
    const Vector3 pivot = arrow->transform().pivot();
    // The translation cancels the pivot, which brings the arrow's pivot to the origin of its
    // parent: a pivot at y = 10 needs a translation of -10.
    EXPECT_DOUBLE_EQ(arrow->transform().translate().y, -pivot.y);
    EXPECT_DOUBLE_EQ(camera(*scene, "dflt_cam")->orthoWidth(), 125.0);
    EXPECT_EQ(scene->findMaterial("defaultMtl")->keep(), 1);
}

TEST_F(PreviewScenes, SwatchBackgroundsAreFiftyPixelGreyFields) {
    // These pictures are only looked at and not deleted here, unlike the scene below, which the
    // test owns.
    for (ImageBuffer* picture : {materialSwatchBackground(), lightSwatchBackground()}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 50);
        EXPECT_EQ(picture->height(), 50);
    }
    std::unique_ptr<SceneX> style(objectStyleSwatchScene("oStyleScene", nullptr));
    EXPECT_EQ(style->lightCount(), 7);
    EXPECT_NE(style->findGroup("parent"), nullptr);
}

} // namespace
